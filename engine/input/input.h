#pragma once
// Pointer and key state for one frame. The platform (window pump, tests) queues raw events; the engine's
// Input phase applies them, so every reader in a frame sees the same state and edges last exactly one frame.
#include <string>

#include "engine/math/math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,  // also the device Back key
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    LeftShift,
    LeftControl,
    Count
};

// Hook orders inside EnginePhase::Input: queued input, then UI events, then pointer over 3D colliders.
struct InputPhaseOrder {
    static constexpr int ApplyInput = -100;
    static constexpr int CanvasUpdate = -50;
    static constexpr int UiEvents = 0;
    static constexpr int ColliderPointer = 100;
};

class Input {
public:
    static constexpr int kButtonCount = 3;  // 0 primary (mouse left / first touch), 1 right, 2 middle

    // Pointer position in screen pixels, origin bottom-left, z = 0.
    static Vector3 mousePosition();
    // Held this frame; out-of-range buttons read false.
    static bool GetMouseButton(int button);
    // Went down (up) in this frame; true for exactly one frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Recorded for the game's switch; only the primary pointer is tracked either way.
    static inline bool multiTouchEnabled = false;
    // Pointers down: 1 while the primary button is held, else 0.
    static int touchCount();

    // --- platform side: queued, applied at the start of the engine's Input phase ---
    static void QueuePointerMove(Vector2 screenPos);
    static void QueuePointerButton(int button, bool down, Vector2 screenPos);
    static void QueueKey(KeyCode key, bool down);
    // Forgets all state and queued events (tests, window re-creation).
    static void Reset();

    // Installs the Input-phase hooks that apply queued events and send pointer events to 3D colliders
    // (idempotent; called lazily).
    static void EnsureInstalled();
    // Applies queued events for one frame; the hook calls this. A second edge of the same button or key waits
    // for the next frame, with the rest of its channel (the pointer, or that key), so no edge is lost.
    static void ApplyQueued();

    // A readable key name ("Escape", "A", "Alpha1") for logs; "None" for out-of-range values.
    static std::string KeyName(KeyCode key);
};

}  // namespace engine
