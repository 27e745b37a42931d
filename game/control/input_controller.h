#pragma once
// Stick steering and release-to-fire: every frame the stick becomes the player's velocity and yaw, the robot
// is kept inside the arena, and letting go of the stick fires once.
#include "engine/core/core.h"

namespace game {

class CommonView;
class GameJoystick;

class InputController : public engine::Behaviour {
    ENGINE_COMPONENT(InputController)
public:
    // Deflections shorter than this stand the robot still (the touch still loads the gun).
    static constexpr float kSteerThreshold = 0.3f;

    engine::Ref<GameJoystick> joystick;        // the fight page's stick
    engine::Ref<CommonView> playerCommonView;  // the player's robot
    float moveSpeed = 5;                       // units per second
    float boostMoveSpeed = 1;                  // while the speed boost runs (the scene sets the real value)
    float smoothTime = 0.1f;                   // yaw smoothing time, seconds
    float angle = 0;                           // target yaw, then smoothed yaw, degrees
    float turnSmoothVelocity = 0;              // state of the yaw smoothing
    engine::Vector3 inputDirection;            // last steering direction (x, 0, y) of the stick
    bool isInPartSelection = false;            // the assembly screen is up: the stick is ignored
    bool isPauseInput = false;                 // input paused for a while
    bool isStopAllInput = false;               // input stopped for the rest of the scene
    bool isGunLoaded = false;                  // the finger was on the stick; letting go fires
    engine::Ref<engine::GameObject> tmpob;     // development marker moved by a press on this collider
    float yOffset = 1;                         // read by nothing

    // Pauses the input for holdTime seconds of scaled time; the first hold to end clears the pause.
    void HoldInput(float holdTime);
    // The world point of the last development press (z = 0).
    engine::Vector3 GetInputPos() const { return {inputPos_.x, inputPos_.y, 0}; }
    void InitializeInputController(CommonView* cView);
    // Does nothing.
    void SelectRobotParts() {}

protected:
    void OnStart() override;
    void OnUpdate() override;
    // Development aid: moves tmpob to the pressed world point and logs it.
    void OnMouseDown() override;

private:
    engine::Routine DoHoldInput(float holdTime);
    // Shortens the robot's distance from the world origin to the arena's radius.
    void ClampToArena(CommonView& robot) const;

    engine::Vector3 inputPos_;  // world point of the last development press
};

}  // namespace game
