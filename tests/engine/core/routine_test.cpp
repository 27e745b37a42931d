#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

std::vector<std::string> gSteps;

class Host : public Behaviour {
    ENGINE_COMPONENT(Host)
public:
    RoutineHandle kept;
    Routine Waits(float seconds) {
        gSteps.push_back("before");
        co_await Wait(seconds);
        gSteps.push_back("after@" + std::to_string(Time::frameCount));
    }
    Routine EndOfFrameTwice() {
        co_await EndOfFrame();
        gSteps.push_back("eof1@" + std::to_string(Time::frameCount));
        co_await EndOfFrame();
        gSteps.push_back("eof2@" + std::to_string(Time::frameCount));
    }
    Routine Child() {
        co_await NextFrame();
        gSteps.push_back("child done@" + std::to_string(Time::frameCount));
    }
    Routine Parent() {
        co_await Child();
        gSteps.push_back("parent resumed@" + std::to_string(Time::frameCount));
    }
    Routine DeactivatesItself() {
        co_await NextFrame();
        gameObject()->SetActive(false);
        gSteps.push_back("rest of step runs");
        co_await NextFrame();
        gSteps.push_back("never");
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame();
            gSteps.push_back("tick");
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSteps.clear();
        h.LoadScene([this] { host = GameObject::Create("host")->AddComponent<Host>(); });
    }
    test::Harness h;
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitResumesOnFirstFrameAtDueTime) {
    host->StartRoutine(host->Waits(0.5f));
    EXPECT_EQ(gSteps, (std::vector<std::string>{"before"}));
    h.Step(29);
    EXPECT_EQ(gSteps.size(), 1u);
    h.Step(1);  // 30 frames of 1/60 s reach 0.5 s
    EXPECT_EQ(gSteps.back(), "after@30");
}

TEST_F(RoutineTest, ZeroWaitResumesNextFrame) {
    host->StartRoutine(host->Waits(0.f));
    EXPECT_EQ(gSteps.size(), 1u);
    h.Step();
    EXPECT_EQ(gSteps.back(), "after@1");
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZero) {
    Time::timeScale = 0;
    host->StartRoutine(host->Waits(0.1f));
    h.Step(120);
    EXPECT_EQ(gSteps.size(), 1u);
    Time::timeScale = 1;
    h.Step(6);
    EXPECT_EQ(gSteps.size(), 2u);
}

TEST_F(RoutineTest, EndOfFrameIssuedDuringThatPhaseWaitsForTheNextFrame) {
    host->StartRoutine(host->EndOfFrameTwice());
    h.Step();
    EXPECT_EQ(gSteps, (std::vector<std::string>{"eof1@1"}));
    h.Step();
    EXPECT_EQ(gSteps, (std::vector<std::string>{"eof1@1", "eof2@2"}));
}

TEST_F(RoutineTest, ParentResumesInTheFrameItsChildEnds) {
    host->StartRoutine(host->Parent());
    h.Step();
    EXPECT_EQ(gSteps, (std::vector<std::string>{"child done@1", "parent resumed@1"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAfterTheRunningStepButDisablingDoesNot) {
    host->StartRoutine(host->DeactivatesItself());
    h.Step(3);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"rest of step runs"}));
    EXPECT_EQ(Routines::Get().count(), 0u);

    gSteps.clear();
    host->gameObject()->SetActive(true);
    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    h.Step(2);
    EXPECT_EQ(gSteps.size(), 2u) << "a disabled behaviour keeps its routines";
    host->gameObject()->SetActive(false);
    h.Step(2);
    EXPECT_EQ(gSteps.size(), 2u) << "deactivation ends them, also on a disabled behaviour";
    EXPECT_EQ(Routines::Get().count(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndDestroyOfHostEndRoutines) {
    auto handle = host->StartRoutine(host->Forever());
    h.Step();
    host->StopRoutine(handle);
    h.Step(3);
    EXPECT_EQ(gSteps.size(), 1u);
    EXPECT_FALSE(Routines::Get().IsRunning(handle));

    host->StartRoutine(host->Forever());
    Destroy(host->gameObject());
    h.Step(3);
    EXPECT_EQ(Routines::Get().count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAWarning) {
    host->gameObject()->SetActive(false);
    auto handle = host->StartRoutine(host->Forever());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(h.LogContains("is inactive"));
}

TEST_F(RoutineTest, AHandleCopiedWithItsBehaviourStopsNothingOfTheOriginal) {
    host->kept = host->StartRoutine(host->Forever());
    Host* copy = Instantiate(host);
    ASSERT_EQ(copy->kept.id, host->kept.id);
    copy->StopRoutine(copy->kept);
    h.Step(2);
    EXPECT_EQ(gSteps.size(), 2u);
    host->StopRoutine(host->kept);
    h.Step();
    EXPECT_EQ(gSteps.size(), 2u);
}

TEST_F(RoutineTest, AWaitOfNoNumberIsLoggedAndEndsNextFrame) {
    host->StartRoutine(host->Waits(std::nanf("")));
    h.Step();
    EXPECT_EQ(gSteps.back(), "after@1");
    EXPECT_TRUE(h.LogContains("Wait"));
}

}  // namespace
