#pragma once
// Template data of one robot generation: its model root, rig, animator, weapon holders, dust and suit sets.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
class Animator;
class ParticleSystem;
class Ragdoll;
}  // namespace engine

namespace game {

// One suit set on a generation's model: a part object per body slot (torso, hand, leg, helmet).
struct SuitPart {
    std::vector<engine::Ref<engine::GameObject>> suitPartList;
};

struct RobotGenerationalParts {
    std::string genName;                              // a label nothing reads
    engine::Ref<engine::GameObject> robotHolder;      // the generation's model root
    engine::Ref<engine::Transform> leftGunHolder;     // left hand
    engine::Ref<engine::Transform> rightGunHolde;     // right hand
    engine::Ref<engine::Transform> sholderGunHolder;  // shoulder
    engine::Ref<engine::Ragdoll> ragdoll;
    engine::Ref<engine::Animator> genAnim;  // its object carries an AnimationTrigger
    engine::Ref<engine::ParticleSystem> leftLeg;
    engine::Ref<engine::ParticleSystem> rightLeg;
    std::vector<SuitPart> genSuitPart;  // suit sets in set order
};

}  // namespace game
