/*
 * Runs the coroutines of Actions frame by frame and checks the value written at each step and the
 * frame in which each routine ends. A routine is started on a host component, wrapped in Watch,
 * which records its end frame; the test then advances time with the harness and reads the target's
 * properties. StartRoutine already performs the first step, so a value can be checked before any
 * further frame. The frame time of that first step comes from the frame before it, which is why a
 * frame is stepped ahead of a start. A last test covers the noise function.
 */
#include "game/foundation/actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/noise.h"
#include "tests/support/harness.h"

using engine::Color;
using engine::GameObject;
using engine::Routine;
using engine::Time;
using engine::Vector3;
using game::Actions;

namespace {

// Starts the routines under test, as a caller's own component would.
class ActionHost : public engine::Behaviour {
    ENGINE_COMPONENT(ActionHost)
};

// Runs r as a child and records the frame in which it ended.
Routine Watch(Routine r, uint64_t* endFrame) {
    // Nothing is recorded until the child has run to its end, so a routine stopped on the way
    // leaves the value as it was. The pointer must stay valid for as long as the routine can run.
    co_await std::move(r);
    *endFrame = Time::frameCount;
}

constexpr float kDt = 1.f / 16;  // exact in binary, so progress sums are exact too
// Frame 0 can mean "not ended" because SetUp steps a frame before a test starts anything, so a
// recorded end frame is above 0.
constexpr uint64_t kRunning = 0;

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([] {});
        host = GameObject::Create("Host")->AddComponent<ActionHost>();
        h.Step(1, kDt);  // the frame time the start call sees
    }
    void TearDown() override {
        // Both values are static and some tests change them, so they are put back for whichever
        // test runs next.
        Time::timeScale = 1;
        Time::fixedDeltaTime = 0.02f;
    }
    // Returns the frame of the start call, from which the tests count the expected end frame. The
    // end goes into the shared endFrame, so a second routine running at the same time needs its
    // own variable and its own Watch.
    uint64_t Start(Routine r) {
        host->StartRoutine(Watch(std::move(r), &endFrame));
        return Time::frameCount;
    }

    test::Harness h;
    engine::Ref<ActionHost> host;
    uint64_t endFrame = kRunning;
};

using Values = std::vector<float>;

// Flattening vectors and colours into plain floats lets one table and one comparison serve
// positions, scales and colours.
Values Of(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Values Of(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

void ExpectNear(const Values& got, const Values& want, const std::string& where) {
    // A failed size check leaves only this helper, not the calling test, but it keeps the loop
    // below from indexing past the shorter list.
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << where << ", component " << i;
}

// One interpolating routine: how to set its property, read it, and make the routine.
struct Case {
    std::string name;
    std::function<void(GameObject*)> prepare;  // adds what the routine animates
    // The values come in the order Of produces: x, y, z or r, g, b, a.
    std::function<void(GameObject*, const Values&)> write;
    std::function<Values(GameObject*)> read;
    std::function<Routine(GameObject*)> make;
    Values start, end;
    // At 1/16 s per frame this makes four steps, with progress 0.25, 0.5, 0.75 and 1.
    float duration = 0.25f;
    float stepPerFrame = kDt;  // frame time, or the physics step for the fixed-time move
};

std::vector<Case> InterpolatingCases() {
    auto noPrep = [](GameObject*) {};
    auto writePos = [](GameObject* o, const Values& v) {
        o->transform()->SetLocalPosition({v[0], v[1], v[2]});
    };
    auto readPos = [](GameObject* o) { return Of(o->transform()->localPosition()); };
    // The components change by -4, 4 and 0.5, so mixed-up axes or a wrong sign give a visibly
    // different result.
    const Values p0{1, 2, 3}, p1{-3, 6, 3.5f};
    // Fades keep red, green and blue and move only the alpha.
    const Values c0{0.2f, 0.4f, 0.6f, 0}, c1{0.2f, 0.4f, 0.6f, 0.7f};
    // The rows outlive this function, so the lambdas that use this one capture it by copy.
    auto toColor = [](const Values& v) { return Color(v[0], v[1], v[2], v[3]); };

    std::vector<Case> cases;
    cases.push_back({"Move(object)", noPrep, writePos, readPos,
                     [](GameObject* o) { return Actions::Move(o, Vector3(-3, 6, 3.5f), 0.25f); }, p0, p1});
    cases.push_back({"Move(transform)", noPrep, writePos, readPos,
                     [](GameObject* o) { return Actions::Move(o->transform(), Vector3(-3, 6, 3.5f), 0.25f); },
                     p0, p1});
    // The step of 1/32 s is half the frame time used by the test, so this row needs eight frames
    // where the others need four.
    cases.push_back({"MoveWithFixedTime", noPrep, writePos, readPos,
                     [](GameObject* o) { return Actions::MoveWithFixedTime(o, Vector3(-3, 6, 3.5f), 0.25f); },
                     p0, p1, 0.25f, 1.f / 32});
    // The z scale runs 1, 0.75, 0.5, 0.25, 0, so a target component of 0 is a real target and not
    // a request to keep the old value.
    cases.push_back({"ZoomTo (a z of 0 too)",
                     noPrep,
                     [](GameObject* o, const Values& v) {
                         o->transform()->SetLocalScale({v[0], v[1], v[2]});
                     },
                     [](GameObject* o) { return Of(o->transform()->localScale()); },
                     [](GameObject* o) { return Actions::ZoomTo(o, Vector3(1.1f, 1.1f, 0), 0.25f); },
                     {1, 1, 1},
                     {1.1f, 1.1f, 0}});
    cases.push_back(
        {"FadeTo(Image)", [](GameObject* o) { o->AddComponent<engine::Image>(); },
         [=](GameObject* o, const Values& v) { o->GetComponent<engine::Image>()->color = toColor(v); },
         [](GameObject* o) { return Of(o->GetComponent<engine::Image>()->color); },
         [](GameObject* o) { return Actions::FadeTo(o->GetComponent<engine::Image>(), 0.7f, 0.25f); }, c0,
         c1});
    cases.push_back(
        {"FadeTo(Text)", [](GameObject* o) { o->AddComponent<engine::Text>(); },
         [=](GameObject* o, const Values& v) { o->GetComponent<engine::Text>()->color = toColor(v); },
         [](GameObject* o) { return Of(o->GetComponent<engine::Text>()->color); },
         [](GameObject* o) { return Actions::FadeTo(o->GetComponent<engine::Text>(), 0.7f, 0.25f); }, c0,
         c1});
    auto writeSprite = [=](GameObject* o, const Values& v) {
        o->GetComponent<engine::SpriteRenderer>()->color = toColor(v);
    };
    auto readSprite = [](GameObject* o) { return Of(o->GetComponent<engine::SpriteRenderer>()->color); };
    auto addSprite = [](GameObject* o) { o->AddComponent<engine::SpriteRenderer>(); };
    cases.push_back({"FadeTo(SpriteRenderer)", addSprite, writeSprite, readSprite,
                     [](GameObject* o) {
                         return Actions::FadeTo(o->GetComponent<engine::SpriteRenderer>(), 0.7f, 0.25f);
                     },
                     c0, c1});
    // This overload is handed the object and has to find the sprite renderer on it by itself.
    cases.push_back({"FadeTo(object's sprite renderer)", addSprite, writeSprite, readSprite,
                     [](GameObject* o) { return Actions::FadeTo(engine::Ref<GameObject>(o), 0.7f, 0.25f); },
                     c0, c1});
    cases.push_back(
        {"FadeTo(MeshRenderer)", [](GameObject* o) { o->AddComponent<engine::MeshRenderer>(); },
         [=](GameObject* o, const Values& v) {
             o->GetComponent<engine::MeshRenderer>()->material()->color = toColor(v);
         },
         [](GameObject* o) { return Of(o->GetComponent<engine::MeshRenderer>()->material()->color); },
         [](GameObject* o) { return Actions::FadeTo(o->GetComponent<engine::MeshRenderer>(), 0.7f, 0.25f); },
         c0, c1});
    cases.push_back(
        {"FadeTo(ParticleSystem)", [](GameObject* o) { o->AddComponent<engine::ParticleSystem>(); },
         [=](GameObject* o, const Values& v) {
             // The start colour is assigned from a plain colour but has to be read back through
             // color().
             o->GetComponent<engine::ParticleSystem>()->main.startColor = toColor(v);
         },
         [](GameObject* o) { return Of(o->GetComponent<engine::ParticleSystem>()->main.startColor.color()); },
         [](GameObject* o) {
             return Actions::FadeTo(o->GetComponent<engine::ParticleSystem>(), 0.7f, 0.25f);
         },
         c0, c1});
    return cases;
}

// The common step: the first value inside the start call, linear from the value at the first step (not at
// the routine's creation, and unmoved by writes of others in between), the end value on the step that
// reaches progress 1, and the end one frame after that.
TEST_F(ActionsTest, InterpolatingRoutinesStepFromTheValueCapturedAtTheFirstStep) {
    for (const Case& c : InterpolatingCases()) {
        SCOPED_TRACE(c.name);
        // Must equal the stepPerFrame of the fixed-time row; the rows driven by frame time do not
        // depend on it.
        Time::fixedDeltaTime = 1.f / 32;
        GameObject* target = GameObject::Create(c.name);
        c.prepare(target);
        Routine routine = c.make(target);
        c.write(target, c.start);  // after creation: the start is read when the routine starts
        endFrame = kRunning;
        const uint64_t started = Start(std::move(routine));

        // For example 0.25 / (1/16) = 4 steps, or 0.25 / (1/32) = 8 for the fixed-time move.
        const int steps = static_cast<int>(std::ceil(c.duration / c.stepPerFrame));
        for (int n = 1; n <= steps; ++n) {
            // Step 1 is the one made inside the start call. For the first row it gives f = 0.25,
            // so x is 1 + (-3 - 1) × 0.25 = 0. The clamp keeps the expected value on the end when
            // the duration is no whole number of steps.
            const float f = std::min(1.f, n * c.stepPerFrame / c.duration);
            Values want(c.start.size());
            for (size_t i = 0; i < want.size(); ++i) want[i] = c.start[i] + (c.end[i] - c.start[i]) * f;
            ExpectNear(c.read(target), want, "step " + std::to_string(n));
            // This holds for the last step too: the routine writes the end value and then waits
            // one more frame.
            EXPECT_EQ(endFrame, kRunning) << "still running after step " << n;
            if (n == 1) {
                // Someone else writes in between; the next step still interpolates from the captured start.
                Values other = c.start;
                for (float& v : other) v += 0.5f;
                c.write(target, other);
            }
            h.Step(1, kDt);
        }
        // Step n happens in frame started + n - 1. With four steps the end value is written in
        // started + 3 and the routine ends in started + 4.
        EXPECT_EQ(endFrame, started + steps) << "ends in the frame after the end value was written";
        ExpectNear(c.read(target), c.end, "after the end");
        engine::Destroy(target);
    }
}

TEST_F(ActionsTest, FadeOfAnImageWritesItsFirstAlphaInTheStartingFrameAndLandsExactlyOnTheTarget) {
    auto* image = GameObject::Create("Panel")->AddComponent<engine::Image>();
    image->color = Color(1, 1, 1, 0);
    h.Step(1, 0.05f);
    Start(Actions::FadeTo(image, 0.7f, 0.2f));
    // One frame of 0.05 s out of 0.2 s is a quarter of the way, so the alpha is 0.175.
    EXPECT_NEAR(image->color.a, 0.7f * 0.05f / 0.2f, 1e-5f);
    int frames = 0;
    // The frame limit turns a routine that never ends into a failed check instead of an endless
    // loop.
    while (endFrame == kRunning && frames < 20) {
        EXPECT_EQ(image->color.r, 1);
        EXPECT_EQ(image->color.g, 1);
        EXPECT_EQ(image->color.b, 1);
        EXPECT_LE(image->color.a, 0.7f);
        h.Step(1, 0.05f);
        ++frames;
    }
    EXPECT_NE(endFrame, kRunning);
    EXPECT_FLOAT_EQ(image->color.a, 0.7f);
}

// A duration of 0 or less writes the end at once and ends a frame later, also while time stands still.
TEST_F(ActionsTest, NoDurationWritesTheEndAtOnceAndEndsTheNextFrame) {
    struct Run {
        float duration;
        float timeScale;
    };
    for (const Run run : {Run{0, 1}, Run{0, 0}, Run{-1, 1}, Run{-1, 0}}) {
        SCOPED_TRACE("duration " + std::to_string(run.duration) + ", time scale " +
                     std::to_string(run.timeScale));
        Time::timeScale = run.timeScale;
        // One frame under the new time scale, so that the start call sees the scaled frame time.
        // With a scale of 0 that time is 0, and the end value cannot come from elapsed time.
        h.Step(1, kDt);
        GameObject* target = GameObject::Create("Target");
        endFrame = kRunning;
        const uint64_t started = Start(Actions::Move(target, Vector3(4, 5, 6), run.duration));
        ExpectNear(Of(target->transform()->localPosition()), {4, 5, 6}, "inside the start call");
        h.Step(1, kDt);
        EXPECT_EQ(endFrame, started + 1);
        engine::Destroy(target);
    }
}

TEST_F(ActionsTest, StoppedTimeHoldsFrameTimedRoutinesButNotTheFixedTimeMove) {
    Time::fixedDeltaTime = 1.f / 32;
    Time::timeScale = 0;
    h.Step(1, kDt);
    GameObject* framed = GameObject::Create("Framed");
    GameObject* fixed = GameObject::Create("Fixed");
    uint64_t fixedEnd = kRunning;
    Start(Actions::Move(framed, Vector3(8, 0, 0), 0.25f));
    host->StartRoutine(Watch(Actions::MoveWithFixedTime(fixed, Vector3(8, 0, 0), 0.25f), &fixedEnd));
    // The fixed-time move needs eight frames and one more to end, so twenty leave it ample room,
    // while the other routine gains no progress at all.
    h.Step(20, kDt);
    EXPECT_EQ(framed->transform()->localPosition().x, 0);
    EXPECT_EQ(endFrame, kRunning);
    EXPECT_FLOAT_EQ(fixed->transform()->localPosition().x, 8);
    EXPECT_NE(fixedEnd, kRunning);

    Time::timeScale = 1;
    // The stopped frames added nothing, so the whole quarter second is still to come: four frames
    // of 1/16 s reach the target and the fifth ends the routine.
    h.Step(5, kDt);
    EXPECT_FLOAT_EQ(framed->transform()->localPosition().x, 8);
    EXPECT_NE(endFrame, kRunning);
}

TEST_F(ActionsTest, MoveOntoItsOwnPositionKeepsWritingItUntilTheDurationHasPassed) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetLocalPosition({1, 1, 1});
    const uint64_t started = Start(Actions::Move(target, Vector3(1, 1, 1), 0.5f));
    // Half a second is eight steps. The start call made the first and these seven frames make the
    // rest, so the routine has written its last value but not ended. There is no short cut for a
    // distance of zero.
    h.Step(7, kDt);
    EXPECT_EQ(endFrame, kRunning);
    h.Step(1, kDt);
    EXPECT_EQ(endFrame, started + 8);
    ExpectNear(Of(target->transform()->localPosition()), {1, 1, 1}, "end");
}

TEST_F(ActionsTest, DeactivatingTheHostEndsTheRoutineWithoutAFinalWrite) {
    GameObject* target = GameObject::Create("Target");
    Start(Actions::Move(target, Vector3(16, 0, 0), 1));
    h.Step(1, kDt);
    host->gameObject()->SetActive(false);
    // Read after the deactivation, so that a jump to the end made by SetActive itself would show
    // in the comparison with 2.
    const float at = target->transform()->localPosition().x;
    // The full move takes sixteen steps, so a routine that had survived would have moved the
    // target well within these frames.
    h.Step(30, kDt);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().x, at);
    EXPECT_FLOAT_EQ(at, 2);  // two steps of 1/16 over a second
}

TEST_F(ActionsTest, ARoutineWhoseTargetIsDestroyedEndsQuietly) {
    GameObject* target = GameObject::Create("Target");
    auto* image = GameObject::Create("Image")->AddComponent<engine::Image>();
    uint64_t imageEnd = kRunning;
    Start(Actions::ZoomTo(target, Vector3(3, 3, 3), 1));
    host->StartRoutine(Watch(Actions::FadeTo(image, 1, 1), &imageEnd));
    engine::Destroy(target);
    engine::Destroy(image->gameObject());
    // The host is still active and three frames are far less than the sixteen a full second takes,
    // so only the loss of the targets can end the routines. Watch gets its turn afterwards, which
    // shows that a waiting caller carries on.
    h.Step(3, kDt);
    EXPECT_NE(endFrame, kRunning);
    EXPECT_NE(imageEnd, kRunning);
}

TEST_F(ActionsTest, JumpArcsOverTheLineAndLandsOnTheEndWithoutLiftWhenTheLastStepOvershoots) {
    GameObject* target = GameObject::Create("Target");
    // Frames of 0.1 s do not divide 0.25 s evenly, which is what makes the last step overshoot.
    h.Step(1, 0.1f);
    const uint64_t started =
        Start(Actions::Jump(target->transform(), Vector3(0, 0, 0), Vector3(2, 0, 0), 0.25f, 3));
    // Progress 0.4, 0.8, then 1.2: the lift follows the unclamped progress.
    for (float p : {0.4f, 0.8f}) {
        // At progress 0.4 the target is at x 0.8 and y about 2.85; at 0.8 it is at x 1.6 and y
        // about 1.76.
        const Vector3 at = target->transform()->localPosition();
        EXPECT_NEAR(at.x, 2 * p, 1e-5f) << p;
        EXPECT_NEAR(at.y, 3 * std::sin(3.1415927f * p), 1e-5f) << p;
        h.Step(1, 0.1f);
    }
    // At progress 1.2 the sine is negative and would pull y down to about -1.76, so a y of 0 shows
    // that the last step adds no lift.
    ExpectNear(Of(target->transform()->localPosition()), {2, 0, 0}, "last step");
    h.Step(1, 0.1f);
    EXPECT_EQ(endFrame, started + 3);
}

TEST_F(ActionsTest, ChangeColorOfAnImageEndsOnTheTargetButOfASpriteNeverWritesIt) {
    auto* image = GameObject::Create("Image")->AddComponent<engine::Image>();
    auto* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    image->color = sprite->color = Color(0, 0, 0, 1);
    const Color target(1, 0.5f, 0.25f, 1);
    uint64_t spriteEnd = kRunning;
    Start(Actions::ChangeColor(image, target, 0.25f));
    host->StartRoutine(Watch(Actions::ChangeColor(sprite->gameObject(), target, 0.25f), &spriteEnd));
    EXPECT_EQ(sprite->color.r, 0) << "the sprite's first step writes no change";
    h.Step(10, kDt);
    ASSERT_NE(endFrame, kRunning);
    ASSERT_NE(spriteEnd, kRunning);
    ExpectNear(Of(image->color), Of(target), "image");
    // The two overloads differ for callers: the image holds the exact target colour when its
    // routine ends, while the sprite is left short of it.
    EXPECT_LT(sprite->color.r, 1) << "approached, never reached";
    EXPECT_GT(sprite->color.r, 0.5f);
}

TEST_F(ActionsTest, ShakeOfHalfASecondEndsHalfWayBetweenItsLastShakeAndTheRestPosition) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetLocalPosition({0.3f, -0.2f, 5});
    const uint64_t started = Start(Actions::DoShake(target, 0.5f, 2, 10));
    Vector3 last = target->transform()->localPosition();
    bool moved = false;
    for (int i = 1; i < 8; ++i) {  // eight shaking steps of 1/16 s
        EXPECT_EQ(last.z, 5);
        EXPECT_LE(std::fabs(last.x), 2.f);
        // Noise may come close to zero at a single step, so one clear displacement among the steps
        // is enough.
        moved = moved || std::fabs(last.x) > 1e-3f;
        h.Step(1, kDt);
        last = target->transform()->localPosition();
    }
    EXPECT_TRUE(moved);
    // The rest position has x 0.3, yet the faded shake leaves x at 0: the shake writes its offset
    // as the position in x instead of adding it to the rest position.
    EXPECT_NEAR(last.x, 0, 1e-5f) << "the damper reaches 0 at the end";
    h.Step(1, kDt);
    // One further write goes half of the way back, so x ends near 0.15 and not at 0.3. The eight
    // shakes fill the frames started to started + 7, this write falls in started + 8, and the
    // routine ends one frame later.
    ExpectNear(Of(target->transform()->localPosition()), Of(Vector3::Lerp(last, {0.3f, -0.2f, 5}, 0.5f)),
               "return");
    EXPECT_EQ(endFrame, kRunning);
    h.Step(1, kDt);
    EXPECT_EQ(endFrame, started + 9);
}

TEST_F(ActionsTest, RotateAlwaysTurnsAtItsSpeedUntilStopped) {
    GameObject* target = GameObject::Create("Target");
    // Started without Watch because this routine has no end of its own; the handle is what stops
    // it.
    engine::RoutineHandle handle = host->StartRoutine(Actions::RotateAlways(target, Vector3(0, 1, 0), 90));
    h.Step(7, kDt);  // the start call turned by one frame too: 8 × 90/16 = 45 degrees
    EXPECT_NEAR(target->transform()->localEulerAngles().y, 45, 1e-3f);
    host->StopRoutine(handle);
    h.Step(5, kDt);
    EXPECT_NEAR(target->transform()->localEulerAngles().y, 45, 1e-3f);
}

TEST_F(ActionsTest, RotateToReachesTheEulerTarget) {
    GameObject* local = GameObject::Create("Local");
    GameObject* world = GameObject::Create("World");
    // The two overloads work in different spaces: Euler angles turn the local rotation, a
    // quaternion the world rotation. Each object is therefore read back through the matching
    // property.
    Start(Actions::RotateTo(local, Vector3(0, 90, 0), 0.25f));
    host->StartRoutine(Actions::RotateTo(world, engine::Quaternion::Euler(0, 0, 60), 0.25f));
    h.Step(5, kDt);
    // Comparing by the angle between rotations avoids false failures, since different Euler angles
    // or quaternion signs can describe the same rotation.
    EXPECT_NEAR(
        engine::Quaternion::Angle(local->transform()->localRotation(), engine::Quaternion::Euler(0, 90, 0)),
        0, 1e-2f);
    EXPECT_NEAR(
        engine::Quaternion::Angle(world->transform()->rotation(), engine::Quaternion::Euler(0, 0, 60)), 0,
        1e-2f);
}

TEST(NoiseTest, ReferenceFloorAndTheMappingOntoZeroToOne) {
    using game::Util::Noise;
    // This is not a mathematical floor: the whole numbers 0 and -2 come out one lower, while -0.5
    // and 1.5 give the usual result.
    EXPECT_EQ(Noise::fastfloor(0), -1);
    EXPECT_EQ(Noise::fastfloor(-2.0), -3);
    EXPECT_EQ(Noise::fastfloor(-0.5), -1);
    EXPECT_EQ(Noise::fastfloor(1.5), 1);
    EXPECT_FLOAT_EQ(Noise::GetNoise(0, 0, 0), 0.5f);
    // Each bound starts at the far end of the range, so the first samples pull it in, and a sample
    // outside 0 to 1 still shows in one of the two.
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        // The samples run from -150 to about 196. The unequal factors for y and z keep the path
        // off the axes and diagonals, and the negative one gives z the opposite sign.
        const double a = i * 0.173 - 150;
        const float n = Noise::GetNoise(a, a * 0.37, -a * 0.61);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        // Smooth: a tiny step moves the value only a little.
        EXPECT_NEAR(Noise::GetNoise(a + 1e-4, a * 0.37, -a * 0.61), n, 1e-2f);
    }
    EXPECT_GE(lo, 0.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_LT(lo, 0.3f) << "spans most of the range";
    EXPECT_GT(hi, 0.7f);
}

}  // namespace
