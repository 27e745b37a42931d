#pragma once
// The big robot of a level's end: it appears at the player's back, the skin sets of earlier stages already
// complete, and the set of this arena's stage dissolves in while its effect locators fly onto it.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "game/control/boss_skin_set.h"

namespace game {

class BossAssembleHandler : public engine::Behaviour {
    ENGINE_COMPONENT(BossAssembleHandler)
public:
    // The reveal property of a skin mesh's second material: 0 hidden, 1 complete.
    static constexpr const char* kClipProperty = "_clip";

    engine::Ref<engine::GameObject> bossPlayer;  // the big robot's model; hidden until spawned
    std::vector<BossSkinSet> skinList;
    engine::Ref<engine::Animator> bossAnim;  // bool "Jump"
    int currentUnlockPartIndx = 0;  // this arena's set: sets below show complete, this one dissolves in

    // Moves to spawnPos, completes the sets below currentUnlockPartIndx and shows the big robot.
    void SpawnBossForAssemble(engine::Transform* spawnPos);
    // Reveals the set at currentUnlockPartIndx over activeTime seconds, its locators flying to their ends.
    void ActiveThisPart(float activeTime);
    // Stops the emission of the particle systems on particleParent's first child and on that child's
    // children; particles already out play on.
    void StopParticle(engine::Transform* particleParent);

protected:
    void OnStart() override;

private:
    // The second material of a skin mesh (its own copy), or null (logged) when it has fewer.
    static engine::MaterialPtr ClipMaterial(engine::MeshRenderer& mesh);
};

}  // namespace game
