#pragma once
// A light ragdoll rig of our own: no physics bodies, just a deterministic slump of named bones towards a
// fallen pose and of the root (hip) bone down to the floor.
//
// How far the rig slumps: Disabled mode never slumps; Active mode aims at 1 - pinWeight x muscleWeight
// (fully pinned, strong muscles: standing; unpinned or limp: fallen). The slump moves towards that aim at
// 1 / relaxTime per second of scaled time, and mappingWeight scales how much of it the bones show.
// The rig works on top of whatever else poses the bones (an Animator writes them earlier in the frame): it
// runs in OnLateUpdate and blends from the pose it finds. Put it on an object of its own (switching that
// object off switches the rig off and hands the bones back as they were found).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

enum class RagdollMode { Active, Disabled };

class Ragdoll : public Behaviour {
    ENGINE_COMPONENT(Ragdoll)
public:
    RagdollMode mode = RagdollMode::Active;
    float pinWeight = 1;              // 0..1: how firmly the body is held to its animated pose
    float muscleWeight = 1;           // 0..1: muscle strength
    float mappingWeight = 1;          // 0..1: how much of the slump the bones show
    float relaxTime = 0.6f;           // seconds to go from standing to fully slumped (and back)
    float groundHeight = 0;           // world height of the floor
    float restingRootHeight = 0.15f;  // root bone height above the floor when fully slumped

    // The hip bone; robots read their position from it. Null until set.
    Transform* rootBone() const { return root_.get(); }
    void SetRootBone(Transform* root);
    // Adds a bone that bends to fallenLocalEuler (degrees) when fully slumped.
    void AddBone(Transform* bone, const Vector3& fallenLocalEuler);

    // 0 standing .. 1 fully slumped, before mappingWeight.
    float slump() const { return slump_; }
    // Where the slump is heading with the current mode and weights.
    float targetSlump() const;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Bone {
        Ref<Transform> transform;
        Quaternion fallen;
        Quaternion base;     // the pose found before this rig bent it
        Quaternion written;  // what this rig wrote last
        bool bent = false;
    };
    void Restore();
    float Weight(float value, const char* what) const;

    Ref<Transform> root_;
    Vector3 rootBase_;     // local position found before this rig lowered it
    Vector3 rootWritten_;  // local position this rig wrote last
    bool rootLowered_ = false;
    std::vector<Bone> bones_;
    float slump_ = 0;
    mutable bool warnedWeights_ = false;
};

}  // namespace engine
