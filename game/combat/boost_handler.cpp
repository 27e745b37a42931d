/*
 * Grants the pickup's boost to the robot that enters its trigger, then switches the pickup off.
 */
#include "game/combat/boost_handler.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "game/combat/common_view.h"

namespace game {

namespace {
constexpr int kRobotLayer = 7;
}

void BoostHandler::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* robot = other.gameObject();
    // Both the layer and the hub must match; otherwise the pickup stays available.
    if (robot->layer != kRobotLayer) return;
    auto* taker = robot->GetComponent<CommonView>();
    if (!taker) return;
    if (boostParticle) boostParticle->gameObject()->SetActive(false);
    taker->GetBoost(thisBoostType);
    isBoostTaken = true;
    gameObject()->SetActive(false);
}

}  // namespace game
