/*
 * Keeps the pressed flag in step with the engine stick's own pointer handling.
 */
#include "game/control/game_joystick.h"

#include "engine/ui/canvas.h"

namespace game {

void GameJoystick::IniAgain() {
    Start();
    // With any other render mode, cam stays as Start left it.
    if (canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceCamera) cam = canvas->worldCamera;
}

void GameJoystick::OnPointerDown(engine::PointerEventData& eventData) {
    Joystick::OnPointerDown(eventData);
    isTakingInput = true;
}

void GameJoystick::OnPointerUp(engine::PointerEventData& eventData) {
    Joystick::OnPointerUp(eventData);
    isTakingInput = false;
}

}  // namespace game
