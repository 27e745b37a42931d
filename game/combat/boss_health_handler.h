#pragma once
// Damage intake of a duel robot: each hit takes 20, the health bar on the fight page follows.
#include "engine/core/core.h"

namespace game {

class BossCommonView;

class BossHealthHandler : public engine::Behaviour {
    ENGINE_COMPONENT(BossHealthHandler)
public:
    static constexpr float kHitDamage = 20;
    static constexpr float kBarTweenTime = 0.5f;

    engine::Ref<BossCommonView> bossCommonView;  // written by the hub at creation
    float totalHealthCache = 100;                // the start health, taken before the first frame

    void InitializeBossCommonView(BossCommonView* bCView);
    // One hit: health down by 20 (not below 0), the bar tweened to the new share, the fall at 0.
    void ReduceHealth();

protected:
    void OnStart() override;
};

}  // namespace game
