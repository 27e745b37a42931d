/*
 * Builds up a boss skin set by set. SpawnBossForAssemble places the boss and shows the sets below
 * currentUnlockPartIndx as already revealed; ActiveThisPart then animates the set at that index.
 * Nothing here changes the index, so it must be right before either call.
 */
#include "game/control/boss_assemble_handler.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/tween/tweens.h"

namespace game {

using engine::Debug;
using engine::MaterialPtr;
using engine::Ref;
using engine::Transform;

void BossAssembleHandler::OnStart() {
    if (bossPlayer) bossPlayer->SetActive(false);
}

// The clip property is driven on the second material, index 1. A null result tells callers to skip
// that mesh and carry on with the others.
MaterialPtr BossAssembleHandler::ClipMaterial(engine::MeshRenderer& mesh) {
    const auto& materials = mesh.materials();
    if (materials.size() < 2) {
        Debug::LogErrorf("BossAssembleHandler: skin mesh {} has no second material to reveal",
                         mesh.gameObject()->name);
        return nullptr;
    }
    return materials[1];
}

void BossAssembleHandler::SpawnBossForAssemble(Transform* spawnPos) {
    if (spawnPos) transform()->SetPositionAndRotation(spawnPos->position(), spawnPos->rotation());
    gameObject()->SetActive(true);
    // With 5 sets, index 3 reveals sets 0 to 2, and index 5 or more reveals all of them; a
    // negative index reveals none.
    const int below = std::min<int>(currentUnlockPartIndx, static_cast<int>(skinList.size()));
    for (int i = 0; i < below; ++i)
        for (const auto& mesh : skinList[i].partMeshList)
            if (mesh)
                if (MaterialPtr material = ClipMaterial(*mesh)) material->SetFloat(kClipProperty, 1);
    if (bossPlayer) bossPlayer->SetActive(true);
}

void BossAssembleHandler::ActiveThisPart(float activeTime) {
    // Stricter than the spawn: an index equal to the number of sets is fine there, but here it has
    // no set left to animate.
    if (currentUnlockPartIndx < 0 || currentUnlockPartIndx >= static_cast<int>(skinList.size())) {
        Debug::LogErrorf("BossAssembleHandler: skin set {} is not one of the {} sets; nothing is revealed",
                         currentUnlockPartIndx, skinList.size());
        return;
    }
    const BossSkinSet& set = skinList[currentUnlockPartIndx];
    Ref<BossAssembleHandler> self = this;
    for (size_t i = 0; i < set.skinPositionLocaterList.size(); ++i) {
        Ref<Transform> locator = set.skinPositionLocaterList[i];
        if (!locator) continue;
        // The two lists are paired by index, so a locator without a partner is logged and stays
        // unmoved while the rest go on.
        if (i >= set.skinPositionEndsLocaterList.size() || !set.skinPositionEndsLocaterList[i]) {
            Debug::LogErrorf("BossAssembleHandler: locator {} of skin set {} has no end point", i,
                             currentUnlockPartIndx);
            continue;
        }
        locator->gameObject()->SetActive(true);
        engine::tween::Move(locator.get(), set.skinPositionEndsLocaterList[i]->position(), activeTime)
            .SetEase(engine::Ease::Linear)
            .SetLink(this)
            .OnComplete([self, locator] {
                // Both references are checked because the handler or the locator may be gone by
                // the time the move ends.
                if (self && locator) self->StopParticle(locator.get());
            });
    }
    // Same duration and linear ease as the locators, so the reveal keeps pace with their movement.
    for (const auto& mesh : set.partMeshList)
        if (mesh)
            if (MaterialPtr material = ClipMaterial(*mesh))
                engine::tween::MaterialFloat(material, kClipProperty, 1, activeTime)
                    .SetEase(engine::Ease::Linear);
}

// Reaches the first child and that child's direct children only. If the first child has no
// particle system, its children are left emitting as well. A zero rate ends emission over time,
// while particles already out live on.
void BossAssembleHandler::StopParticle(Transform* particleParent) {
    if (!particleParent || particleParent->childCount() == 0) return;
    Transform* first = particleParent->GetChild(0);
    auto* system = first->gameObject()->GetComponent<engine::ParticleSystem>();
    if (!system) return;
    system->emission.rateOverTime = 0;
    for (int i = 0; i < first->childCount(); ++i)
        if (auto* child = first->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>())
            child->emission.rateOverTime = 0;
}

}  // namespace game
