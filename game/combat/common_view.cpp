/*
 * Keeps a robot's shared state and carries out the changes that reach across its components:
 * holds, boosts, growth and death. OnCreate finds the sibling handlers and gives them a pointer
 * back, so they share one set of flags. currentGeneration selects the record in
 * generationalPartsList from which UpdateGeneration takes the rig, animator and weapon holders the
 * other methods use. OnDead runs on the victim and credits the killer through
 * CheckToUpdateGeneration; UpdateRagdollForDead then drops the carried parts toward the attacker.
 * OnUpdate ends holds whose holder is gone and hides dead robots.
 */
#include "game/combat/common_view.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/combat/animation_trigger.h"
#include "game/combat/attack_handler.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/health_handler.h"
#include "game/combat/module_handler.h"
#include "game/combat/no_position.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/combat/player_view.h"
#include "game/combat/score_handler.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"

namespace game {

using engine::Debug;
using engine::Vector3;

CommonView::CommonView()
    : runAnimationHash(engine::Animator::StringToHash("Run")),
      hookTimer(engine::Animator::StringToHash("hookTime")) {}

bool CommonView::SetThisAsMainPlayer() {
    isThisMainPlayer = true;
    return true;
}

// The siblings are looked up on this object, while attackPusleHandler must already be set because
// it sits on a child. A missing component is logged and its pointer stays null, which is why the
// rest of the class tests these pointers before use.
void CommonView::OnCreate() {
    currentGeneration = 0;
    attackHandler = GetComponent<AttackHandler>();
    healthHandler = GetComponent<HealthHandler>();
    scoreHandler = GetComponent<ScoreHandler>();
    moduleHandler = GetComponent<ModuleHandler>();
    if (attackHandler) attackHandler->commonView = this;
    if (healthHandler) healthHandler->commonView = this;
    if (scoreHandler) scoreHandler->commonView = this;
    if (moduleHandler) moduleHandler->commonView = this;
    if (!attackHandler || !healthHandler || !scoreHandler || !moduleHandler)
        Debug::LogErrorf("CommonView: robot '{}' lacks a sibling component (attack, health, score or module)",
                         gameObject()->name);
    if (attackPusleHandler)
        attackPusleHandler->playerCommonView = this;
    else
        Debug::LogErrorf("CommonView: robot '{}' has no sensing child", gameObject()->name);
    playerView = GetComponent<PlayerView>();
    if (playerView) playerView->commonView = this;
    playererCollider = GetComponent<engine::Collider>();
    deadCounter = 3;
}

void CommonView::OnEnable() {
    // The assembly robot starts bare; its parts are put on one by one.
    if (!isThisAssemblyRobot) return;
    // UpdateGeneration shows whatever assembledPartIndx lists, so the hiding has to come second.
    UpdateGeneration(true);
    HideCurrentSuitParts();
}

void CommonView::OnStart() {
    if (shieldEffect) shieldEffect->SetActive(false);
    if (speedEffect) speedEffect->SetActive(false);
    // Tutorial opponents never sense a target, so they never fire.
    const auto& spawner = Controller::self ? Controller::self->robotSpawnController : nullptr;
    if (!isThisMainPlayer && spawner && spawner->isThisTurorialLevel) SetSensingActive(false);
    if (currentRagdoll) currentRagdoll->mode = engine::RagdollMode::Disabled;
}

void CommonView::OnUpdate() {
    if (isAttackPause) {
        // attackBy is taken as the robot doing the holding. If it was destroyed or has died,
        // nobody is left to end the hold, so it is ended here; a robot without a health handler is
        // released at its next update.
        const auto& holder = healthHandler ? healthHandler->attackBy : engine::Ref<CommonView>{};
        if (!holder || holder->isPlayerDead) ReleaseAttackPause();
    }
    if (isPlayerDead) {
        // An upper limit for the death: UpdateRagdollForDead may hide the robot earlier, and this
        // covers a clip that does not deliver its event.
        deadCounter -= engine::Time::deltaTime;
        if (deadCounter < 0) gameObject()->SetActive(false);
    }
}

void CommonView::SetSensingActive(bool active) {
    if (attackPusleHandler) attackPusleHandler->gameObject()->SetActive(active);
}

// The yaw comes from atan2(x, z), so it is 0 along +z and 90 degrees along +x: a point offset by
// (1, 0, 0) gives 90, one offset by (0, 0, -1) gives 180. The height difference plays no part.
void CommonView::FaceAboutVertical(const Vector3& point) {
    Vector3 to = point - transform()->position();
    if (to.x * to.x + to.z * to.z < 1e-10f) return;  // straight above or below: no yaw to take
    Vector3 euler = transform()->eulerAngles();
    float yaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
    transform()->SetEulerAngles({euler.x, yaw, euler.z});
}

// Stops the robot in three ways: the run animation ends, sensing goes off and the body turns
// kinematic with no speed left. ReleaseAttackPause undoes the last two; the run animation comes
// back through UpdateAnimation.
void CommonView::DoAttackPause(Vector3 attackDirection, bool isReducePinPower) {
    // A second hold while held must not record the held (kinematic) state as the one to go back to.
    if (!isAttackPause && playerRb) isKinematicBeforePause = playerRb->isKinematic;
    isAttackPause = true;
    if (playerAnim) playerAnim->SetBool(runAnimationHash, false);
    SetSensingActive(false);
    if (playerRb) {
        playerRb->isKinematic = true;
        playerRb->SetVelocity(Vector3::zero());
    }
    FaceAboutVertical(attackDirection);
    // A lower pin weight lets the rig follow its animation more loosely during the hold;
    // ReleaseAttackPause puts it at 0.8 whether or not it was lowered.
    if (isReducePinPower && currentRagdoll) currentRagdoll->pinWeight = 0.55f;
}

// May be called on a robot that is not held: pin weight and sensing are then still set, but the
// body's kinematic flag is left alone, since isKinematicBeforePause holds a value worth restoring
// only after a hold.
void CommonView::ReleaseAttackPause() {
    const bool wasHeld = isAttackPause;
    isAttackPause = false;
    if (currentRagdoll) currentRagdoll->pinWeight = 0.8f;
    // A dead robot must not start sensing again or get its body's motion back, so only the flag
    // and the pin weight change for it.
    if (isPlayerDead) return;
    SetSensingActive(true);
    // A held robot would otherwise stay kinematic and could never walk again.
    if (wasHeld && playerRb) playerRb->isKinematic = isKinematicBeforePause;
}

// The animator's own bool serves as the current state, so repeated calls with the same type return
// before starting another tween.
void CommonView::UpdateAnimation(AnimationType type) {
    if (type != AnimationType::idle && type != AnimationType::run) return;
    if (!playerAnim) return;
    bool wantRun = type == AnimationType::run;
    if (playerAnim->GetBool(runAnimationHash) == wantRun) return;
    // Eases the model back to its parent's origin over 0.3 seconds, removing any offset it had
    // gathered before the clip changes.
    engine::tween::LocalMove(playerAnim->transform(), Vector3::zero(), 0.3f);
    playerAnim->SetBool(runAnimationHash, wantRun);
}

// Takes the first stopped spark in the pool and clones the template only when none is free. The
// pool therefore grows to the largest number of sparks that had to play at once and stays that
// size.
void CommonView::PlayPartCollectParticle() {
    if (!isThisMainPlayer) return;
    engine::ParticleSystem* spark = nullptr;
    // A spent spark is stopped, and off when it cleans up after itself.
    for (auto& p : partColliectParticleList)
        if (p && p->isStopped()) {
            spark = p.get();
            break;
        }
    if (!spark) {
        if (!partCollectParticle) {
            Debug::LogError("CommonView: PlayPartCollectParticle without a spark template");
            return;
        }
        spark = engine::Instantiate(partCollectParticle.get(), particleSystemHolder.get());
        partColliectParticleList.push_back(spark);
    }
    // Has to precede Play, because a reused spark may have switched its object off.
    spark->gameObject()->SetActive(true);
    spark->Play();
}

void CommonView::HideCurrentSuitParts() {
    // Guards robots whose generation list is empty or shorter than the current index.
    if (currentGeneration < 0 || currentGeneration >= static_cast<int>(generationalPartsList.size())) return;
    for (auto& set : generationalPartsList[currentGeneration].genSuitPart)
        for (auto& part : set.suitPartList)
            if (part) part->SetActive(false);
}

// Runs once per robot: the flag is set before anything else, so a further call, even one made from
// within the steps below, returns at once. The killer may be null, in which case no kill is
// credited and no camera sequence plays.
void CommonView::OnDead(CommonView* killedBy, Vector3 bulletPos, bool isThisBoostBullet) {
    if (isPlayerDead) return;
    isPlayerDead = true;
    gameObject()->layer = 0;  // no longer a robot for projectiles, pickups, parts and sensing
    if (deadCrack) {
        engine::Transform* crack = deadCrack->transform();
        // Detached so that the crack keeps its place and stays visible when the robot is hidden.
        // Its scale is set after the detaching, so the robot's own growth does not enter into it.
        crack->SetParent(nullptr);
        crack->SetLocalScale(Vector3(0.3f, 0.3f, 0.3f));
        deadCrack->SetActive(true);
        engine::tween::Scale(crack, Vector3(2.66f, 2.66f, 2.66f), 0.7f).SetEase(engine::Ease::InOutQuart);
    }
    if (!isThisMainPlayer) {
        if (Controller::self && Controller::self->robotSpawnController)
            Controller::self->robotSpawnController->UpdateAliveOpponentCounter(true);
    }
    // The kill is counted before the camera sequence starts, so a killer that reaches its next
    // generation has already begun to grow by then. A killer that is itself dead gains nothing.
    if (killedBy) killedBy->CheckToUpdateGeneration();
    if (killedBy && killedBy->isThisMainPlayer && !isThisBoostBullet && Controller::self &&
        Controller::self->cameraController)
        Controller::self->cameraController->DoActionSequence(killedBy, this);
    const bool hasPosition = !IsNoPosition(bulletPos);
    // Without a hit position there is no direction to turn to, and the death clip plays without
    // moving the root.
    if (!hasPosition && playerAnim) playerAnim->applyRootMotion = false;
    if (playerAnim) playerAnim->SetBool("Dead", true);
    if (playerRb) playerRb->SetVelocity(Vector3::zero());
    SetSensingActive(false);
    transform()->SetLocalPosition(transform()->localPosition() + Vector3(0, 0.2f, 0));
    if (hasPosition) FaceAboutVertical(bulletPos);
    if (attackHandler) attackHandler->LooseTheGun();
    if (deadExplosion) {
        // A one-shot effect may keep its object off while idle.
        deadExplosion->gameObject()->SetActive(true);
        deadExplosion->Play();
    }
    if (isThisMainPlayer) {
        if (Controller::self && Controller::self->levelController)
            Controller::self->levelController->OnLevelFinish(false);
        else
            Debug::LogError(
                "CommonView: the player's robot died without a level controller to end the level");
    }
}

// Runs LooseSuiteSet first, while attackBy still tells which robot the parts should go to. With no
// attacker the parts are dropped without a target.
void CommonView::UpdateRagdollForDead() {
    LooseSuiteSet(healthHandler ? healthHandler->attackBy.get() : nullptr);
    if (playerRb) playerRb->isKinematic = true;
    SetSensingActive(false);
    HideCurrentSuitParts();
    gameObject()->SetActive(false);
}

// Each part is taken out of the robot's hierarchy before it is shown; as a child it would stay
// invisible once the robot is inactive. Position and target are set before activation, and
// NextTargetPlayer comes last, on an active part. Clearing the list makes a second call drop
// nothing.
void CommonView::LooseSuiteSet(CommonView* nextTarget) {
    if (!nextTarget) gameObject()->SetActive(false);
    for (auto& part : collectedPartsList) {
        if (!part) continue;
        part->transform()->SetParent(nullptr);
        part->targetPlayerCommonView = nextTarget;
        part->transform()->SetPosition(GetPosition());
        part->gameObject()->SetActive(true);
        part->NextTargetPlayer(nextTarget);
    }
    collectedPartsList.clear();
    gameObject()->SetActive(false);
}

Vector3 CommonView::GetPosition() const {
    float r1 = engine::Random::value();
    float r2 = engine::Random::value();
    Vector3 centre =
        ragdollRbForImpact ? ragdollRbForImpact->transform()->position() : transform()->position();
    // The square root keeps the spread even, since area grows with the square of the radius. For
    // r1 = 0.25 the radius is 0.5, and the disc inside it holds exactly a quarter of the area.
    float radius = std::sqrt(r1);
    float angle = 2 * engine::Mathf::PI * r2;
    return {centre.x + radius * std::cos(angle), 0, centre.z + radius * std::sin(angle)};
}

// A running boost is lengthened by raising its time limit, not by a second routine, which would
// clear the flag too early. With boostTime 3, a second speed pickup one second in raises
// tmpSpeedTime to 6, so the boost ends about six seconds after it began.
void CommonView::GetBoost(BoostType boostType) {
    switch (boostType) {
        case BoostType::speed:
            if (isHiSpeedMode) {
                tmpSpeedTime += boostTime;
                return;
            }
            // Set before the routine starts, because its loop reads this limit; it also discards
            // the total left from the previous boost.
            tmpSpeedTime = boostTime;
            StartRoutine(BoostToggle(BoostType::speed));
            break;
        case BoostType::shield:
            if (isShieldOn) {
                tmpShieldTime += boostTime;
                return;
            }
            tmpShieldTime = boostTime;
            StartRoutine(BoostToggle(BoostType::shield));
            break;
        default:
            break;
    }
}

engine::Routine CommonView::BoostToggle(BoostType boostType) {
    if (boostType == BoostType::speed) {
        isHiSpeedMode = true;
        if (speedEffect) speedEffect->SetActive(true);
        // Compared every frame, so a pickup taken meanwhile lengthens this boost.
        for (float t = 0; t < tmpSpeedTime;) {
            t += engine::Time::deltaTime;
            co_await engine::NextFrame();
        }
        if (speedEffect) speedEffect->SetActive(false);
        isHiSpeedMode = false;
    } else if (boostType == BoostType::shield) {
        isShieldOn = true;
        // The closing shrink of an earlier shield would otherwise hide this one when it completes.
        shieldCloseTween_.Kill();
        if (shieldEffect) {
            engine::Transform* effect = shieldEffect->transform();
            effect->SetLocalScale(Vector3(0.3f, 0.3f, 0.3f));
            shieldEffect->SetActive(true);
            engine::tween::Scale(effect, 1.f, 0.6f).SetEase(engine::Ease::OutBack, 6);
        }
        // Compared every frame, so a pickup taken meanwhile lengthens this boost.
        for (float t = 0; t < tmpShieldTime;) {
            t += engine::Time::deltaTime;
            co_await engine::NextFrame();
        }
        // The flag drops before the closing shrink, so the effect is still visible for up to 0.4
        // seconds after the shield has ended. A pickup in that time starts a new boost instead of
        // lengthening this one.
        isShieldOn = false;
        if (shieldEffect) {
            engine::Ref<engine::GameObject> effect = shieldEffect;
            // The callback holds the effect object, not the robot, and tests it because it may be
            // destroyed before the shrink completes.
            shieldCloseTween_ = engine::tween::Scale(effect->transform(), 0.3f, 0.4f).OnComplete([effect] {
                if (effect) effect->SetActive(false);
            });
        }
    }
}

// With the default of 12, kills 1 to 11 only count; the twelfth resets the counter and grows the
// robot. In generation 2 the counter keeps cycling, but UpdateGeneration returns at once.
void CommonView::CheckToUpdateGeneration() {
    if (isPlayerDead) return;
    if (++generationalPartCounter < noOfPartsToUpgradeGeneration) return;
    generationalPartCounter = 0;
    UpdateGeneration(false);
}

void CommonView::UpdateGeneration(bool isInitial) {
    if (currentGeneration >= 2) return;
    const int next = isInitial ? 0 : currentGeneration + 1;
    // A missing record leaves the robot entirely in its present generation, as nothing has been
    // changed yet.
    if (next >= static_cast<int>(generationalPartsList.size())) {
        Debug::LogErrorf("CommonView: robot '{}' has no generation {}", gameObject()->name, next);
        return;
    }
    currentGeneration = next;
    const RobotGenerationalParts& gen = generationalPartsList[next];
    // currentGeneration already names the new record, so this clears the new model's suit parts.
    // The slot loop further down then shows just the worn ones.
    HideCurrentSuitParts();

    if (!isInitial) {
        if (generationUpdateParticleSystem) generationUpdateParticleSystem->Play();
        engine::Transform* root = transform();
        // Each growth adds 0.32 to the scale: a robot at 1 goes to 1.32, then to 1.64.
        const float grown = root->localScale().x + 0.32f;
        engine::Ref<CommonView> self = this;
        engine::tween::Scale(root, grown, 0.7f).SetEase(engine::Ease::OutBack, 10).OnComplete([self] {
            if (!self || !self->shieldParticle) return;
            // Fits the shield particles to the new size: at scale 1.32 the start size becomes
            // 1.42. It waits for the tween's end, when the final scale can be read, and tests the
            // reference because the robot may be destroyed meanwhile.
            self->shieldParticle->main.startSize = self->transform()->localScale().x - 1 + 1.1f;
        });
        // Only the player's growth moves the camera: the offset is -2 in generation 1 and -4 in
        // generation 2.
        if (isThisMainPlayer && Controller::self && Controller::self->cameraController)
            Controller::self->cameraController->SetOffset(currentGeneration * -2.f);
    }

    for (const RobotGenerationalParts& other : generationalPartsList)
        if (other.robotHolder) other.robotHolder->SetActive(false);
    currentRagdoll = gen.ragdoll;
    if (gen.robotHolder) gen.robotHolder->SetActive(true);
    animationTrigger = gen.genAnim ? gen.genAnim->GetComponent<AnimationTrigger>() : nullptr;
    if (gen.genAnim) {
        // The new animator takes over the controller of the old one, so this must happen before
        // playerAnim is replaced.
        if (playerAnim) gen.genAnim->SetController(playerAnim->runtimeAnimatorController());
        playerAnim = gen.genAnim;
    }
    MoveWeaponModel(rightGunHolderParent, gen.rightGunHolde);
    MoveWeaponModel(leftGunHolderParent, gen.leftGunHolder);
    MoveWeaponModel(sholderGunHolderParent, gen.sholderGunHolder);
    if (animationTrigger) animationTrigger->commonView = this;

    // The index is the body slot and the value the suit set. With {2, 0}, slot 0 shows part 0 of
    // set 2 and slot 1 shows part 1 of set 0. An entry outside the record is logged and that slot
    // stays bare; the others are still shown.
    for (size_t slot = 0; slot < assembledPartIndx.size(); ++slot) {
        const int set = assembledPartIndx[slot];
        if (set < 0 || set >= static_cast<int>(gen.genSuitPart.size()) ||
            slot >= gen.genSuitPart[set].suitPartList.size()) {
            Debug::LogErrorf("CommonView: robot '{}' wears suit set {} in slot {}, which generation {} lacks",
                             gameObject()->name, set, slot, next);
            continue;
        }
        if (const auto& part = gen.genSuitPart[set].suitPartList[slot]) part->SetActive(true);
    }
    leftLegParticle = gen.leftLeg;
    rightLegParticle = gen.rightLeg;
}

void CommonView::MoveWeaponModel(engine::Ref<engine::Transform>& holder,
                                 const engine::Ref<engine::Transform>& next) {
    if (!next) {
        // Keeping the old holder keeps the weapon on the robot, even if on a hidden model.
        Debug::LogErrorf("CommonView: robot '{}' has a generation without a weapon holder",
                         gameObject()->name);
        return;
    }
    // Nothing moves on the first call, when there is no old holder, or when both generations share
    // one; the holder is then simply taken over.
    if (holder && holder != next && holder->childCount() > 0) {
        engine::Transform* model = holder->GetChild(0);
        model->SetParent(next.get(), false);
        // The weapon model is its holder's first child, also when the holder held something already.
        model->SetAsFirstSibling();
        model->SetLocalPosition(Vector3::zero());
        model->SetLocalRotation(engine::Quaternion::identity());
    }
    holder = next;
}

// A part counts as worn when its own active flag is set, so the suit must be on display before
// this is called. The same set and slot indexes find the source in the assembler's partsViewList.
// Copies are appended without clearing the list, so each call adds another full set.
void CommonView::UpdateCollectedPartList(bool isAddSefeParts) {
    if (!isAddSefeParts) return;
    if (currentGeneration < 0 || currentGeneration >= static_cast<int>(generationalPartsList.size())) return;
    RobotAssembleController* assembler =
        Controller::self ? Controller::self->robotAssembleController.get() : nullptr;
    if (!assembler) {
        Debug::LogErrorf("CommonView: robot '{}' cannot carry its worn parts without the assembly controller",
                         gameObject()->name);
        return;
    }
    const auto& sets = generationalPartsList[currentGeneration].genSuitPart;
    for (size_t set = 0; set < sets.size(); ++set)
        for (size_t slot = 0; slot < sets[set].suitPartList.size(); ++slot) {
            const auto& worn = sets[set].suitPartList[slot];
            if (!worn || !worn->activeSelf()) continue;
            const Part* source = nullptr;
            if (set < assembler->partsViewList.size() && assembler->partsViewList[set] &&
                slot < assembler->partsViewList[set]->suitePartsList.size())
                source = assembler->partsViewList[set]->suitePartsList[slot].get();
            if (!source) {
                Debug::LogErrorf(
                    "CommonView: no assembly part for suit set {} slot {}; robot '{}' carries none", set,
                    slot, gameObject()->name);
                continue;
            }
            Part* copy = engine::Instantiate(source, collectedPartHolder.get());
            // Copies stay hidden, on layer 0 and not moving to a target until LooseSuiteSet
            // releases them.
            copy->gameObject()->SetActive(false);
            copy->isInStore = false;
            copy->targetPlayerCommonView = this;
            copy->isMoveToTargetPlayer = false;
            copy->transform()->SetLocalScale(Vector3(0.3f, 0.3f, 0.3f));
            copy->gameObject()->layer = 0;
            for (engine::Transform* child : copy->transform()->children()) child->gameObject()->layer = 0;
            collectedPartsList.push_back(copy);
        }
}

// The tables map a body slot to a run of systems: slot 0 plays system 0, slot 1 plays 1 and 2,
// slot 2 plays 3 and 4, slot 3 plays 5. Entries missing from the list are skipped.
void CommonView::PlayAssembleParticle(int indx) {
    static constexpr int kFirst[4] = {0, 1, 3, 5};
    static constexpr int kCount[4] = {1, 2, 2, 1};
    if (indx < 0 || indx > 3) return;
    for (int i = kFirst[indx]; i < kFirst[indx] + kCount[indx]; ++i)
        if (i < static_cast<int>(partAssembleParticleList.size()) && partAssembleParticleList[i])
            partAssembleParticleList[i]->Play();
}

}  // namespace game
