/*
 * Turns the stick's state into the robot's velocity, yaw, animation and fire request once a frame.
 * OnUpdate first gives up without a living robot, then holds it still while input is stopped or an
 * attack runs, and otherwise either treats the stick as released or steers. isGunLoaded carries
 * the touch from one frame to the next, so that the release can fire. Until playerCommonView is
 * set, OnUpdate does nothing.
 */
#include "game/control/input_controller.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/math/math_format.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/attack_handler.h"
#include "game/combat/common_view.h"
#include "game/control/controller.h"
#include "game/control/game_joystick.h"
#include "game/control/level_controller.h"
#include "game/screens/ui_game_play.h"

namespace game {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

void InputController::OnStart() {
    engine::Input::multiTouchEnabled = false;
    isStopAllInput = false;
}

void InputController::HoldInput(float holdTime) {
    StartRoutine(DoHoldInput(holdTime));
}

engine::Routine InputController::DoHoldInput(float holdTime) {
    isPauseInput = true;
    co_await engine::Wait(holdTime);
    isPauseInput = false;
}

void InputController::InitializeInputController(CommonView* cView) {
    playerCommonView = cView;
}

void InputController::OnUpdate() {
    if (isInPartSelection || !playerCommonView || !joystick) return;
    CommonView& robot = *playerCommonView;
    if (robot.isPlayerDead) return;
    engine::Rigidbody* body = robot.playerRb.get();
    auto setVelocity = [body](const Vector3& v) {
        if (body) body->SetVelocity(v);
    };
    // Returning here also skips UpdateAnimation, so a running attack is not overwritten with idle
    // or run from this method.
    if (isStopAllInput || isPauseInput || robot.isAttacking) {
        setVelocity(Vector3::zero());  // the gun stays as loaded as it was: a release in a pause fires after
        return;
    }
    // An attack pause counts as a release even with the finger still down; once it ends, the held
    // finger loads the gun again.
    if (!joystick->isTakingInput || robot.isAttackPause) {
        // The steered robot is the main player; its fire control refuses while reloading or attacking.
        if (isGunLoaded && robot.attackHandler) robot.attackHandler->GetReadyToFire();
        // Cleared even when the shot is refused, so one release asks for one shot at most.
        isGunLoaded = false;
        setVelocity(Vector3::zero());
        robot.UpdateAnimation(AnimationType::idle);
    } else {
        isGunLoaded = true;
        const Vector2 d = joystick->Direction();
        if (d.magnitude() >= kSteerThreshold) {
            inputDirection = Vector3(d.x, 0, d.y);
            // x comes first so that yaw is measured from forward: stick up (0, 1) gives 0 degrees,
            // right (1, 0) gives 90, left (-1, 0) gives -90.
            const float target = std::atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
            const Quaternion facing = body ? body->rotation() : robot.transform()->rotation();
            angle = engine::Mathf::SmoothDampAngle(facing.eulerAngles().y, target, turnSmoothVelocity,
                                                   smoothTime, engine::Time::deltaTime);
            // Along last frame's facing: the robot curves into the turn instead of sliding sideways.
            setVelocity(facing * Vector3::forward() * (robot.isHiSpeedMode ? boostMoveSpeed : moveSpeed));
            if (body)
                body->SetRotation(Quaternion::Euler(0, angle, 0));
            else
                robot.transform()->SetRotation(Quaternion::Euler(0, angle, 0));
            robot.UpdateAnimation(AnimationType::run);
            if (UIGamePlay::Instance && UIGamePlay::Instance->loopTutorial &&
                UIGamePlay::Instance->loopTutorial->activeSelf())
                UIGamePlay::Instance->DisableTutorial();
        } else {
            setVelocity(Vector3::zero());
            robot.UpdateAnimation(AnimationType::idle);
        }
    }
    ClampToArena(robot);
}

void InputController::ClampToArena(CommonView& robot) const {
    if (!Controller::self || !Controller::self->levelController) return;
    const auto& arena = Controller::self->levelController->currentLevelView;
    if (!arena) return;
    engine::Transform* t = robot.transform();
    const Vector3 position = t->position();
    const float radius = arena->radious;
    // Comparing squares saves a root, and a robot at the origin never reaches the normalisation
    // below.
    if (position.sqrMagnitude() <= radius * radius) return;
    // With radius 10, a robot at (12, 0, 16) is 20 away and lands at (6, 0, 8), on the rim in the
    // same direction.
    const Vector3 clamped = position.normalized() * radius;
    if (robot.playerRb)
        robot.playerRb->SetPosition(clamped);
    else
        t->SetPosition(clamped);
}

void InputController::OnMouseDown() {
    if (!tmpob) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Vector3 pointer = engine::Input::mousePosition();
    const Vector3 world = camera->ScreenToWorldPoint(pointer);
    inputPos_ = world;
    engine::Transform* marker = tmpob->transform();
    // Only x and y follow the pointer; the marker keeps its own depth.
    marker->SetPosition({world.x, world.y, marker->position().z});
    engine::Debug::Logf("obj {}", marker->position());
}

}  // namespace game
