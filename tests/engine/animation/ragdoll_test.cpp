/*
 * Checks how a ragdoll rig lets a body sink and slump when its weights drop, and how it gives the
 * bones back. Each test builds a small robot with hips, a spine and a rig, changes a weight, the
 * mode or the rig's active flag, and then reads the bones' transforms. The weights set a target
 * slump between 0 and 1, and the pose moves toward it over the relax time. One test adds an
 * animator, to check that the slump blends from the animated pose.
 */
#include "engine/animation/ragdoll.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

class RagdollTest : public ::testing::Test {
protected:
    // A robot standing at (3, 0, 4) with its hips 1 m up, a spine, and a rig on an object of its own.
    void Build(bool withAnimator = false) {
        h.LoadScene([&, withAnimator] {
            auto* robot = GameObject::Create("robot");
            robot->transform()->SetPosition({3, 0, 4});
            auto* hips = GameObject::Create("Hips", robot->transform());
            hips->transform()->SetLocalPosition({0, 1, 0});
            spine = GameObject::Create("Spine", hips->transform())->transform();
            if (withAnimator) {
                auto clip = std::make_shared<AnimationClip>("idle", 1.f, true);
                // Equal keys hold the spine at 10 degrees, so the expected blend does not depend
                // on the clip's time.
                clip->Bone("Spine").Euler(0, {10, 0, 0}).Euler(1, {10, 0, 0});
                auto c = std::make_shared<AnimatorController>("idle");
                c->AddState("Idle", clip);
                robot->AddComponent<Animator>()->SetController(c);
            }
            // The rig sits on a child object, so a test can switch it off while the robot and its
            // bones stay active.
            auto* rigObject = GameObject::Create("Ragdoll", robot->transform());
            rig = rigObject->AddComponent<Ragdoll>();
            rig->SetRootBone(hips->transform());
            rig->AddBone(spine.get(), {80, 0, 0});
            rig->relaxTime = 0.5f;
        });
    }

    test::Harness h;
    Ref<Ragdoll> rig;
    Ref<Transform> spine;
};

TEST_F(RagdollTest, DroppingPinWeightSlumpsTheRootBoneToTheGround) {
    Build();
    h.StepSeconds(1);
    EXPECT_NEAR(rig->rootBone()->position().y, 1.f, 1e-5f) << "pinned: standing";

    rig->pinWeight = 0;
    // Half of the 0.5 s relax time, so the hips must be clearly on their way but not yet down.
    h.StepSeconds(0.25f);
    const float halfway = rig->rootBone()->position().y;
    EXPECT_LT(halfway, 0.9f);
    EXPECT_GT(halfway, rig->restingRootHeight + 0.1f);

    h.StepSeconds(1);
    const Vector3 fallen = rig->rootBone()->position();
    EXPECT_NEAR(fallen.y, rig->groundHeight + rig->restingRootHeight, 1e-4f);
    EXPECT_NEAR(fallen.x, 3.f, 1e-4f) << "sinks straight down";
    EXPECT_NEAR(fallen.z, 4.f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(spine->localRotation(), Quaternion::Euler(80, 0, 0)), 0.01f);

    // Disabled mode stands the body back up to the pose it was found in.
    rig->mode = RagdollMode::Disabled;
    h.StepSeconds(1);
    EXPECT_NEAR(rig->rootBone()->position().y, 1.f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(spine->localRotation(), Quaternion::identity()), 0.01f);
}

TEST_F(RagdollTest, PartialSlumpBlendsFromTheAnimatedPoseWithoutDrifting) {
    struct Case {
        bool animated;
        Quaternion base;
    };
    const Case cases[] = {{false, Quaternion::identity()}, {true, Quaternion::Euler(10, 0, 0)}};
    for (const auto& c : cases) {
        Build(c.animated);
        rig->muscleWeight = 0.5f;  // aims at half a slump
        h.StepSeconds(3);
        // Halfway to 80 degrees is 40 from the bare pose and 45 from the animated 10. Blending
        // each frame from the last result instead of the base would creep toward 80 over the three
        // seconds.
        const Quaternion expected = Quaternion::Slerp(c.base, Quaternion::Euler(80, 0, 0), 0.5f);
        EXPECT_NEAR(rig->slump(), 0.5f, 1e-5f);
        EXPECT_LT(Quaternion::Angle(spine->localRotation(), expected), 0.05f) << "animated=" << c.animated;
    }
}

TEST_F(RagdollTest, SwitchingTheRigObjectOffHandsTheBonesBack) {
    Build();
    rig->pinWeight = 0;
    h.StepSeconds(1);
    rig->gameObject()->SetActive(false);
    // No step comes after switching off, so the bones must be restored within the SetActive call.
    EXPECT_NEAR(rig->rootBone()->position().y, 1.f, 1e-5f);
    EXPECT_LT(Quaternion::Angle(spine->localRotation(), Quaternion::identity()), 0.01f);
}

TEST_F(RagdollTest, OutOfRangeWeightsAreClampedAndLogged) {
    Build();
    rig->pinWeight = -3;
    // A pin weight of -3 counts as 0, which asks for a full slump of 1 and no more.
    EXPECT_FLOAT_EQ(rig->targetSlump(), 1.f);
    EXPECT_TRUE(h.LogContains("pinWeight -3 is outside 0..1"));
}

}  // namespace
