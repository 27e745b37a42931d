#pragma once
// The one damage intake of a robot: records the attacker, lowers health and runs the death at zero.
#include "engine/core/core.h"

namespace game {

class CommonView;

class HealthHandler : public engine::Behaviour {
    ENGINE_COMPONENT(HealthHandler)
public:
    engine::Ref<CommonView> commonView;  // the robot's hub, written by the hub at creation
    engine::Ref<CommonView> attackBy;    // the robot of the last accepted hit; empty before the first
    float totalHealthCache = 0;          // start health: the upper bound of health

    // One hit: bulletPos is the hitter's position, or (-1, -1, -1) for a hit without one.
    void ReduceHealth(CommonView* atcBy, float damage, engine::Vector3 bulletPos, bool isThisBoostButtlet);
    void InitializeCommonView(CommonView* cView);

protected:
    void OnStart() override;
};

}  // namespace game
