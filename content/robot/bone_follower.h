#pragma once
// Keeps a suit piece on a bone of the rig it is not parented to. A suit part is one object per body slot,
// but its pieces sit on several bones (both hands, both legs), so each piece follows its own bone.
#include "engine/core/core.h"

namespace content::robot {

class BoneFollower : public engine::Behaviour {
    ENGINE_COMPONENT(BoneFollower)
public:
    BoneFollower();

    engine::Ref<engine::Transform> bone;                           // the bone to ride on
    engine::Vector3 offset{0, 0, 0};                               // position in the bone's space
    engine::Quaternion rotation = engine::Quaternion::identity();  // rotation relative to the bone

    // Moves the piece onto its bone now.
    void Follow();

protected:
    void OnEnable() override { Follow(); }
    void OnLateUpdate() override { Follow(); }
};

}  // namespace content::robot
