#pragma once
// The hub of one duel robot (the player's big robot or the boss): health, links to its siblings and the
// other robot, and the end of the duel when it falls.
#include "engine/core/core.h"

namespace engine {
class Animator;
class ParticleSystem;
class Ragdoll;
}  // namespace engine

namespace game {

class AnimationTrigger;
class BossAttackHandler;
class BossHealthHandler;
class BossScoreHandler;

class BossCommonView : public engine::Behaviour {
    ENGINE_COMPONENT(BossCommonView)
public:
    // Yaw the winner turns to when gameOverRoatation is left at -1.
    static constexpr float kDefaultWinnerYaw = 150;

    engine::Ref<engine::Animator> bossAnim;    // triggers "punch", "kick"; bools "dead", "dance"
    engine::Ref<engine::Ragdoll> bossRagdoll;  // switched off for the fall and the dance
    bool isThisMainPlayer = false;             // the player's duel robot (clear on the boss)
    float totalHealth = 100;                   // current health; its first-frame value is the start
    bool isDead = false;                       // fell; takes no more damage, never falls twice
    engine::Ref<BossAttackHandler> bAttackHandler;
    engine::Ref<BossHealthHandler> bHealthHandler;
    engine::Ref<BossScoreHandler> bScoreHandler;
    engine::Ref<BossCommonView> opponentBoss;                         // the other duel robot
    engine::Ref<AnimationTrigger> animTrigger;                        // the rig's event receiver
    engine::Ref<engine::ParticleSystem> punchParticle, kickParticle;  // effects of this robot's own hits
    float gameOverRoatation = -1;  // the winner's yaw (degrees) when the boss falls; -1 for 150

    // This robot falls: the duel stops, the other dances and the end routine starts (once).
    void OnDead();
    // The end of the level after this robot fell: lost at once for the player's robot; for the boss the
    // gift box, then the win.
    engine::Routine DoGameOver();

protected:
    void OnCreate() override;

private:
    // The gift part's index in the assembly controller's gift list, or -1 when everything is owned.
    static int ChooseGift();
};

}  // namespace game
