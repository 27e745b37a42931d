/*
 * Show restarts a timer that OnUpdate advances until the message object is switched off.
 */
#include "game/screens/ui_message.h"

namespace game {

namespace {
constexpr float kShownSeconds = 3;
}

void UIMessage::OnCreate() {
    if (!Instance) Instance = this;
}

void UIMessage::Show(engine::GameObject* g) {
    currentMessageOb = g;
    if (g) g->SetActive(true);
    dt = 0;
    isShowing = true;
}

void UIMessage::OnUpdate() {
    if (!isShowing) return;
    // dt counts shares, not seconds: a frame of 0.3 s adds 0.1.
    if (dt < 1) {
        dt += engine::Time::deltaTime / kShownSeconds;
        return;
    }
    isShowing = false;
    if (currentMessageOb) currentMessageOb->SetActive(false);
}

}  // namespace game
