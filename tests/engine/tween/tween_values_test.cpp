// What tweens write: ease curves, overshoot, rotation paths, hops, and values through getters and setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Covers two layers: direct calls to EvaluateEase that need no scene, and fixture tests that start
// a tween on an object, a material or captured variables in a harness scene, step it and read back
// what was written. The steps are kDt = 0.05 s and tween lengths are whole multiples of it, so a
// 0.2 s tween is half-way after two steps and ends on the fourth. Checks taken part-way set a
// linear ease when they need an exact value; tests that look only at the end may leave the ease at
// its default.
constexpr float kDt = 0.05f;

TEST(EaseCurve, EveryEaseRunsFromZeroToOne) {
    // The loop counts from 0 up to InOutBounce, so it relies on that being the last enumerator. An
    // ease added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_FLOAT_EQ(EvaluateEase(e, 0.f), 0.f);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 1.f), 1.f);
        EXPECT_FLOAT_EQ(EvaluateEase(e, -3.f), 0.f) << "progress is clamped";
        // Continuous: no jumps bigger than a steep curve allows between close samples.
        float prev = 0.f;
        // Samples are 0.001 apart, so a limit of 0.05 allows a slope of up to 50. A curve whose
        // pieces fail to meet jumps by more than that between two neighbours.
        for (int k = 1; k <= 1000; ++k) {
            const float v = EvaluateEase(e, k / 1000.f);
            ASSERT_LT(std::abs(v - prev), 0.05f) << "at " << k / 1000.f;
            prev = v;
        }
    }
}

TEST(EaseCurve, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values worked out by hand: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InExpo at 0.5 is 2^-5 =
    // 0.03125, and OutBounce at 1 / 2.75 is the first touch of the end value, where 7.5625 * t^2
    // reaches 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InOutQuart, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 1.f / 2.75f, 1.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseCurve, BackEasesOvershootMoreWithALargerOvershoot) {
    // Returns the highest of 1001 samples. A result above 1 means the curve went past its end
    // before coming back.
    auto peak = [](float overshoot) {
        float best = 0.f;
        for (int k = 0; k <= 1000; ++k)
            best = std::max(best, EvaluateEase(Ease::OutBack, k / 1000.f, overshoot));
        return best;
    };
    EXPECT_GT(peak(kDefaultOvershoot), 1.09f);
    EXPECT_GT(peak(10.f), peak(3.f));
    EXPECT_GT(peak(3.f), peak(kDefaultOvershoot));
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.f) << "in-back first pulls back below the start";
}

class TweenValues : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests use target from their first line, so the scene callback has to have run by the
        // time LoadScene returns.
        h.LoadScene([this] { target = GameObject::Create("target")->transform(); });
    }
    test::Harness h;
    Transform* target = nullptr;
};

TEST_F(TweenValues, OutBackScaleOvershootsTheEndMidWayAndSettlesOnIt) {
    target->SetLocalScale({0.3f, 0.3f, 0.3f});
    tween::Scale(target, 1.f, 0.7f).SetEase(Ease::OutBack, 3.f);
    float peak = 0.f;
    // 14 steps of 0.05 s are the full 0.7 s. The scale covers 0.7 (from 0.3 to 1), so a peak above
    // 1.1 needs an eased progress above (1.1 - 0.3) / 0.7, about 1.14.
    for (int i = 0; i < 14; ++i) {
        h.Step(1, kDt);
        peak = std::max(peak, target->localScale().x);
    }
    EXPECT_GT(peak, 1.1f) << "the spring passes the end value";
    EXPECT_EQ(target->localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenValues, FastRotatePastThreeSixtyTakesTheShortStep) {
    target->SetEulerAngles({0, 350, 0});
    const float endYaw = target->eulerAngles().y + 22.5f;  // 372.5: beyond 360
    // A yaw of 372.5 is the same heading as 12.5. The short way from 350 is 22.5 degrees forwards,
    // 3.75 in each of six frames; interpolating down to 12.5 would spin 337.5 degrees backwards.
    tween::Rotate(target, {0, endYaw, 0}, 0.05f * 6, RotateMode::Fast).SetEase(Ease::Linear);
    float prev = 350.f;
    float turned = 0.f;
    for (int i = 0; i < 6; ++i) {
        h.Step(1, kDt);
        const float yaw = target->eulerAngles().y;
        // The yaw wraps during the third frame, from 357.5 to 1.25. A plain subtraction would give
        // -356.25 there, while DeltaAngle gives 3.75.
        const float step = Mathf::DeltaAngle(prev, yaw);
        EXPECT_NEAR(step, 22.5f / 6.f, 1e-2f) << "frame " << i;
        turned += step;
        prev = yaw;
    }
    EXPECT_NEAR(turned, 22.5f, 1e-2f);
    EXPECT_NEAR(target->eulerAngles().y, 12.5f, 1e-3f);
}

TEST_F(TweenValues, RotateModes) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 end;
        RotateMode mode;
        Vector3 half;  // expected Euler angles half-way (linear ease)
        Vector3 final;
    };
    // Half-way values follow from the mode. Fast from 10 to 300 turns -70 rather than +290, so its
    // middle is -25, that is 335. FastBeyond360 keeps the full 540, so its middle is 270 and it
    // ends facing 180.
    const Case cases[] = {
        {"fast goes the short way", {0, 10, 0}, {0, 300, 0}, RotateMode::Fast, {0, 335, 0}, {0, 300, 0}},
        {"beyond 360 turns as written",
         {0, 0, 0},
         {0, 540, 0},
         RotateMode::FastBeyond360,
         {0, 270, 0},
         {0, 180, 0}},
        {"pitch down by 102 through the shortest arc",
         {-51, 0, 0},
         {-153, 0, 0},
         RotateMode::Fast,
         {-102, 0, 0},
         {-153, 0, 0}},
        {"local add turns about its own axes",
         {0, 90, 0},
         {0, 0, 90},
         RotateMode::LocalAxisAdd,
         {0, 90, 45},
         {0, 90, 90}},
        {"world add turns about world axes",
         {0, 0, 90},
         {0, 90, 0},
         RotateMode::WorldAxisAdd,
         {0, 45, 90},
         {0, 90, 90}},
    };
    // The cases share one target. Each tween lasts 0.2 s and gets four steps, so it has ended
    // before the next case sets a new start rotation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->SetEulerAngles(c.start);
        tween::Rotate(target, c.end, 0.2f, c.mode).SetEase(Ease::Linear);
        h.Step(2, kDt);
        // Compares orientations rather than Euler angles, since one orientation has many Euler
        // triples: 540 and 180 are the same yaw, and a pitch of -102 may be read back as different
        // numbers.
        EXPECT_LT(Quaternion::Angle(target->rotation(), Quaternion::Euler(c.half)), 0.05f);
        h.Step(2, kDt);
        EXPECT_LT(Quaternion::Angle(target->rotation(), Quaternion::Euler(c.final)), 0.05f);
    }
}

TEST_F(TweenValues, LocalRotateWritesTheLocalRotationUnderATurnedParent) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetEulerAngles({0, 90, 0});
    // Passing false keeps the child's local values instead of its world pose, so it starts at
    // local yaw 0. Ending at local 30 under a parent at 90 gives world 120; a tween of the world
    // rotation would leave local -60.
    target->SetParent(parent, false);
    tween::LocalRotate(target, {0, 30, 0}, 0.1f);
    h.Step(2, kDt);
    EXPECT_NEAR(target->localEulerAngles().y, 30.f, 1e-3f);
    EXPECT_NEAR(target->eulerAngles().y, 120.f, 1e-3f);
}

TEST_F(TweenValues, JumpHopsAbovetheStraightPathAndLandsOnTheEnd) {
    target->SetPosition({0, 1, 0});
    const Vector3 end(8, 3, 0);
    // Two hops of height 2 over 0.4 s, which is eight frames, so path[i] is the position at
    // progress (i + 1) / 8. At path[1] the progress is 0.25: x = 8 * 0.25 = 2 and y = 1 + 0.5 + 2
    // = 3.5.
    tween::Jump(target, end, 2.f, 2, 0.4f).SetEase(Ease::Linear);
    std::vector<Vector3> path;
    for (int i = 0; i < 8; ++i) {
        h.Step(1, kDt);
        path.push_back(target->position());
    }
    // Quarter points are the tops of the two hops: the straight path plus the hop height.
    EXPECT_NEAR(path[1].x, 2.f, 1e-4f);
    EXPECT_NEAR(path[1].y, 1.f + 2.f * 0.25f + 2.f, 1e-4f);
    EXPECT_NEAR(path[3].y, 1.f + 2.f * 0.5f, 1e-4f) << "between the hops it touches the straight path";
    EXPECT_NEAR(path[5].y, 1.f + 2.f * 0.75f + 2.f, 1e-4f);
    EXPECT_EQ(path[7], end);
}

TEST_F(TweenValues, ValuesThroughGettersAndSetters) {
    float volume = 1.f;
    Vector3 offset(0, 0, 0);
    Color tint = Color::white();
    // The getters and setters capture locals by reference, so these tweens must not run after the
    // test body returns. The four steps below cover their whole 0.2 s.
    tween::To([&] { return volume; }, [&](float v) { volume = v; }, 0.f, 0.2f).SetEase(Ease::Linear);
    tween::To([&] { return offset; }, [&](const Vector3& v) { offset = v; }, Vector3(0, 0, -12), 0.2f)
        .SetEase(Ease::Linear);
    tween::To([&] { return tint; }, [&](const Color& c) { tint = c; }, Color::clear(), 0.2f)
        .SetEase(Ease::Linear);
    h.Step(2, kDt);
    EXPECT_NEAR(volume, 0.5f, 1e-5f);
    EXPECT_NEAR(offset.z, -6.f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
    h.Step(2, kDt);
    EXPECT_FLOAT_EQ(volume, 0.f);
    EXPECT_EQ(offset, Vector3(0, 0, -12));
    EXPECT_FLOAT_EQ(tint.r, 0.f);
}

TEST_F(TweenValues, MaterialFloatPropertiesRevealOverTime) {
    MaterialPtr skin = Material::Create("skin");
    skin->SetFloat("_clip", 0.f);
    bool done = false;
    tween::MaterialFloat(skin, "_clip", 1.f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    h.Step(2, kDt);
    EXPECT_NEAR(skin->GetFloat("_clip"), 0.5f, 1e-5f);
    EXPECT_FALSE(done);
    h.Step(2, kDt);
    EXPECT_FLOAT_EQ(skin->GetFloat("_clip"), 1.f);
    EXPECT_TRUE(done);
    // A null material gives back an inactive tween and a log entry naming the property, so a
    // caller can go on chaining or testing the handle.
    EXPECT_FALSE(tween::MaterialFloat(nullptr, "_clip", 1.f, 1.f).IsActive());
    EXPECT_TRUE(h.LogContains("material for \"_clip\" is null"));
}

TEST_F(TweenValues, ImageFillAndColourTweensEndWithTheImage) {
    Canvas* canvas = UIFactory::CreateCanvas("hud");
    Image* meter = UIFactory::CreateImage("meter", canvas->transform());
    meter->type = Image::Type::Filled;
    meter->SetFillAmount(1.f);
    tween::FillAmount(meter, 0.f, 0.2f).SetEase(Ease::Linear);
    tween::GraphicColor(meter, Color(1, 0, 0, 0), 0.2f).SetEase(Ease::Linear);
    h.Step(2, kDt);
    EXPECT_NEAR(meter->fillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR(meter->color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(meter->color.a, 0.5f, 1e-5f);

    // A second fill tween on the same image does not replace the first, which is why Kill counts
    // three: fill, colour and refill. Killing leaves the fill at 0.5 instead of jumping to an end
    // value.
    Tween refill = tween::FillAmount(meter, 1.f, 1.f);
    EXPECT_EQ(tween::Kill(meter), 3) << "UI tweens use the element as their id";
    EXPECT_NEAR(meter->fillAmount(), 0.5f, 1e-5f);

    bool done = false;
    refill = tween::FillAmount(meter, 1.f, 1.f).OnComplete([&] { done = true; });
    h.Step(1, kDt);
    Destroy(meter->gameObject());
    // 30 frames are 1.5 s, longer than the 1 s tween, so the completion callback would have fired
    // by now had the tween outlived its image.
    h.Step(30, kDt);  // a use of the freed image would be caught by the address sanitiser
    EXPECT_FALSE(done);
    EXPECT_FALSE(refill.IsActive());
    EXPECT_FALSE(tween::FillAmount(nullptr, 1.f, 1.f).IsActive());
}

TEST_F(TweenValues, RelativeEndsAreAddedToTheStartReadAtTheFirstUpdate) {
    target->SetLocalPosition({1, 0, 0});
    tween::LocalMoveX(target, 2.f, 0.1f).SetRelative();
    // Moved after the tween was made but before its first update. The end is therefore 5 + 2 = 7;
    // a start read at creation would give 1 + 2 = 3.
    target->SetLocalPosition({5, 0, 0});
    h.Step(2, kDt);
    EXPECT_FLOAT_EQ(target->localPosition().x, 7.f);
}

}  // namespace
