#pragma once
// Attack timing of a duel robot: the player attacks by tapping once its counter is full, the boss on its
// own every attack interval. An attack is a punch or a kick; its clip's impact event lands the hit.
#include "engine/core/core.h"

namespace game {

class BossCommonView;

class BossAttackHandler : public engine::Behaviour {
    ENGINE_COMPONENT(BossAttackHandler)
public:
    static constexpr float kBossExtraInterval = 2;  // the boss waits this much longer between attacks

    engine::Ref<BossCommonView> bossCommonView;  // written by the hub at creation
    float attackDeltaTime = 3;                   // seconds between attacks (5 on the boss)
    float deltaTimeCounter = 0;                  // duel time counted toward the next attack
    bool isAttackingNow = false;                 // an attack is ready
    float fightRandom = 0;                       // the last draw: punch at 0.5 and above, else kick

    void InitializeBossCommonView(BossCommonView* bCView);
    // An attack clip reached its impact: the opponent takes a hit while the duel runs and this robot
    // stands; the hit effect plays in every case.
    void AttackImpact(bool isPunch);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Sets the trigger "punch" or "kick" at random, half and half.
    void Attack();
    // This frame's attack input: a tap for the player's robot; key P (development runs only) for the boss.
    bool AttackInput() const;
};

}  // namespace game
