/*
 * Drives an animator through small hand-built state graphs and checks the state it reaches, the
 * bone poses, the events it sends and the root motion. Most tests build a controller from clips,
 * spawn it in a fresh scene, set parameters and step the harness by fixed times. Events travel
 * from a clip to a receiver component, which writes them as text into a global list, and a second
 * component records the current part of the frame, so that a mistimed event shows up in that list.
 * Both globals are cleared before each test. The later tests build their own scenes, where named
 * bones or a certain starting rotation are needed.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/root_motion_receiver.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Which part of the frame we are in, as seen by the event receiver.
std::string gPhase;
// Events in the order they arrived, as "name:argument". Tests compare the whole list, so a
// missing, repeated or misordered event fails.
std::vector<std::string> gReceived;

// Turns an event into comparable text. A float is cut to four characters, so 2.5 becomes
// "2.500000" and then "2.50"; an argument that holds none of the three types leaves the bare name.
std::string Describe(const std::string& name, const MessageArg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return name + ":" + std::to_string(*i);
    if (auto* f = std::get_if<float>(&arg)) return name + ":" + std::to_string(*f).substr(0, 4);
    if (auto* s = std::get_if<std::string>(&arg)) return name + ":" + *s;
    return name;
}

// Marks the frame's progress. Animation events have to arrive while the phase reads "after
// update", that is, after OnUpdate has run and before OnLateUpdate does.
class PhaseMarker : public Behaviour {
    ENGINE_COMPONENT(PhaseMarker)
public:
    void OnUpdate() override { gPhase = "after update"; }
    void OnLateUpdate() override { gPhase = "after late update"; }
};

// Receives animation events by name, as game components do.
class EventReceiver : public Behaviour {
    ENGINE_COMPONENT(EventReceiver)
public:
    // Handlers are bound by the same strings the clips use for their events. Entered takes no
    // argument, which shows that a handler may leave it out.
    EventReceiver() {
        OnMessage("A", &EventReceiver::A);
        OnMessage("B", &EventReceiver::B);
        OnMessage("C", &EventReceiver::C);
        OnMessage("Entered", &EventReceiver::Entered);
    }
    void A(const MessageArg& arg) { Record("A", arg); }
    void B(const MessageArg& arg) { Record("B", arg); }
    void C(const MessageArg& arg) { Record("C", arg); }
    void Entered() { Record("Entered", {}); }

private:
    // A wrong phase adds an extra entry instead of asserting here, so each test that compares or
    // counts the list also checks the timing.
    void Record(const std::string& name, const MessageArg& arg) {
        gReceived.push_back(Describe(name, arg));
        if (gPhase != "after update") gReceived.push_back("wrong phase: " + gPhase);
    }
};

AnimationClipPtr Clip(const std::string& name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

class AnimatorTest : public ::testing::Test {
protected:
    // The two globals outlive the fixture, so entries from an earlier test would otherwise count
    // in this one.
    void SetUp() override {
        gPhase.clear();
        gReceived.clear();
    }

    // An object with an animator playing controller, a phase marker and an event receiver.
    Animator* Spawn(const AnimatorControllerPtr& controller) {
        // Filled in by the scene callback. The pointer belongs to the scene's object, so it must
        // not be used after the next LoadScene.
        Animator* result = nullptr;
        h.LoadScene([&] {
            auto* go = GameObject::Create("robot");
            go->AddComponent<PhaseMarker>();
            go->AddComponent<EventReceiver>();
            result = go->AddComponent<Animator>();
            result->SetController(controller);
        });
        return result;
    }

    test::Harness h;
};

TEST_F(AnimatorTest, ClipEventsReachComponentsByNameWithArgumentsInTheAnimationPhase) {
    auto loopClip = Clip("loop", 1, true);
    // The normalized 0.5 is a fraction of the clip's length; with a 1 s clip it falls at 0.5 s,
    // between A and C.
    loopClip->AddEvent(0.2f, "A", 1)
        .AddEventNormalized(0.5f, "B", 2.5f)
        .AddEvent(0.8f, "C", std::string("x"));
    auto controller = std::make_shared<AnimatorController>("events");
    controller->AddState("Loop", loopClip);
    Animator* anim = Spawn(controller);

    h.Step(1, 0.1f);  // t = 0.1: nothing yet
    EXPECT_TRUE(gReceived.empty());
    h.Step(1, 0.15f);  // t = 0.25
    EXPECT_EQ(gReceived, (std::vector<std::string>{"A:1"}));

    // One long frame skips over two and a half loops: every event fires once per pass, in time order.
    gReceived.clear();
    // At speed 10 a 0.25 s frame covers 2.5 s of clip, from 0.25 to 2.75. That passes B at 0.5, C
    // at 0.8, A at 1.2, B at 1.5, C at 1.8, A at 2.2 and B at 2.5; the next C, at 2.8, is still
    // ahead.
    anim->speed = 10;
    h.Step(1, 0.25f);  // t = 0.25 .. 2.75
    EXPECT_EQ(gReceived,
              (std::vector<std::string>{"B:2.50", "C:x", "A:1", "B:2.50", "C:x", "A:1", "B:2.50"}));
}

TEST_F(AnimatorTest, EventAtTimeZeroFiresOnEveryEntryIntoTheState) {
    auto idle = Clip("idle", 1, true);
    auto shot = Clip("shot", 0.5f, false);
    // Time zero is the edge case: the clip starts on this event and does not move past it, so it
    // has to fire on entry itself.
    shot->AddEvent(0, "Entered");
    auto controller = std::make_shared<AnimatorController>("entry");
    controller->AddTrigger("Shoot");
    controller->AddState("Idle", idle);
    controller->AddState("Shot", shot);
    controller->AddTransition("Idle", "Shot").If("Shoot").Duration(0);
    // Exit time 1 means one full pass of the clip, so Shot lasts 0.5 s and then cuts back to Idle
    // without any parameter.
    controller->AddTransition("Shot", "Idle").ExitTime(1).Duration(0);
    Animator* anim = Spawn(controller);

    for (int shotNumber = 0; shotNumber < 3; ++shotNumber) {
        anim->SetTrigger("Shoot");
        // One second is twice the length of the shot, so the animator is back in Idle before the
        // next trigger is set.
        h.StepSeconds(1);
    }
    EXPECT_EQ(gReceived, (std::vector<std::string>{"Entered", "Entered", "Entered"}));
}

// Sets triggers in OnUpdate, the way fire control does.
class TriggerScript : public Behaviour {
    ENGINE_COMPONENT(TriggerScript)
public:
    std::vector<std::string> calls;  // "reset" / "set", run in the first update only
    Ref<Animator> animator;
    // Runs the calls in their listed order, then clears the list so that later frames can't set
    // the trigger again and add shots.
    void OnUpdate() override {
        for (const auto& c : calls) {
            // Reset goes by hash and set goes by name; both have to reach the same parameter for
            // the "set, reset" case to end with no shot.
            if (c == "reset") animator->ResetTrigger(Animator::StringToHash("Shoot"));
            if (c == "set") animator->SetTrigger("Shoot");
        }
        calls.clear();
    }
};

TEST_F(AnimatorTest, TriggerSetAfterResetInOneFrameStaysSetAndIsConsumedOnce) {
    struct Case {
        std::vector<std::string> calls;
        int expectedShots;
    };
    // The last call in the frame decides. Two sets still give one shot, because a trigger is a
    // flag and not a count.
    const Case cases[] = {
        {{"reset", "set"}, 1},
        {{"set", "reset"}, 0},
        {{"set", "set"}, 1},
    };
    for (const auto& c : cases) {
        gReceived.clear();
        auto idle = Clip("idle", 1, true);
        auto shot = Clip("shot", 0.3f, false);
        shot->AddEvent(0, "Entered");
        auto controller = std::make_shared<AnimatorController>("shots");
        controller->AddTrigger("Shoot");
        controller->AddState("Idle", idle);
        controller->AddState("Shot", shot);
        controller->AddTransition("Idle", "Shot").If("Shoot").Duration(0.05f);
        controller->AddTransition("Shot", "Idle").ExitTime(1).Duration(0.05f);
        Animator* anim = Spawn(controller);
        // The script joins after Spawn, so its calls run in the update of the step below, ahead of
        // the animation phase of that same frame.
        auto* script = anim->gameObject()->AddComponent<TriggerScript>();
        script->animator = anim;
        script->calls = c.calls;

        h.Step(1);
        // When the last call was a set, the flag is down because the transition used it; in the
        // "set, reset" case it is down already.
        EXPECT_FALSE(anim->GetBool("Shoot")) << "a taken transition consumes its trigger";
        // Two seconds leave ample room for the 0.3 s shot and both 0.05 s blends. A trigger that
        // had survived would start a second shot and be counted below.
        h.StepSeconds(2);
        EXPECT_EQ(static_cast<int>(gReceived.size()), c.expectedShots) << c.calls[0] << "," << c.calls[1];
        EXPECT_TRUE(anim->IsInState("Idle"));
    }
}

// Builds the Idle, Run and Sprint graph that several tests share. Sprint is reached through Run,
// since no transition leads there straight from Idle, and Idle has no bone curves, so bones return
// to their rest pose in it.
AnimatorControllerPtr RunController(const std::string& name) {
    auto idle = Clip("idle", 1, true);
    auto run = Clip("run", 0.6f, true);
    // The run swings the left leg forward and back.
    run->Bone("LeftLeg")
        .Euler(0, {0, 0, 0})
        .Euler(0.15f, {40, 0, 0})
        .Euler(0.45f, {-40, 0, 0})
        .Euler(0.6f, {0, 0, 0});
    auto sprint = Clip("sprint", 0.4f, true);
    // Two equal keys hold the leg at 60 degrees for the whole clip, so tests can compare it
    // without knowing the clip's time.
    sprint->Bone("LeftLeg").Euler(0, {60, 0, 0}).Euler(0.4f, {60, 0, 0});
    auto c = std::make_shared<AnimatorController>(name);
    c->AddBool("Run");
    c->AddFloat("Speed", 0);
    c->AddState("Idle", idle);
    c->AddState("Run", run);
    c->AddState("Sprint", sprint);
    c->AddTransition("Idle", "Run").If("Run").Duration(0.1f);
    c->AddTransition("Run", "Idle").IfNot("Run").Duration(0.1f);
    c->AddTransition("Run", "Sprint").Greater("Speed", 0.5f).Duration(0.2f);
    c->AddTransition("Sprint", "Run").Less("Speed", 0.5f).Duration(0.2f);
    // Gives Sprint a way out when Run goes false, as its own transition looks only at Speed. With
    // Run false and Speed 0.9, both this and the Run to Sprint rule can apply, and the animator
    // must still settle in Idle.
    c->AddAnyStateTransition("Idle").IfNot("Run").Duration(0);
    return c;
}

TEST_F(AnimatorTest, BoolAndFloatConditionsPickTheStateAndClipsPoseNamedBones) {
    Animator* anim = nullptr;
    Ref<Transform> leg;
    h.LoadScene([&] {
        auto* go = GameObject::Create("robot");
        auto* hips = GameObject::Create("Hips", go->transform());
        leg = GameObject::Create("LeftLeg", hips->transform())->transform();
        // A rest rotation other than identity tells a leg put back to rest from one that was
        // merely zeroed.
        leg->SetLocalEulerAngles({0, 0, 5});  // the rest pose the idle state returns to
        anim = go->AddComponent<Animator>();
        anim->SetController(RunController("robot"));
    });
    const Quaternion rest = leg->localRotation();

    struct Case {
        bool run;
        float speed;
        const char* state;
    };
    // The cases run in sequence on one animator, so each starts from the state the one before
    // left: Idle to Run, on to Sprint, back to Run, then Idle.
    const Case cases[] = {
        {true, 0, "Run"}, {true, 0.9f, "Sprint"}, {true, 0.2f, "Run"}, {false, 0.9f, "Idle"}};
    for (const auto& c : cases) {
        anim->SetBool("Run", c.run);
        anim->SetFloat(Animator::StringToHash("Speed"), c.speed);
        // Half a second is longer than the longest blend of 0.2 s, so no transition may still be
        // running when the state is checked.
        h.StepSeconds(0.5f);
        EXPECT_TRUE(anim->IsInState(c.state)) << c.state << " wanted, in " << anim->GetCurrentStateName();
        EXPECT_FALSE(anim->IsInTransition());
    }

    // Idle drives nothing: the leg is back at rest. Sprint holds it 60 degrees forward.
    EXPECT_LT(Quaternion::Angle(leg->localRotation(), rest), 0.01f);
    anim->SetBool("Run", true);
    anim->SetFloat("Speed", 1);
    h.StepSeconds(1);
    ASSERT_TRUE(anim->IsInState("Sprint"));
    EXPECT_LT(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(60, 0, 0)), 0.01f);

    // Halfway through the 0.2 s blend back to run, the leg is between the two poses.
    anim->SetFloat("Speed", 0);
    // Two steps of 0.05 s make 0.1 s, half of the blend; the check between them proves that the
    // blend has really begun.
    h.Step(1, 0.05f);
    ASSERT_TRUE(anim->IsInTransition());
    h.Step(1, 0.05f);
    const float fromSprint = Quaternion::Angle(leg->localRotation(), Quaternion::Euler(60, 0, 0));
    // The limits are loose because the run clip keeps swinging during the blend. They only rule
    // out a leg that never left the sprint pose or one that is almost a full 60 degrees away.
    EXPECT_GT(fromSprint, 1.f);
    EXPECT_LT(fromSprint, 59.f);
}

// The two controllers have equal states and parameters, so a reset can only come from the
// controller being another object, not from different content.
TEST_F(AnimatorTest, SwappingControllersResetsStateButTheSameControllerDoesNot) {
    auto first = RunController("first");
    auto second = RunController("second");
    Animator* anim = Spawn(first);
    anim->SetBool("Run", true);
    anim->SetFloat("Speed", 0.9f);
    h.StepSeconds(1);
    ASSERT_TRUE(anim->IsInState("Sprint"));

    // Setting the controller that is already playing has to keep the state, the parameters and the
    // clip time.
    anim->SetController(first);
    EXPECT_TRUE(anim->IsInState("Sprint"));
    EXPECT_TRUE(anim->GetBool("Run"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.9f);
    EXPECT_GT(anim->GetCurrentStateNormalizedTime(), 0.f);

    // The new controller starts over at once, with no step in between: first state, default
    // parameters and clip time zero.
    anim->SetController(second);
    EXPECT_EQ(anim->runtimeAnimatorController(), second);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->GetBool("Run"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.f);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateNormalizedTime(), 0.f);
}

TEST_F(AnimatorTest, UnknownParametersAndBadControllerDataAreLoggedNotFatal) {
    auto c = std::make_shared<AnimatorController>("broken");
    c->AddBool("Run");
    c->AddState("Idle", Clip("idle", 0, true));  // zero length plays as 1 s
    c->AddState("Run", Clip("run", 1, true));
    // No state called "Missing" is added. Run is set to true below, so the condition holds and
    // only the lacking target keeps the animator in Idle.
    c->AddTransition("Idle", "Missing").If("Run");
    c->AddTransition("Idle", "Run").Greater("Run", 1);  // a bool tested as a number
    Animator* anim = Spawn(c);
    anim->SetBool("Run", true);
    anim->SetFloat("Nope", 1);
    // Run exists but is a bool, so this is the wrong type call, while "Nope" above is not a
    // parameter at all. Each has its own log message.
    anim->SetInteger("Run", 3);
    h.StepSeconds(0.5f);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_TRUE(h.LogContains("'Missing'"));
    EXPECT_TRUE(h.LogContains("tests 'Run'"));
    EXPECT_TRUE(h.LogContains("no parameter 'Nope'"));
    EXPECT_TRUE(h.LogContains("wrong type"));
    EXPECT_TRUE(h.LogContains("playing it as 1 s"));
}

// Takes the root motion in place of the transform. It only adds up the deltas and moves nothing,
// so the object's position shows whether the animator still moved it as well.
class BodyMover : public Behaviour, public RootMotionReceiver {
    ENGINE_COMPONENT(BodyMover)
public:
    Vector3 received{0, 0, 0};
    void OnAnimatorMove(const Vector3& delta, const Quaternion&) override { received += delta; }
};

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhileApplied) {
    auto walk = Clip("walk", 1, true);
    walk->rootMotionVelocity = Vector3(0, 0, 2);  // 2 m/s forward in the animator's axes
    auto c = std::make_shared<AnimatorController>("walker");
    c->AddState("Walk", walk);

    struct Case {
        bool applied;
        bool receiver;
        Vector3 expectedPosition;
        Vector3 expectedReceived;
    };
    // With a yaw of 90 the clip's local +z becomes world +x, so 2 m/s for 1 s gives (2, 0, 0). The
    // receiver gets the same vector, which means its deltas are already in world axes.
    const Case cases[] = {
        {true, false, {2, 0, 0}, {0, 0, 0}},   // facing +x (yaw 90)
        {false, false, {0, 0, 0}, {0, 0, 0}},  // switched off: stays put
        {true, true, {0, 0, 0}, {2, 0, 0}},    // a receiver takes the motion instead
    };
    for (const auto& k : cases) {
        Animator* anim = nullptr;
        BodyMover* mover = nullptr;
        h.LoadScene([&] {
            auto* go = GameObject::Create("robot");
            go->transform()->SetEulerAngles({0, 90, 0});
            if (k.receiver) mover = go->AddComponent<BodyMover>();
            anim = go->AddComponent<Animator>();
            anim->applyRootMotion = k.applied;
            anim->SetController(c);
        });
        h.StepSeconds(1);
        const Vector3 p = anim->transform()->position();
        // The motion is summed over many frames, so a small rounding error is allowed.
        EXPECT_NEAR(p.x, k.expectedPosition.x, 1e-3f);
        EXPECT_NEAR(p.z, k.expectedPosition.z, 1e-3f);
        if (mover) {
            EXPECT_NEAR(mover->received.x, k.expectedReceived.x, 1e-3f);
        }
    }

    // Time scale 0 freezes the clip and its motion.
    Animator* anim = Spawn(c);
    Time::timeScale = 0;
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateNormalizedTime(), 0.f);
    EXPECT_EQ(anim->transform()->position(), Vector3::zero());
    // The time scale is static and would stay at 0 for code that runs later, so it is put back.
    Time::timeScale = 1;
}

TEST_F(AnimatorTest, StringToHashIsAConstantExpression) {
    constexpr int run = Animator::StringToHash("Run");
    static_assert(run == Animator::StringToHash("Run"));
    static_assert(Animator::StringToHash("Run") != Animator::StringToHash("run"));
    Animator* anim = Spawn(RunController("hash"));
    // Set by hash and read back by name: both must lead to the same parameter.
    anim->SetBool(run, true);
    EXPECT_TRUE(anim->GetBool("Run"));
}

TEST_F(AnimatorTest, InstantiatedAnimatorDrivesItsOwnBones) {
    Ref<GameObject> original;
    h.LoadScene([&] {
        auto* go = GameObject::Create("robot");
        auto* hips = GameObject::Create("Hips", go->transform());
        GameObject::Create("LeftLeg", hips->transform());
        go->AddComponent<Animator>()->SetController(RunController("copy"));
        original = go;
    });
    // The step comes before the copy on purpose. A copy that kept the bones already bound here
    // would swing the original's leg and leave its own still.
    h.Step(1);  // binds the original's bones
    GameObject* copy = Instantiate(original.get());
    auto* copyAnim = copy->GetComponent<Animator>();
    copyAnim->SetBool("Run", true);
    copyAnim->SetFloat("Speed", 1);
    h.StepSeconds(1);
    Transform* copyLeg = copy->transform()->Find("Hips/LeftLeg");
    Transform* originalLeg = original->transform()->Find("Hips/LeftLeg");
    EXPECT_LT(Quaternion::Angle(copyLeg->localRotation(), Quaternion::Euler(60, 0, 0)), 0.01f);
    // The original never has Run set, so it stays in Idle, which moves no bone, and its leg keeps
    // the identity rotation.
    EXPECT_LT(Quaternion::Angle(originalLeg->localRotation(), Quaternion::identity()), 0.01f);
}

}  // namespace
