/*
 * Checks the game clock, the fixed physics steps, seeded random numbers and the filter on opened
 * addresses. Small behaviours placed in a harness scene record what each fixed update sees, and
 * the tests step frames and compare those records with the static Time values. Clock settings are
 * changed partway through a test, so later expectations build on the time already run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

class StepCounter : public Behaviour {
    ENGINE_COMPONENT(StepCounter)
public:
    int steps = 0;
    float lastDelta = 0;
    void OnFixedUpdate() override {
        ++steps;
        lastDelta = Time::deltaTime;
    }
};

TEST(Time, PhysicsStepsFollowScaledTimeAndReadTheStepLengthEachStep) {
    test::Harness h;
    StepCounter* c = nullptr;
    h.LoadScene([&] { c = GameObject::Create("c")->AddComponent<StepCounter>(); });
    h.Step(60);
    // Sixty frames advance the clock by one second, which holds 50 steps of 0.02.
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->lastDelta, 0.02f);
    EXPECT_NEAR(Time::time, 1.f, 1e-4f);

    c->steps = 0;
    Time::timeScale = 0.5f;
    h.Step(60);
    // At half scale the same 60 frames give 0.5 s of game time, so 25 steps, while unscaled time
    // still gains a full second.
    EXPECT_EQ(c->steps, 25);
    EXPECT_NEAR(Time::unscaledTime, 2.f, 1e-4f);

    c->steps = 0;
    Time::timeScale = 1;
    Time::fixedDeltaTime = 0.01f;
    h.Step(60);
    // One second holds 100 steps of 0.01; the margin of one allows for a remainder that falls on
    // either side of a frame's end.
    EXPECT_NEAR(c->steps, 100, 1);

    c->steps = 0;
    Time::timeScale = 0;
    h.Step(60);
    EXPECT_EQ(c->steps, 0);
    Time::fixedDeltaTime = 0;  // a zero step must not spin forever
    Time::timeScale = 1;
    h.Step(2);
    EXPECT_EQ(c->steps, 0);
}

class StepClock : public Behaviour {
    ENGINE_COMPONENT(StepClock)
public:
    std::vector<double> times;
    void OnFixedUpdate() override {
        EXPECT_EQ(Time::time, Time::fixedTime) << "physics callbacks see physics time";
        times.push_back(Time::timeAsDouble);
    }
};

TEST(Time, PhysicsStepsSeeTheirOwnTimeAndCatchUpAfterALongFrame) {
    test::Harness h;
    StepClock* c = nullptr;
    h.LoadScene([&] { c = GameObject::Create("c")->AddComponent<StepClock>(); });
    // A frame of 0.061 s holds three whole steps, ending at 0.02, 0.04 and 0.06, and leaves 0.001
    // over.
    h.Step(1, 0.061f);
    ASSERT_EQ(c->times.size(), 3u);
    EXPECT_NEAR(c->times[0], 0.02, 1e-6);
    EXPECT_NEAR(c->times[2], 0.06, 1e-6);
    EXPECT_NEAR(Time::timeAsDouble, 0.061, 1e-6) << "frame time again after the steps";

    // A capped frame at a small step runs every step it holds, so physics time keeps up with game time.
    c->times.clear();
    Time::fixedDeltaTime = 0.01f;
    h.Step(1, 1.f);
    // The 1 s frame is cut to a third of a second, and 0.3333 plus the 0.001 left over holds 33
    // steps of 0.01.
    EXPECT_EQ(c->times.size(), 33u);
    EXPECT_NEAR(Time::fixedTimeAsDouble, Time::timeAsDouble, 0.01);
}

TEST(Time, FramesOfNoLengthOrNoNumberAdvanceNothing) {
    test::Harness h;
    h.LoadScene([] {});
    h.Step(1, 0.1f);
    // NaN compares false with everything, so it is tried apart from the negative and zero lengths.
    for (float bad : {std::nanf(""), -1.f, 0.f}) {
        h.Step(1, bad);
        EXPECT_NEAR(Time::time, 0.1f, 1e-6f) << bad;
        EXPECT_NEAR(Time::unscaledTime, 0.1f, 1e-6f) << bad;
    }
}

TEST(Time, LongFramesAreCappedAtAThirdOfASecond) {
    test::Harness h;
    h.LoadScene([] {});
    h.Step(1, 5.f);
    EXPECT_NEAR(Time::deltaTime, 1.f / 3.f, 1e-5f);
    Time::maximumDeltaTime = 1.f;
    Engine::Reset();
    EXPECT_NEAR(Time::maximumDeltaTime, 1.f / 3.f, 1e-6f) << "a reset restores the cap";
}

TEST(Random, RangesAndSeedsReplay) {
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        first.push_back(v);
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its start";
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Random::Range(0, 3), first[i]);
        // This draw is made and dropped to repeat the first pass call for call, as the replay
        // depends on the same order of draws.
        Random::Range(1.f, 2.f);
    }
}

TEST(Application, OpensOnlyHttpAddresses) {
    Debug::SetEchoToStderr(false);
    std::string opened;
    Application::urlOpener = [&](const std::string& u) { opened = u; };
    EXPECT_TRUE(Application::OpenURL("https://example.org/page"));
    EXPECT_EQ(opened, "https://example.org/page");
    // The last entry starts with "http" but has another scheme, so matching those four letters
    // alone would not pass.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://x", "httpx://y"}) {
        opened.clear();
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
        EXPECT_TRUE(opened.empty()) << bad;
    }
    // The lambda holds a reference to the local string, so it must be removed before the test
    // returns.
    Application::urlOpener = nullptr;
}

}  // namespace
