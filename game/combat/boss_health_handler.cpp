/*
 * Turns hits on a duel robot into lost health, a moving bar and finally the robot's fall. The
 * current health lives in the hub's totalHealth, while this handler keeps the start value that
 * caps it and scales the bar. OnStart therefore has to run before the first hit.
 */
#include "game/combat/boss_health_handler.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/combat/boss_common_view.h"
#include "game/screens/ui_game_play.h"

namespace game {

void BossHealthHandler::InitializeBossCommonView(BossCommonView* bCView) {
    bossCommonView = bCView;
}

void BossHealthHandler::OnStart() {
    if (!bossCommonView) {
        engine::Debug::LogErrorf("BossHealthHandler: '{}' has no duel robot hub", gameObject()->name);
        return;
    }
    totalHealthCache = bossCommonView->totalHealth;
}

void BossHealthHandler::ReduceHealth() {
    if (!bossCommonView) {
        engine::Debug::LogErrorf("BossHealthHandler: hit on '{}' without a duel robot hub",
                                 gameObject()->name);
        return;
    }
    BossCommonView& robot = *bossCommonView;
    // From a start of 100, five hits give 80, 60, 40, 20 and 0. The inner max keeps the upper
    // bound from dropping below the lower one, which std::clamp does not allow.
    robot.totalHealth = std::clamp(robot.totalHealth - kHitDamage, 0.f, std::max(totalHealthCache, 0.f));
    if (UIGamePlay::Instance) {
        const engine::Ref<engine::Image>& bar = robot.isThisMainPlayer
                                                    ? UIGamePlay::Instance->playerHealthFill
                                                    : UIGamePlay::Instance->opponentHealthFill;
        // A start health of 0 or less shows an empty bar rather than a division by zero.
        const float share = totalHealthCache > 0 ? robot.totalHealth / totalHealthCache : 0.f;
        if (bar) engine::tween::FillAmount(bar.get(), share, kBarTweenTime);
    }
    // Outside the page check, so a robot falls even with no fight page to show it.
    if (robot.totalHealth <= 0) robot.OnDead();
}

}  // namespace game
