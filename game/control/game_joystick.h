#pragma once
// The fight page's stick: the engine's stick plus a pressed flag (a finger is on it) and a re-initialisation
// for when its page has been placed on a canvas.
#include "engine/ui/joystick.h"

namespace game {

class GameJoystick : public engine::Joystick {
    ENGINE_COMPONENT(GameJoystick)
public:
    bool isTakingInput = false;  // a finger is on the stick

    bool GetIsTakingInput() const { return isTakingInput; }
    // Runs the stick's start-up again, then takes a camera-rendered canvas's camera as the stick's camera.
    void IniAgain();

    // The direction is brought up to date first, so a reader of the flag never sees a stale deflection.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Back to no direction, handle centred, no finger.
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace game
