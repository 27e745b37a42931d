/*
 * Drives a robot part as a store item dragged upwards to be chosen, as loot that flies to a robot
 * or lies waiting to be touched, and as a piece sent to a boss. The store behaviour needs
 * SetPartView first, because dragging and gliding stop unless isInStore is set. Loot passes
 * through DoWait to UpdateList, which hands it to the robot in targetPlayerCommonView. If that
 * robot is gone or dead during the flight, the part drops to the ground and OnTriggerEnter can
 * give it a new receiver.
 */
#include "game/combat/part.h"

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/combat/common_view.h"
#include "game/combat/parts_view.h"
#include "game/control/controller.h"
#include "game/control/player_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/foundation/y_rotation.h"
#include "game/screens/ui_menu.h"

namespace game {

using engine::Vector3;

namespace {
constexpr int kRobotLayer = 7;
constexpr float kChooseHeight = 3.2f;  // a part dragged above this line is chosen
constexpr float kDragMinY = -0.6f;
constexpr float kDragMaxY = 4.f;
constexpr float kSnapDistance = 0.03f;
constexpr float kGlideRate = 9;  // share of the way home per second

bool IsGone(const engine::Ref<CommonView>& robot) {
    return !robot || robot->isPlayerDead;
}
}  // namespace

void Part::OnCreate() {
    col = GetComponent<engine::Collider>();
    isSelected = false;
    TakeDepth();
    // The place at creation is the home that a released store part glides back to.
    targetPos = transform()->position();
    yRot = GetComponent<YRotation>();
}

void Part::TakeDepth() {
    engine::Camera* cam = engine::Camera::main();
    hasDepth_ = cam != nullptr;
    // Distance along world z, which ScreenToWorldPoint needs as the depth of the pointer: a part
    // at z 2 and a camera at z -10 give 12. It suits a camera that looks along z.
    if (cam) deltaDist = transform()->position().z - cam->transform()->position().z;
}

void Part::OnStart() {
    // Cameras join in their enable step, after the creation step of a scene's objects.
    if (!hasDepth_) TakeDepth();
}

void Part::SetPartView(PartsView* pView) {
    if (thisPartType != PartType::weapon) ShowTrail(false);
    partView = pView;
    isInStore = true;
}

void Part::ShowTrail(bool show) {
    if (trailObj) trailObj->SetActive(show);
}

void Part::OnMouseDrag() {
    if (!isInStore || isSelected) return;
    if (yRot) yRot->SetEnabled(false);
    transform()->SetLocalRotation(engine::Quaternion::identity());
    isDragging = true;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::Debug::LogError("Part: no main camera to drag the part with");
        return;
    }
    const Vector3 pointer = engine::Input::mousePosition();
    const Vector3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, deltaDist});
    // Only x and y follow the pointer. The upper limit of 4 lies above the choosing line at 3.2,
    // so a pointer at height 5 holds the part at 4, and the next OnUpdate chooses it.
    pos = {world.x, engine::Mathf::Clamp(world.y, kDragMinY, kDragMaxY), transform()->position().z};
    transform()->SetPosition(pos);
    const bool tutorial = Controller::self && Controller::self->robotSpawnController &&
                          Controller::self->robotSpawnController->isThisTurorialLevel;
    if (tutorial && UIMenu::Instance && UIMenu::Instance->swapTutorial)
        UIMenu::Instance->swapTutorial->SetActive(false);
}

void Part::OnMouseUp() {
    if (yRot) yRot->SetEnabled(true);
    isDragging = false;
}

void Part::OnUpdate() {
    if (!isInStore || isSelected) return;
    if (!isDragging) {
        const Vector3 here = transform()->position();
        // Each frame covers a share of the remaining way, which alone would only creep towards
        // home, hence the snap. At 0.02 s per frame the share is 0.18, so a part 1 unit away is
        // 0.82 away afterwards. The clamp stops a frame longer than a ninth of a second from
        // overshooting.
        if ((here - targetPos).magnitude() <= kSnapDistance)
            transform()->SetPosition(targetPos);
        else
            transform()->SetPosition(
                Vector3::Lerp(here, targetPos, engine::Mathf::Clamp01(engine::Time::deltaTime * kGlideRate)));
    }
    if (transform()->position().y <= kChooseHeight) return;
    // Raised before the slot is told, so the part is chosen once and both dragging and gliding
    // stop.
    isSelected = true;
    if (!partView) {
        engine::Debug::LogErrorf("Part: '{}' was chosen without a slot to tell", partID);
        return;
    }
    if (thisPartType == PartType::weapon) {
        partView->SelectThisWeapon(thieWeaponType, this);
        gameObject()->SetActive(false);
    } else {
        partView->SelectThisPart(this);
    }
}

void Part::MoveToLayerZero() {
    gameObject()->layer = 0;
    for (engine::Transform* child : transform()->children()) child->gameObject()->layer = 0;
}

// A living receiver gets the part after the random delay in DoWait; with none, or a dead one, it
// becomes free loot where it is.
void Part::NextTargetPlayer(CommonView* targetPlyer) {
    if (!targetPlyer || targetPlyer->isPlayerDead) {
        SetThisAsFreeObjece();
        return;
    }
    targetPlayerCommonView = targetPlyer;
    if (targetPlyer->targetPoint) targetPos = targetPlyer->targetPoint->position();
    MoveToLayerZero();
    StartRoutine(DoWait(true));
}

void Part::SetThisAsFreeObjece() {
    // OnTriggerEnter needs both settings: a trigger collider to be called at all, and
    // isTouchToCollect to accept the touch.
    if (col) col->isTrigger = true;
    isTouchToCollect = true;
    if (freePartParticle) freePartParticle->Play();
}

void Part::FreeOnGround() {
    ShowTrail(false);
    // Must be cleared, or OnTriggerEnter would go on treating the part as in flight and refuse
    // every robot.
    isMoveToTargetPlayer = false;
    Vector3 here = transform()->position();
    transform()->SetPosition({here.x, 0, here.z});  // within reach of the robots that walk by
    SetThisAsFreeObjece();
}

// With isWait the start is put off by 0.5 to 1.5 s, so parts released together leave at different
// times; a touched part sets off at once.
engine::Routine Part::DoWait(bool isWait) {
    if (isWait) co_await engine::Wait(engine::Random::Range(0.5f, 1.5f));
    ShowTrail(true);
    isMoveToTargetPlayer = true;
    fromPos = transform()->position();
    float t = 0;
    const float flightTime = engine::Random::Range(0.5f, 0.9f);
    while (t < flightTime) {
        // Time is added before it is used, so the last pass can go past the end: 0.49 s of a 0.5 s
        // flight plus a 0.02 s frame gives a ratio of 1.02. The exact end position is set after
        // the loop.
        t += engine::Time::deltaTime;
        if (IsGone(targetPlayerCommonView) || !targetPlayerCommonView->targetPoint) {
            FreeOnGround();
            co_return;
        }
        // Slerp treats both positions as vectors from the world origin, which bends the path. The
        // target point is read each frame, so the part follows a moving robot.
        transform()->SetPosition(
            Vector3::Slerp(fromPos, targetPlayerCommonView->targetPoint->position(), t / flightTime));
        co_await engine::NextFrame();
    }
    // The receiver may have died in the frame the part arrives.
    if (IsGone(targetPlayerCommonView) || !targetPlayerCommonView->targetPoint) {
        FreeOnGround();
        co_return;
    }
    ShowTrail(false);
    transform()->SetPosition(targetPlayerCommonView->targetPoint->position());
    UpdateList();
}

void Part::OnTriggerEnter(engine::Collider& other) {
    // A part in flight already has its receiver, so a second robot touching it must not take it
    // over.
    if (!isTouchToCollect || isMoveToTargetPlayer) return;
    engine::GameObject* robot = other.gameObject();
    if (robot->layer != kRobotLayer) return;
    auto* collector = robot->GetComponent<CommonView>();
    if (!collector) return;
    targetPlayerCommonView = collector;
    if (collector->targetPoint) targetPos = collector->targetPoint->position();
    MoveToLayerZero();
    if (freePartParticle) freePartParticle->Stop();
    StartRoutine(DoWait(false));
}

void Part::UpdateList() {
    if (!targetPlayerCommonView) return;
    CommonView& receiver = *targetPlayerCommonView;
    // A part already in the list is neither added nor counted a second time.
    for (const auto& carried : receiver.collectedPartsList)
        if (carried.get() == this) return;
    receiver.PlayPartCollectParticle();
    receiver.collectedPartsList.push_back(this);
    // DoWait calls this method as its last step, so switching the object off cuts nothing short in
    // that routine.
    gameObject()->SetActive(false);
    isMoveToTargetPlayer = false;
    isTouchToCollect = false;
    transform()->SetParent(receiver.collectedPartHolder.get());
    if (receiver.GetIsThisMainPlayer()) {
        if (Controller::self && Controller::self->playerController)
            Controller::self->playerController->UpdatePartCounter(1);
        else
            engine::Debug::LogError(
                "Part: the player collected a part without a player controller to count it");
    }
}

void Part::MoveToTargetBigBoss(engine::Transform* trgt, float timeRange) {
    if (!trgt) {
        engine::Debug::LogError("Part: MoveToTargetBigBoss without a target");
        return;
    }
    ShowTrail(true);
    engine::Ref<engine::Transform> target = trgt;
    engine::Ref<Part> self = this;
    // The end of the jump is fixed at the call and does not follow a moving target, whereas the
    // burst appears where the target is at the landing.
    engine::tween::Jump(transform(), trgt->position(), engine::Random::Range(2.f, 4.f), 1, timeRange)
        .OnComplete([self, target] {
            if (!self) return;
            self->ShowTrail(false);
            if (self->bossPartCollectParticle) {
                engine::Transform* burst = self->bossPartCollectParticle->transform();
                // Detached first, because as a child the burst would be switched off together with
                // the part below.
                burst->SetParent(nullptr);
                if (target) burst->SetPosition(target->position());
                burst->gameObject()->SetActive(true);
                self->bossPartCollectParticle->Play();
            }
            self->gameObject()->SetActive(false);
        });
}

engine::Routine Part::BossTarget(engine::Ref<engine::Transform> bTarget, float timeRange) {
    fromPos = transform()->position();
    ShowTrail(true);
    float t = 0;
    // Unlike the jump, this flight follows the target each frame. If the target vanishes the loop
    // ends early and the part is hidden where it is; a timeRange of zero skips the loop, so the
    // division by it is never reached.
    while (t < timeRange && bTarget) {
        t += engine::Time::deltaTime;
        transform()->SetPosition(Vector3::Slerp(fromPos, bTarget->position(), t / timeRange));
        co_await engine::NextFrame();
    }
    ShowTrail(false);
    gameObject()->SetActive(false);
}

}  // namespace game
