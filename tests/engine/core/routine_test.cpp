/*
 * Tests routines, coroutines that belong to a host behaviour: at which frame and phase each kind
 * of wait resumes, and what ends a routine and frees its frame. StartRoutine runs the first step
 * inside the call, and later steps run as the harness advances frames. Routines report through a
 * shared log, often with the frame number appended, and a guard object counts the frames that are
 * freed. Deactivating or destroying the host ends its routines, while merely disabling it does
 * not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

std::vector<std::string> gSteps;

class Host : public Behaviour {
    ENGINE_COMPONENT(Host)
public:
    // A plain member, so it is copied when the behaviour is instantiated. The copy then holds the
    // id of a routine that is not its own.
    RoutineHandle kept;
    Routine Waits(float seconds) {
        gSteps.push_back("before");
        co_await Wait(seconds);
        // The frame number lets a test check the exact frame of the resumption, not just that it
        // happened.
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
        // Ends this routine too, but only when the running step reaches its next wait. The line
        // after it still runs, and the one after the wait never does.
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

int gFreed = 0;
// Lives in a routine's frame: counts the frame as freed when the frame goes.
struct FrameGuard {
    ~FrameGuard() { ++gFreed; }
};

// Routines that report what they see when they resume.
class Probe : public Behaviour {
    ENGINE_COMPONENT(Probe)
public:
    // The awaitable is taken by value, so it lives in the routine's own frame and is still there
    // after the call that created the routine has returned.
    Routine Resumes(WaitAwaiter wait) {
        const uint64_t started = Time::frameCount;
        co_await std::move(wait);
        // Logs the phase and the number of frames waited: "physics+2" means resumed inside a
        // physics step, two frames after the start.
        gSteps.push_back(std::string(Time::inFixedTimeStep ? "physics+" : "frame+") +
                         std::to_string(Time::frameCount - started));
    }
    Routine Quick() { co_return; }
    Routine ParentOfQuick() {
        co_await Quick();
        gSteps.push_back("went on@" + std::to_string(Time::frameCount));
    }
    Routine Guarded() {
        // The loop below has no exit, so this guard is counted only when the engine discards the
        // frame from outside.
        FrameGuard guard;
        while (true) co_await NextFrame();
    }
    Routine GuardedOnce() {
        FrameGuard guard;
        co_await NextFrame();
    }
    Routine GuardedParent() {
        FrameGuard guard;
        co_await Guarded();
    }
    Routine StopsItsHostThenWaits() {
        gSteps.push_back("stops");
        // Covers the routine that is running as well. It is not cut off here but ends at its next
        // wait.
        StopAllRoutines();
        gSteps.push_back("runs to its wait");
        co_await NextFrame();
        gSteps.push_back("never");
    }
    bool startInDestroy = false;
    void OnDestroy() override {
        // Starts a nested pair on a host that is already being destroyed, the latest moment at
        // which a routine could be left behind.
        if (startInDestroy) StartRoutine(GuardedParent());
    }
    Routine StartsOn(Probe* other) {
        // Started through the other probe, so it belongs to that host although this routine made
        // the call.
        other->StartRoutine(other->Guarded());
        co_await NextFrame();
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
    // 29 frames of 1/60 s make about 0.483 s, just short of the wait.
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
    // Two seconds of frames pass, yet scaled time stands still. After the scale is restored the
    // full 0.1 s is still to come, which takes six frames.
    h.Step(120);
    EXPECT_EQ(gSteps.size(), 1u);
    Time::timeScale = 1;
    h.Step(6);
    EXPECT_EQ(gSteps.size(), 2u);
}

// The second wait is issued while the end-of-frame phase is running. Serving it in the same phase
// would log both lines in frame 1.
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
    // Two ticks follow while the host is disabled. The later deactivation must reach the routine
    // even though the behaviour is already off.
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
    // Confirms that the copy holds the very same id, without which the next call would prove
    // nothing.
    ASSERT_EQ(copy->kept.id, host->kept.id);
    // The id matches a running routine, but one of another host, so the call must leave it alone.
    // The two ticks below show that it did.
    copy->StopRoutine(copy->kept);
    h.Step(2);
    EXPECT_EQ(gSteps.size(), 2u);
    host->StopRoutine(host->kept);
    h.Step();
    EXPECT_EQ(gSteps.size(), 2u);
}

// NaN compares false with every time, so a plain check of the due time would never let the routine
// go on.
TEST_F(RoutineTest, AWaitOfNoNumberIsLoggedAndEndsNextFrame) {
    host->StartRoutine(host->Waits(std::nanf("")));
    h.Step();
    EXPECT_EQ(gSteps.back(), "after@1");
    EXPECT_TRUE(h.LogContains("Wait"));
}

TEST_F(RoutineTest, AwaitablesResumeAtTheirPoint) {
    struct Case {
        const char* name;
        std::function<WaitAwaiter()> make;
        float timeScale;
        std::vector<std::string> expected;  // within ten frames of 1/60 s
    };
    const std::vector<Case> cases = {
        {"realtime ignores a zero scale", [] { return WaitRealtime(0.1f); }, 0.f, {"frame+6"}},
        {"scaled wait stops at zero scale", [] { return Wait(0.01f); }, 0.f, {}},
        {"condition, from the next frame on",
         [] {
             const uint64_t from = Time::frameCount;
             return WaitUntil([from] { return Time::frameCount >= from + 3; });
         },
         1.f,
         {"frame+3"}},
        {"condition true at once waits a frame",
         [] { return WaitUntil([] { return true; }); },
         1.f,
         {"frame+1"}},
        {"while, the other way round", [] { return WaitWhile([] { return false; }); }, 1.f, {"frame+1"}},
        {"physics step", [] { return NextPhysicsStep(); }, 1.f, {"physics+2"}},
        {"physics step at zero scale", [] { return NextPhysicsStep(); }, 0.f, {}},
    };
    auto* probe = host->gameObject()->AddComponent<Probe>();
    // Brings the physics clock to a known point. One frame of 1/60 s is then too short for a
    // physics step and two are enough, which gives the expected "physics+2".
    h.Step(1, 0.04f);  // an empty physics accumulator: the first step comes two frames of 1/60 s on
    for (const Case& c : cases) {
        gSteps.clear();
        Time::timeScale = c.timeScale;
        auto handle = probe->StartRoutine(probe->Resumes(c.make()));
        // Even a condition that is already true suspends first, so nothing may be logged inside
        // the start.
        EXPECT_TRUE(gSteps.empty()) << c.name;
        h.Step(10);
        EXPECT_EQ(gSteps, c.expected) << c.name;
        // The cases that expect nothing leave their routine waiting. It is stopped before the
        // scale returns to 1, or it would go on into the next case.
        probe->StopRoutine(handle);
        Time::timeScale = 1;
        h.Step(1, 0.04f);
    }
}

// No frame is stepped here: the child returns without waiting, so the whole chain finishes inside
// StartRoutine, still in frame 0.
TEST_F(RoutineTest, AChildThatEndsInItsFirstStepLetsTheParentGoOnInTheSameStep) {
    auto* probe = host->gameObject()->AddComponent<Probe>();
    probe->StartRoutine(probe->ParentOfQuick());
    EXPECT_EQ(gSteps, (std::vector<std::string>{"went on@0"}));
    EXPECT_EQ(Routines::Get().count(), 0u);
}

TEST_F(RoutineTest, EveryWayARoutineEndsFreesItsFrame) {
    struct Case {
        const char* name;
        bool nested;
        std::function<void(Probe*, RoutineHandle)> end;
        int freed;
    };
    const std::vector<Case> cases = {
        {"stopped by its handle", false, [](Probe* p, RoutineHandle r) { p->StopRoutine(r); }, 1},
        {"stopped with all of its host's", false, [](Probe* p, RoutineHandle) { p->StopAllRoutines(); }, 1},
        {"host deactivated", false, [](Probe* p, RoutineHandle) { p->gameObject()->SetActive(false); }, 1},
        {"host behaviour destroyed", false, [](Probe* p, RoutineHandle) { Destroy(p); }, 1},
        {"host object destroyed", false, [](Probe* p, RoutineHandle) { Destroy(p->gameObject()); }, 1},
        {"parent stopped while its child waits", true, [](Probe* p, RoutineHandle r) { p->StopRoutine(r); },
         2},
        {"host disabled: still running", false, [](Probe* p, RoutineHandle) { p->SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        auto* probe = GameObject::Create(c.name)->AddComponent<Probe>();
        gFreed = 0;
        auto handle = probe->StartRoutine(c.nested ? probe->GuardedParent() : probe->Guarded());
        // Moves the routine past its first wait, so each case ends one that has already been
        // resumed.
        h.Step();
        c.end(probe, handle);
        // Destruction takes effect only at the end of a frame, so the counts are read after one
        // more.
        h.Step();
        EXPECT_EQ(gFreed, c.freed) << c.name;
        EXPECT_EQ(Routines::Get().count(), c.freed ? 0u : 1u) << c.name;
        // The disabled host's routine is still running and would spoil the next count. The guard
        // it frees does not matter, as the counter is reset for each case.
        Routines::Get().Clear();
    }
    gFreed = 0;
    auto* probe = GameObject::Create("finishes")->AddComponent<Probe>();
    probe->StartRoutine(probe->GuardedOnce());
    h.Step();
    EXPECT_EQ(gFreed, 1) << "a finished routine";

    gFreed = 0;
    auto* late = GameObject::Create("starts while it is destroyed")->AddComponent<Probe>();
    late->startInDestroy = true;
    Destroy(late->gameObject());
    h.Step(2);
    // Two frames, because the parent and the child it waits for each hold a guard.
    EXPECT_EQ(gFreed, 2) << "a parent whose child ended with their dead host";
    EXPECT_EQ(Routines::Get().count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItsHostAndStartOthersOnAnotherHost) {
    auto* probe = host->gameObject()->AddComponent<Probe>();
    auto handle = probe->StartRoutine(probe->StopsItsHostThenWaits());
    h.Step(2);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"stops", "runs to its wait"}));
    EXPECT_FALSE(Routines::Get().IsRunning(handle));

    auto* other = GameObject::Create("other")->AddComponent<Probe>();
    gFreed = 0;
    probe->StartRoutine(probe->StartsOn(other));
    // One on each host: the starter waiting for its next frame, and the guarded routine it
    // started.
    EXPECT_EQ(Routines::Get().count(), 2u);
    probe->gameObject()->SetActive(false);
    h.Step(2);
    EXPECT_EQ(Routines::Get().count(), 1u) << "the routine started on the other host is the other's";
    // The starter holds no guard, so zero shows that the other host's routine was not freed.
    EXPECT_EQ(gFreed, 0);
    other->gameObject()->SetActive(false);
    // Read without a Step in between: outside a running step, deactivation frees the frame at
    // once.
    EXPECT_EQ(gFreed, 1);
}

}  // namespace
