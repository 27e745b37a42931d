/*
 * Times the attacks of both duel robots and lands their hits. OnUpdate fills deltaTimeCounter and
 * then raises isAttackingNow; a tap or, for the boss, readiness itself spends that flag in Attack,
 * which only sets an animator trigger. The damage comes later, when the clip's impact reaches
 * AttackImpact and the opponent's health handler is told. isThisMainPlayer in the hub decides
 * which of the two ways a robot uses.
 */
#include "game/combat/boss_attack_handler.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "game/combat/boss_common_view.h"
#include "game/combat/boss_health_handler.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui_game_play.h"

namespace game {

void BossAttackHandler::InitializeBossCommonView(BossCommonView* bCView) {
    bossCommonView = bCView;
}

void BossAttackHandler::OnStart() {
    if (!bossCommonView) {
        engine::Debug::LogErrorf("BossAttackHandler: '{}' has no duel robot hub", gameObject()->name);
        return;
    }
    // Added to the set interval rather than replacing it, so the default 3 becomes 5 and another
    // value shifts by the same 2.
    if (!bossCommonView->isThisMainPlayer) attackDeltaTime += kBossExtraInterval;
}

// Needs a hub; OnUpdate checks that before calling.
bool BossAttackHandler::AttackInput() const {
    if (bossCommonView->isThisMainPlayer) return engine::Input::GetMouseButtonDown(0);
    // An extra boss attack for trying the duel out; never in a player's build.
    return engine::Application::isDevelopmentBuild && engine::Input::GetKeyDown(engine::KeyCode::P);
}

void BossAttackHandler::OnUpdate() {
    if (!GlobalData::isStartBossFight || !bossCommonView || bossCommonView->isDead) return;
    // The frame that fills the counter does not ready the attack, the next one does. Before the
    // duel starts and after this robot's death no time is counted.
    if (deltaTimeCounter < attackDeltaTime)
        deltaTimeCounter += engine::Time::deltaTime;
    else if (!isAttackingNow)
        isAttackingNow = true;

    if (AttackInput()) {
        // The tutorial hint goes away on the first tap, even if no attack is ready yet.
        if (UIGamePlay::Instance && UIGamePlay::Instance->tapTapTutorial &&
            UIGamePlay::Instance->tapTapTutorial->activeSelf())
            UIGamePlay::Instance->tapTapTutorial->SetActive(false);
        // The player's counter is not reset: once full, every tap attacks.
        if (isAttackingNow) {
            isAttackingNow = false;
            Attack();
        }
    }
    // Readiness raised above is spent in the same frame, and the reset to zero makes the boss wait
    // its whole interval again.
    if (!bossCommonView->isThisMainPlayer && isAttackingNow) {
        isAttackingNow = false;
        deltaTimeCounter = 0;
        Attack();
    }
}

void BossAttackHandler::Attack() {
    fightRandom = engine::Random::value();
    if (!bossCommonView->bossAnim) {
        engine::Debug::LogErrorf("BossAttackHandler: '{}' has no animator to attack with",
                                 gameObject()->name);
        return;
    }
    // A draw of 0.7 punches and one of 0.3 kicks; no damage is dealt here.
    bossCommonView->bossAnim->SetTrigger(fightRandom >= 0.5f ? "punch" : "kick");
}

void BossAttackHandler::AttackImpact(bool isPunch) {
    if (!bossCommonView) {
        engine::Debug::LogErrorf("BossAttackHandler: impact on '{}' without a duel robot hub",
                                 gameObject()->name);
        return;
    }
    BossCommonView& self = *bossCommonView;
    // The clip of a robot that has just fallen (or of a duel already decided) may still reach its impact:
    // such a hit must not fell the other robot too.
    const bool counts = GlobalData::isStartBossFight && !self.isDead;
    // An opponent already down takes no further hits.
    if (counts && self.opponentBoss && !self.opponentBoss->isDead) {
        if (self.opponentBoss->bHealthHandler)
            self.opponentBoss->bHealthHandler->ReduceHealth();
        else
            engine::Debug::LogErrorf("BossAttackHandler: '{}' has no health handler",
                                     self.opponentBoss->gameObject()->name);
    }
    // Chosen outside the check above, so a hit that does not count still shows its effect.
    const engine::Ref<engine::ParticleSystem>& effect = isPunch ? self.punchParticle : self.kickParticle;
    if (effect) effect->Play();
}

}  // namespace game
