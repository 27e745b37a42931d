/*
 * Gives the destinations the source's root bone together with its bone array, replacing what they
 * had.
 */
#include "game/combat/bone_cpier.h"

namespace game {

void BoneCpier::Burn() {
    if (!Source) return;
    Bones = Source->bones;
    for (auto& destination : Destinations) {
        if (!destination) continue;
        destination->rootBone = Source->rootBone;
        destination->bones = Source->bones;
    }
}

}  // namespace game
