#pragma once
// The gift-box panel: when shown, a car slides in with the box; a tap opens it (the car drives off, the
// box grows, its opening clip plays, a celebration follows) and the back button then leaves. Which button
// shows the panel and hides it again is the scene's wiring.
#include "engine/core/core.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class ItemInfo;

class UICharacterGift : public engine::Behaviour {
    ENGINE_COMPONENT(UICharacterGift)
public:
    // The shown panel: set when enabled, cleared when disabled.
    static inline engine::Ref<UICharacterGift> Instance;

    static constexpr const char* kOpenTrigger = "triggerToOpen";

    engine::Ref<engine::GameObject> UIBackButton;           // hidden while the box opens
    engine::Ref<engine::GameObject> UIUseCoinButton;        // hidden once the box is tapped
    engine::Ref<engine::GameObject> UICharacterShowCase;    // no code touches it
    engine::Ref<engine::GameObject> UICharacterMeshParent;  // no code touches it
    engine::Ref<engine::GameObject> UICar;                  // brings the box and drives off
    engine::Ref<engine::GameObject> UIGiftBox;              // the box; hidden once it has opened
    engine::Ref<engine::GameObject> UIGiftBoxHolder;        // grows while the box opens
    engine::Ref<engine::Animator> UIGiftBoxAnimator;        // plays the opening on "triggerToOpen"
    engine::Ref<engine::ParticleSystem> particle;           // the celebration
    bool isToClose = true;                                  // the open tap and the back button are accepted
    bool isFinished = false;     // the box has opened at least once; nothing reads it
    engine::Ref<ItemInfo> info;  // selected (when owned) as the panel is left; optional scene data

    // The tap target: starts the opening once; ignored while it runs.
    void OpenGiftBox();
    // The back button: ignored while the box opens; otherwise the button sound, info selected when it is
    // owned, and the coin counter back.
    void Back();
    void ShowcaseCharacter() {}

    // The car's arrival, run whenever the panel is shown.
    engine::Routine Showing();
    // The opening, 1.4 s from the tap to the open box.
    engine::Routine Opening();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
