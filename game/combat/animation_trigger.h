#pragma once
// Receives the animation events of a robot rig's clips and forwards them to the robot's hub.
#include "engine/core/core.h"

namespace game {

class BossCommonView;
class CommonView;

class AnimationTrigger : public engine::Component {
    ENGINE_COMPONENT(AnimationTrigger)
public:
    AnimationTrigger();

    engine::Ref<CommonView> commonView;          // the hub of the robot this rig belongs to
    engine::Ref<BossCommonView> bossCommonView;  // the hub of the duel robot this rig belongs to

    void InitializeAnimtionTrigger(CommonView* cView);
    void InitializeBossAnimationTrigger(BossCommonView* bCView);

    // Event handlers, called by name from the clips.
    void DeadNow();
    void PlayLeftLegParticle();
    void PlayRightLegParticle();
    void ShootNow(const engine::MessageArg& isTrue);
    void DeadPunch();
    // The duel's attack clips reached their impact.
    void BossKickAttackImpact();
    void BossPunchAttackImpact();

private:
    void BossAttackImpact(bool isPunch, const char* event);
};

}  // namespace game
