// Tween timing against the frame: scaled time, the completion frame, callback order, delays, phases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// The durations below are mostly multiples of this, so completion falls on a known frame.
constexpr float kDt = 0.1f;

// Global so that components and callbacks without captures can write to it. It outlives each test,
// so SetUp has to clear it.
std::vector<std::string> gLog;

// Logs its update and late update, so tween callbacks can be placed in the frame.
class PhaseLogger : public Behaviour {
    ENGINE_COMPONENT(PhaseLogger)
public:
    void OnUpdate() override { gLog.push_back("update"); }
    void OnLateUpdate() override { gLog.push_back("late update"); }
};

class TweenTiming : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        h.LoadScene([this] { target = GameObject::Create("target")->transform(); });
    }
    test::Harness h;
    Transform* target = nullptr;
};

TEST_F(TweenTiming, CompletesInTheFrameProgressReachesOneWithTheEndValueWrittenFirst) {
    const Vector3 end(10, 0, 0);
    std::vector<float> seen;  // x after each update
    uint64_t completedFrame = 0;
    Vector3 atComplete;
    int completions = 0;
    tween::Move(target, end, 0.5f).OnUpdate([&] { seen.push_back(target->position().x); }).OnComplete([&] {
        ++completions;
        completedFrame = Time::frameCount;
        atComplete = target->position();
    });
    // The tween gets its first update in the next stepped frame, so completion in the fifth update
    // is first + 4.
    const uint64_t first = Time::frameCount + 1;

    h.Step(4, kDt);
    EXPECT_EQ(completions, 0);
    h.Step(1, kDt);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedFrame, first + 4) << "0.5 s at 0.1 s a frame completes in the fifth frame";
    EXPECT_EQ(atComplete, end) << "the end value is written before the completion callback";
    // Extra frames after the end show that the completion callback doesn't repeat.
    h.Step(3, kDt);
    EXPECT_EQ(completions, 1);

    // Default ease: out-quad of the elapsed fraction, one value per update.
    ASSERT_EQ(seen.size(), 5u);
    // The size check above aborts the test on a mismatch, which keeps the indexing in range. For k
    // = 1, p is 0.2 and x is 10 * 0.2 * 1.8 = 3.6; for k = 5 it reaches 10.
    for (int k = 1; k <= 5; ++k) {
        const float p = k / 5.f;
        EXPECT_NEAR(seen[k - 1], 10.f * p * (2.f - p), 1e-4f) << "update " << k;
    }
}

TEST_F(TweenTiming, RunsOnScaledTimeAndFreezesAtTimeScaleZero) {
    int completions = 0;
    tween::MoveX(target, 4.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });

    Time::timeScale = 0.5f;
    h.Step(4, kDt);  // 0.2 s of game time
    // Four frames of 0.1 s at half speed are 0.2 s, and the move covers 4 units a second, so x is
    // 0.8.
    EXPECT_NEAR(target->position().x, 0.8f, 1e-4f);

    Time::timeScale = 0.f;
    // Five seconds of unscaled time, far more than the tween's length, so any leak of real time
    // would finish it.
    h.Step(50, kDt);
    EXPECT_NEAR(target->position().x, 0.8f, 1e-4f) << "a time scale of 0 freezes the tween";
    EXPECT_EQ(completions, 0);

    Time::timeScale = 2.f;
    h.Step(3, kDt);  // 0.6 s more: 0.8 s
    EXPECT_NEAR(target->position().x, 3.2f, 1e-4f);
    // Another 0.2 s at double speed brings the total to exactly 1 s.
    h.Step(1, kDt);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(target->position().x, 4.f);
}

TEST_F(TweenTiming, UnscaledTweensIgnoreTheTimeScale) {
    // A tween on scaled time would never advance here, so reaching the end in two frames proves
    // that it counts unscaled time.
    Time::timeScale = 0.f;
    tween::ScaleY(target, 3.f, 0.2f).SetUpdateUnscaled();
    h.Step(2, kDt);
    EXPECT_FLOAT_EQ(target->localScale().y, 3.f);
}

TEST_F(TweenTiming, StartValueIsReadAtTheFirstUpdateAfterTheDelay) {
    int starts = 0;
    tween::MoveX(target, 10.f, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    target->SetPosition({4, 1, 2});  // moved after the tween was made, before its delay ends
    h.Step(2, kDt);
    EXPECT_EQ(target->position(), Vector3(4, 1, 2)) << "nothing is written during the delay";
    EXPECT_EQ(starts, 0);
    h.Step(1, kDt);  // 0.3 s: the delay ends, the start is read at x = 4
    EXPECT_EQ(starts, 1);
    // The third frame uses up the delay exactly and leaves no time for the move itself, so OnStart
    // fires while x is still 4.
    EXPECT_NEAR(target->position().x, 4.f, 1e-4f);
    h.Step(1, kDt);
    // One frame is half of the 0.2 s duration: 4 + 0.5 * 6 = 7. Had the start been read when the
    // tween was made, at x = 0, this would be 5.
    EXPECT_NEAR(target->position().x, 7.f, 1e-4f) << "half-way from the start read after the delay";
    EXPECT_FLOAT_EQ(target->position().y, 1.f) << "single-axis moves leave the other axes alone";
    h.Step(1, kDt);
    EXPECT_FLOAT_EQ(target->position().x, 10.f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTiming, TweensMadeInsideATweenCallbackStartNextFrame) {
    uint64_t secondFirstUpdate = 0;
    uint64_t secondDone = 0;
    uint64_t firstDone = 0;
    tween::MoveX(target, 1.f, 0.1f).OnComplete([&] {
        firstDone = Time::frameCount;
        tween::MoveY(target, 1.f, 0.1f)
            .OnUpdate([&] {
                // Zero stands for "not seen yet", so only the first update is recorded.
                if (!secondFirstUpdate) secondFirstUpdate = Time::frameCount;
            })
            .OnComplete([&] { secondDone = Time::frameCount; });
    });
    h.Step(3, kDt);
    ASSERT_NE(firstDone, 0u);
    // The second tween lasts exactly one frame, so its first update and its completion share the
    // frame after firstDone. Starting it within the running update would give firstDone itself.
    EXPECT_EQ(secondFirstUpdate, firstDone + 1);
    EXPECT_EQ(secondDone, firstDone + 1);
}

TEST_F(TweenTiming, NormalTweensRunAfterUpdateAndLateTweensAfterLateUpdate) {
    target->gameObject()->AddComponent<PhaseLogger>();
    tween::MoveX(target, 1.f, 1.f).OnUpdate([] { gLog.push_back("tween"); });
    tween::MoveY(target, 1.f, 1.f).SetLatePhase().OnUpdate([] { gLog.push_back("late tween"); });
    // The first frame is played and its log dropped, so the comparison covers two whole frames in
    // which the component and both tweens are already running.
    h.Step(1, kDt);
    gLog.clear();
    h.Step(2, kDt);
    const std::vector<std::string> frame = {"update", "tween", "late update", "late tween"};
    std::vector<std::string> expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(gLog, expected);
}

TEST_F(TweenTiming, ALateTweenMadeInLateUpdateStartsInThatFramesLatePhase) {
    struct Maker : Behaviour {
        ENGINE_COMPONENT(Maker)
    public:
        bool made = false;
        void OnLateUpdate() override {
            // Without this guard, each late update would start another tween and "done" could be
            // logged more than once.
            if (made) return;
            made = true;
            tween::MoveZ(transform(), 1.f, 0.1f).SetLatePhase().OnComplete([] { gLog.push_back("done"); });
        }
    };
    target->gameObject()->AddComponent<Maker>();
    // A single step has to cover OnLateUpdate, the creation of the tween and its only update,
    // since 0.1 s is one frame. This differs from a tween made inside a tween callback, which
    // waits for the next frame.
    h.Step(1, kDt);
    EXPECT_EQ(gLog, std::vector<std::string>{"done"});
    EXPECT_FLOAT_EQ(target->position().z, 1.f);
}

TEST_F(TweenTiming, TweensKeepRunningOnInactiveObjects) {
    // Deactivating the object doesn't end its tweens, unlike destroying it.
    target->gameObject()->SetActive(false);
    bool done = false;
    tween::LocalMove(target, {0, 2, 0}, 0.2f).OnComplete([&] { done = true; });
    h.Step(2, kDt);
    EXPECT_TRUE(done);
    EXPECT_EQ(target->localPosition(), Vector3(0, 2, 0));
}

TEST_F(TweenTiming, PausedTweensHoldAndResume) {
    Tween t = tween::MoveX(target, 1.f, 0.4f).SetEase(Ease::Linear);
    h.Step(1, kDt);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    h.Step(5, kDt);
    // One of four frames has played, giving 0.25. The five paused frames don't count, so exactly
    // three more are needed after Play.
    EXPECT_NEAR(target->position().x, 0.25f, 1e-4f);
    t.Play();
    h.Step(3, kDt);
    EXPECT_FLOAT_EQ(target->position().x, 1.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, BadArgumentsAreLoggedAndHarmless) {
    // A null target gives an empty handle and a log line, so a chain of calls on the result needs
    // no check.
    Tween none = tween::Move(nullptr, {1, 1, 1}, 1.f);
    EXPECT_FALSE(none.IsActive());
    none.SetEase(Ease::InQuad).OnComplete([] {}).Kill(true);  // every call on an empty handle is a no-op
    EXPECT_TRUE(h.LogContains("target transform is null"));

    bool done = false;
    tween::Scale(target, 2.f, -1.f).OnComplete([&] { done = true; });  // negative: ends at its first update
    h.Step(1, kDt);
    EXPECT_TRUE(done);
    EXPECT_EQ(target->localScale(), Vector3(2, 2, 2));

    // The 0 asks for no hops at all, which is reported and replaced by a single hop.
    tween::Jump(target, {0, 0, 0}, 1.f, 0, 0.1f);
    EXPECT_TRUE(h.LogContains("one hop is made"));
}

}  // namespace
