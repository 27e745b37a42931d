/*
 * Keeps a robot's health between zero and its starting value, and hands over to the hub's OnDead
 * when a hit brings it to zero.
 */
#include "game/combat/health_handler.h"

#include "game/combat/common_view.h"

namespace game {

// The hub must be set before this runs: without it the upper bound stays 0 and the clamp takes the
// first hit to zero.
void HealthHandler::OnStart() {
    if (commonView) totalHealthCache = commonView->totalHealth;
}

void HealthHandler::InitializeCommonView(CommonView* cView) {
    commonView = cView;
}

void HealthHandler::ReduceHealth(CommonView* atcBy, float damage, engine::Vector3 bulletPos,
                                 bool isThisBoostButtlet) {
    if (!commonView) {
        engine::Debug::LogErrorf("HealthHandler: '{}' has no robot hub; hit ignored", gameObject()->name);
        return;
    }
    CommonView& self = *commonView;
    if (self.GetIsThisMainPlayer() && self.isShootingBoost) return;  // the boost spin protects the player
    attackBy = atcBy;
    self.totalHealth = engine::Mathf::Clamp(self.totalHealth - damage, 0.f, totalHealthCache);
    if (self.totalHealth <= 0) self.OnDead(atcBy, bulletPos, isThisBoostButtlet);
}

}  // namespace game
