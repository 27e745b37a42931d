/*
 * Buffers raw pointer and key events and turns them into per-frame state. The Queue functions
 * validate and append to one queue; ApplyQueued, run by the Input-phase hook, clears last frame's
 * edges and replays the queue, holding back what would put two edges of one button or key into a
 * single frame. The getters only read the arrays it leaves behind, so a queued event is invisible
 * until the next apply. Queueing anything installs the hooks on first use.
 */
#include "engine/input/input.h"

#include <array>
#include <deque>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/input/collider_pointer.h"

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// Move events leave code and down at their defaults, and key events leave position at its default,
// so kind must be checked before the other fields are used.
struct QueuedEvent {
    enum class Kind { Move, Button, Key } kind;
    int code = 0;  // button index or key code
    bool down = false;
    Vector2 position;
};

// The held arrays persist between frames, while down and up are edges that ApplyQueued clears on
// each run.
struct InputState {
    Vector2 pointer{0, 0};
    std::array<bool, Input::kButtonCount> held{};
    std::array<bool, Input::kButtonCount> down{};
    std::array<bool, Input::kButtonCount> up{};
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};
    std::deque<QueuedEvent> queue;
    bool installed = false;
};

// Created on first call, so code running during static initialisation can already queue input.
InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kButtonCount;
}
// Code 0 is KeyCode::None and is rejected, as is Count, which is one past the last key.
bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCount;
}

}  // namespace

Vector3 Input::mousePosition() {
    return Vector3(State().pointer);
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().up[button];
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && State().keyHeld[static_cast<int>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && State().keyDown[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && State().keyUp[static_cast<int>(key)];
}

int Input::touchCount() {
    return State().held[0] ? 1 : 0;
}

void Input::QueuePointerMove(Vector2 screenPos) {
    EnsureInstalled();
    State().queue.push_back({QueuedEvent::Kind::Move, 0, false, screenPos});
}

void Input::QueuePointerButton(int button, bool down, Vector2 screenPos) {
    EnsureInstalled();
    // Checked on entry because ApplyQueued indexes its arrays with the code and does no range
    // check of its own.
    if (!ValidButton(button)) {
        Debug::LogWarningf("Input::QueuePointerButton: button {} is not tracked (0..{}); ignored", button,
                           kButtonCount - 1);
        return;
    }
    State().queue.push_back({QueuedEvent::Kind::Button, button, down, screenPos});
}

void Input::QueueKey(KeyCode key, bool down) {
    EnsureInstalled();
    if (!ValidKey(key)) {
        Debug::LogWarningf("Input::QueueKey: key code {} is not a key; ignored", static_cast<int>(key));
        return;
    }
    State().queue.push_back({QueuedEvent::Kind::Key, static_cast<int>(key), down, {}});
}

void Input::Reset() {
    InputState& s = State();
    // The hooks stay registered with the engine across a reset, so the flag must survive or the
    // next queued event would install them again.
    bool installed = s.installed;
    s = InputState{};
    s.installed = installed;
}

void Input::EnsureInstalled() {
    InputState& s = State();
    if (s.installed) return;
    s.installed = true;
    Engine::SetHook(
        EnginePhase::Input, "input-apply", [] { Input::ApplyQueued(); }, InputPhaseOrder::ApplyInput);
    ColliderPointer::EnsureInstalled();
}

void Input::ApplyQueued() {
    InputState& s = State();
    // Clearing comes before the replay, which makes an edge last from one apply to the next.
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    std::array<bool, kButtonCount> buttonChanged{};
    std::array<bool, kKeyCount> keyChanged{};
    // The pointer (moves and buttons, in order) and each key are separate channels: once an event of a
    // channel has to wait for the next frame, so does the rest of that channel.
    bool pointerWaits = false;
    std::array<bool, kKeyCount> keyWaits{};
    std::deque<QueuedEvent> waiting;
    for (const QueuedEvent& e : s.queue) {
        if (e.kind == QueuedEvent::Kind::Key) {
            // A repeated down for a key already held is no change: it raises no edge and never has
            // to wait.
            const bool change = s.keyHeld[e.code] != e.down;
            // For a released key queued as down, up, down, this frame applies the first down and
            // keeps the other two; the next takes the up, and the one after takes the last down.
            if (keyWaits[e.code] || (change && keyChanged[e.code])) {
                keyWaits[e.code] = true;
                waiting.push_back(e);
                continue;
            }
            if (change) {
                keyChanged[e.code] = true;
                s.keyHeld[e.code] = e.down;
                (e.down ? s.keyDown : s.keyUp)[e.code] = true;
            }
            continue;
        }
        // A move is never a change, so it waits only when an earlier pointer event already does.
        const bool change = e.kind == QueuedEvent::Kind::Button && s.held[e.code] != e.down;
        // Suppose button 0 goes down at (10, 10), moves to (50, 50) and goes up at (60, 60). The
        // down and the move apply now, leaving the pointer at (50, 50); the up waits, and so does
        // every later move or press of any button, so clicks keep their own positions.
        if (pointerWaits || (change && buttonChanged[e.code])) {
            pointerWaits = true;
            waiting.push_back(e);
            continue;
        }
        // Button events move the pointer too, even when the button state stays the same.
        s.pointer = e.position;
        if (change) {
            buttonChanged[e.code] = true;
            s.held[e.code] = e.down;
            (e.down ? s.down : s.up)[e.code] = true;
        }
    }
    // Held-back events become the front of the queue, ahead of whatever is queued before the next
    // apply.
    s.queue.swap(waiting);
}

std::string Input::KeyName(KeyCode key) {
    int k = static_cast<int>(key);
    static const char* const kNames[] = {"None", "Escape",    "Space",      "Return",  "Backspace",
                                         "Tab",  "LeftArrow", "RightArrow", "UpArrow", "DownArrow"};
    // These names follow the enum order for codes 0 to 9; inserting a key before A would shift
    // both this table and the letter arithmetic below.
    if (k >= 0 && k < 10) return kNames[k];
    // A has code 10, so D, with code 13, gives 'A' + 3.
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (k - 10)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return "Alpha" + std::to_string(k - static_cast<int>(KeyCode::Alpha0));
    if (key == KeyCode::LeftShift) return "LeftShift";
    if (key == KeyCode::LeftControl) return "LeftControl";
    return "None";
}

}  // namespace engine
