#include <gtest/gtest.h>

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
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->lastDelta, 0.02f);
    EXPECT_NEAR(Time::time, 1.f, 1e-4f);

    c->steps = 0;
    Time::timeScale = 0.5f;
    h.Step(60);
    EXPECT_EQ(c->steps, 25);
    EXPECT_NEAR(Time::unscaledTime, 2.f, 1e-4f);

    c->steps = 0;
    Time::timeScale = 1;
    Time::fixedDeltaTime = 0.01f;
    h.Step(60);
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

TEST(Time, LongFramesAreCappedAtAThirdOfASecond) {
    test::Harness h;
    h.LoadScene([] {});
    h.Step(1, 5.f);
    EXPECT_NEAR(Time::deltaTime, 1.f / 3.f, 1e-5f);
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
        Random::Range(1.f, 2.f);
    }
}

TEST(Application, OpensOnlyHttpAddresses) {
    Debug::SetEchoToStderr(false);
    std::string opened;
    Application::urlOpener = [&](const std::string& u) { opened = u; };
    EXPECT_TRUE(Application::OpenURL("https://example.org/page"));
    EXPECT_EQ(opened, "https://example.org/page");
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://x", "httpx://y"}) {
        opened.clear();
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
        EXPECT_TRUE(opened.empty()) << bad;
    }
    Application::urlOpener = nullptr;
}

}  // namespace
