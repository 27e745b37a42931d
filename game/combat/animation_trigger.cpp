/*
 * Routes a rig's animation events to the robot they belong to. The constructor ties each event
 * name to a handler; robot events then go through commonView, duel impacts through bossCommonView
 * to its attack handler. The matching Initialize call has to come first: without a hub, death and
 * impact events log an error and do nothing, while leg particles are skipped silently.
 */
#include "game/combat/animation_trigger.h"

#include "engine/particles/particle_system.h"
#include "game/combat/boss_attack_handler.h"
#include "game/combat/boss_common_view.h"
#include "game/combat/common_view.h"

namespace game {

AnimationTrigger::AnimationTrigger() {
    // The strings are the lookup keys for the clips' events, so renaming a method leaves its event
    // working, but changing a string breaks it.
    OnMessage("DeadNow", &AnimationTrigger::DeadNow);
    OnMessage("PlayLeftLegParticle", &AnimationTrigger::PlayLeftLegParticle);
    OnMessage("PlayRightLegParticle", &AnimationTrigger::PlayRightLegParticle);
    OnMessage("ShootNow", &AnimationTrigger::ShootNow);
    OnMessage("DeadPunch", &AnimationTrigger::DeadPunch);
    OnMessage("BossKickAttackImpact", &AnimationTrigger::BossKickAttackImpact);
    OnMessage("BossPunchAttackImpact", &AnimationTrigger::BossPunchAttackImpact);
}

void AnimationTrigger::InitializeAnimtionTrigger(CommonView* cView) {
    commonView = cView;
}

void AnimationTrigger::InitializeBossAnimationTrigger(BossCommonView* bCView) {
    bossCommonView = bCView;
}

void AnimationTrigger::DeadNow() {
    if (!commonView) {
        engine::Debug::LogErrorf("AnimationTrigger: DeadNow on '{}' without a robot hub", gameObject()->name);
        return;
    }
    commonView->UpdateRagdollForDead();
}

void AnimationTrigger::PlayLeftLegParticle() {
    // Only the main player's robot plays leg particles; other robots ignore the event.
    if (commonView && commonView->GetIsThisMainPlayer() && commonView->leftLegParticle)
        commonView->leftLegParticle->Play();
}

void AnimationTrigger::PlayRightLegParticle() {
    if (commonView && commonView->GetIsThisMainPlayer() && commonView->rightLegParticle)
        commonView->rightLegParticle->Play();
}

void AnimationTrigger::ShootNow(const engine::MessageArg&) {}

void AnimationTrigger::DeadPunch() {}

void AnimationTrigger::BossKickAttackImpact() {
    BossAttackImpact(false, "BossKickAttackImpact");
}

void AnimationTrigger::BossPunchAttackImpact() {
    BossAttackImpact(true, "BossPunchAttackImpact");
}

// Both impact events share this check; the event name serves only the error line, while isPunch
// tells the attack handler which blow landed.
void AnimationTrigger::BossAttackImpact(bool isPunch, const char* event) {
    if (!bossCommonView || !bossCommonView->bAttackHandler) {
        engine::Debug::LogErrorf("AnimationTrigger: {} on '{}' without a duel robot", event,
                                 gameObject()->name);
        return;
    }
    bossCommonView->bAttackHandler->AttackImpact(isPunch);
}

}  // namespace game
