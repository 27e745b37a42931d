// The camera rig: priorities and the tie rule, blends read at each switch, following and aiming, the offset
// extension, and a disabled brain leaving the camera to code.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/virtual_camera.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Each step advances a tenth of a second, so step counts read as blend time: five steps are half
// of a 1 s blend.
constexpr float kDt = 0.1f;

// Builds a real camera with a brain, plus two virtual cameras that differ in position, yaw and
// field of view, so a blend shows up in each of the three. Priority 10 beats 5, so a starts as the
// chosen one.
class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] {
            GameObject* main = GameObject::Create("Main Camera");
            main->tag = "MainCamera";
            cam = main->AddComponent<Camera>();
            brain = main->AddComponent<CameraBrain>();
            a = MakeVirtual("a", {0, 0, 0}, 0.f, 40.f, 10);
            b = MakeVirtual("b", {10, 0, 0}, 90.f, 60.f, 5);
        });
    }
    static VirtualCamera* MakeVirtual(const char* name, const Vector3& pos, float yaw, float fov,
                                      int priority) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPositionAndRotation(pos, Quaternion::Euler(0, yaw, 0));
        auto* v = o->AddComponent<VirtualCamera>();
        v->fieldOfView = fov;
        v->Priority = priority;
        return v;
    }
    // Reads the real camera's transform, which the brain drives, not that of a virtual camera. The
    // two part ways during a blend or when an offset is added.
    Vector3 CamPos() const { return cam->transform()->position(); }
    float CamYaw() const { return cam->transform()->eulerAngles().y; }

    test::Harness h;
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraRig, CutsToTheHighestPriorityThenBlendsAtASwitch) {
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.f};
    h.Step(1, kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is cut to";
    EXPECT_EQ(CamPos(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.f);

    b->Priority = 20;
    h.Step(5, kDt);  // the switch frame counts: half of the 1 s blend
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    // At t = 0.5 ease-in-out gives 0.25 * (3 - 1) = 0.5, so x goes from 0 to 5, yaw from 0 to 45
    // and the lens from 40 to 50.
    EXPECT_NEAR(CamPos().x, 5.f, 1e-3f) << "ease-in-out is half-way at half time";
    EXPECT_NEAR(CamYaw(), 45.f, 1e-2f);
    EXPECT_NEAR(cam->fieldOfView, 50.f, 1e-3f);

    h.Step(1, kDt);
    const float early = CamPos().x;
    EXPECT_GT(early, 5.f);
    EXPECT_LT(early, 10.f);

    brain->defaultBlend = {CameraBlendStyle::Cut, 0.f};  // read at the next switch, not now
    h.Step(1, kDt);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_LT(CamPos().x, 10.f);
    // Steps five, one, one and three add up to ten, which is the full 1 s the blend was started
    // with, despite the Cut written in between.
    h.Step(3, kDt);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CamPos(), Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.f);

    a->Priority = 30;  // now a cut
    h.Step(1, kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CamPos(), Vector3(0, 0, 0));
}

TEST_F(CameraRig, BlendStylesShapeTheWay) {
    struct Case {
        CameraBlendStyle style;
        float atQuarter;  // share of the way after a quarter of the blend
    };
    // With t = 0.25 the expected shares are t for Linear, t²(2 - t) = 0.109 for EaseIn, t(1 + t -
    // t²) = 0.297 for EaseOut and t²(3 - 2t) = 0.156 for EaseInOut.
    const Case cases[] = {{CameraBlendStyle::Linear, 0.25f},
                          {CameraBlendStyle::EaseIn, 0.25f * 0.25f * 1.75f},
                          {CameraBlendStyle::EaseOut, 0.25f * (1.f + 0.25f - 0.0625f)},
                          {CameraBlendStyle::EaseInOut, 0.0625f * 2.5f}};
    // Settles on a first, because the first camera is cut to and would not show any blend.
    h.Step(1, kDt);
    // Starts above both fixture priorities and rises with each case, so the target wins outright
    // and the tie rule plays no part: b gets 20, a 21, b 22, a 23.
    int priority = 20;
    for (const Case& c : cases) {
        brain->defaultBlend = {c.style, 0.8f};
        VirtualCamera* to = brain->ActiveVirtualCamera() == a ? b : a;
        const float from = CamPos().x;
        to->Priority = priority++;
        // Two steps are 0.2 s, a quarter of the 0.8 s blend.
        h.Step(2, kDt);
        // Dividing by the signed distance gives the same share whether the camera travels from 0
        // to 10 or back.
        const float share = (CamPos().x - from) / (to->transform()->position().x - from);
        EXPECT_NEAR(share, c.atQuarter, 1e-3f) << static_cast<int>(c.style);
        // Another 1 s outlasts the 0.6 s still to go, so the next case starts from a camera at
        // rest.
        h.Step(10, kDt);
    }
}

TEST_F(CameraRig, EqualPrioritiesGoToTheCameraRaisedOrActivatedLast) {
    brain->defaultBlend = {CameraBlendStyle::Cut, 0.f};
    b->Priority = 10;  // raised from 5 to a's 10, after a was activated
    h.Step(1, kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);

    a->Priority = 10;  // not a raise
    h.Step(1, kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);

    a->Priority = 9;
    a->Priority = 10;  // raised last
    h.Step(1, kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);  // activated last
    h.Step(1, kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);

    // Both stand at priority 10 here and b holds the tie, so only its being disabled can hand the
    // choice back to a.
    b->SetEnabled(false);
    h.Step(1, kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a) << "only live cameras count";
}

TEST_F(CameraRig, FollowsAndAimsAtTargetsEvenInactiveOnesThenAddsTheOffset) {
    brain->defaultBlend = {CameraBlendStyle::Cut, 0.f};
    Transform* hero = GameObject::Create("hero")->transform();
    hero->SetPosition({3, 0, 4});
    hero->gameObject()->SetActive(false);
    Transform* aimPoint = GameObject::Create("aim")->transform();
    aimPoint->SetPosition({3, 1, 20});
    a->Follow = hero;
    a->LookAt = aimPoint;
    a->followOffset = {0, 2, -6};
    h.Step(1, kDt);
    // Hero position plus follow offset: (3, 0, 4) + (0, 2, -6).
    const Vector3 body(3, 2, -2);
    EXPECT_EQ(CamPos(), body);
    const Vector3 wantForward = (aimPoint->position() - body).normalized();
    EXPECT_LT((cam->transform()->forward() - wantForward).magnitude(), 1e-4f);

    auto* offset = a->gameObject()->AddComponent<CameraOffset>();
    // The view tilts slightly down, along (0, -1, 22), so four units back also lifts the camera by
    // about 0.18. A move along the world z axis would miss the tolerance.
    offset->offset = {0, 0, -4};
    h.Step(1, kDt);
    EXPECT_LT((CamPos() - (body - wantForward * 4.f)).magnitude(), 1e-4f) << "along the camera's own axes";

    hero->SetPosition({5, 0, 4});
    h.Step(1, kDt);
    // The aim point stays at x = 3, so the view now turns left and the offset pushes the real
    // camera to about x = 5.36. The virtual camera's own transform must stay at 5, without the
    // offset.
    EXPECT_NEAR(a->transform()->position().x, 5.f, 1e-4f) << "the virtual camera's transform follows too";

    const Vector3 before = CamPos();
    a->Follow = nullptr;
    a->LookAt = nullptr;
    // Several steps are run so that an offset fed back into the virtual camera's transform would
    // add up and show as drift.
    h.Step(3, kDt);
    EXPECT_LT((CamPos() - before).magnitude(), 1e-4f) << "cleared targets leave the camera where it was";

    a->Follow = hero;
    Destroy(hero->gameObject());
    h.Step(3, kDt);
    EXPECT_FALSE(a->Follow);
    EXPECT_LT((CamPos() - before).magnitude(), 1e-4f) << "a destroyed target counts as none";
}

TEST_F(CameraRig, ADisabledBrainLeavesTheCameraToCode) {
    h.Step(1, kDt);
    brain->SetEnabled(false);
    cam->fieldOfView = 35.f;
    cam->transform()->SetPositionAndRotation({7, 8, 9}, Quaternion::Euler(0, 180, 0));
    // Raising b and moving a would both change the picture if the brain still ran.
    b->Priority = 50;
    a->transform()->SetPosition({-1, -1, -1});
    h.Step(5, kDt);
    EXPECT_EQ(CamPos(), Vector3(7, 8, 9));
    EXPECT_NEAR(CamYaw(), 180.f, 1e-3f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 35.f);

    // A long blend is set on purpose: after one step it would hardly have left (7, 8, 9), so
    // standing at b proves that enabling cuts whatever the default style is.
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 2.f};
    brain->SetEnabled(true);
    h.Step(1, kDt);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_FALSE(brain->IsBlending()) << "enabling the brain cuts to the chosen camera";
    EXPECT_EQ(CamPos(), Vector3(10, 0, 0));
}

}  // namespace
