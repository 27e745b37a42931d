/*
 * Pins down which lifecycle callbacks the engine runs, in what order and in which frame, by having
 * small behaviours append lines to one shared log that the tests compare with exact lists. A test
 * builds its world in a function given to the harness's LoadScene, which returns after the create,
 * enable and start passes have run, and then advances frames with Step. Tests often clear the log
 * between setup and the action under test, so that the list holds only what the action caused.
 * Destruction and scene loads requested in a test take effect inside the next Step, which is why
 * checks come both before and after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

// Shared by the behaviours and tests below, so entries from different objects fall into one
// sequence and their relative order can be compared. The fixture empties it before each test.
std::vector<std::string> gCalls;

// Logs each transition with its label. The per-frame callbacks stay silent unless asked for,
// because their number depends on how many frames and physics steps a test happens to run.
class Recorder : public Behaviour {
    ENGINE_COMPONENT(Recorder)
public:
    std::string label;
    void OnCreate() override { gCalls.push_back("create " + label); }
    void OnEnable() override { gCalls.push_back("enable " + label); }
    void OnStart() override { gCalls.push_back("start " + label); }
    void OnUpdate() override {
        if (logUpdates) gCalls.push_back("update " + label);
    }
    void OnFixedUpdate() override {
        if (logUpdates) gCalls.push_back("fixed " + label);
    }
    void OnDisable() override { gCalls.push_back("disable " + label); }
    void OnDestroy() override { gCalls.push_back("destroy " + label); }
    // Tests may switch this on after the component is added, since it is read afresh at each
    // callback.
    bool logUpdates = false;
};

// The scene's registry: other components may rely on it being set when they are enabled.
class Registry : public Behaviour {
    ENGINE_COMPONENT(Registry)
public:
    // Static, so it outlasts the scene and even the test that set it. The fixture therefore resets
    // it. Being a Ref, it also turns empty when the registry it points to is destroyed.
    static inline Ref<Registry> self;
    void OnCreate() override {
        // The first live registry keeps the place. After a scene load the old handle has emptied
        // by the time the new registry is created, so the test below passes only if the old scene
        // is torn down before the new one's create pass.
        if (!self) self = this;
        gCalls.push_back("create registry");
    }
};

class NeedsRegistry : public Behaviour {
    ENGINE_COMPONENT(NeedsRegistry)
public:
    void OnEnable() override {
        // Records the order between two objects: the registry sets its handle in the create pass,
        // so it is seen here only if that pass finished with the registry before this enable.
        gCalls.push_back(Registry::self ? "enable sees registry" : "enable without registry");
    }
};

// Labelled before it is added, so that callbacks run inside AddComponent already carry the label.
Recorder* AddRecorder(GameObject* o, const std::string& label) {
    auto r = std::make_unique<Recorder>();
    r->label = label;
    // Ownership moves to the object, and the returned pointer only observes it. The cast holds
    // because the component handed over is the Recorder built above.
    return static_cast<Recorder*>(o->AddComponent(std::move(r)));
}

class LifecycleTest : public ::testing::Test {
protected:
    // Clears the state that lives outside the fixture. The harness is a member, so it is already
    // constructed when this runs.
    void SetUp() override {
        gCalls.clear();
        Registry::self = nullptr;
    }
    test::Harness h;
};

TEST_F(LifecycleTest, SceneLoadCreatesAllThenEnablesAllThenStartsBeforeFirstFrame) {
    // The callbacks wait until the builder has returned. That is why "off" logs nothing although
    // it is switched off only after its recorder was added.
    h.LoadScene([] {
        auto* reg = GameObject::Create("registry");
        reg->AddComponent<Registry>();
        auto* a = GameObject::Create("a");
        AddRecorder(a, "a");
        a->AddComponent<NeedsRegistry>();
        auto* child = GameObject::Create("a/child", a->transform());
        AddRecorder(child, "child");
        auto* off = GameObject::Create("off");
        AddRecorder(off, "off");
        off->SetActive(false);
    });
    // Each pass covers the whole scene before the next begins: three creates, three enables, two
    // starts. The registry logs only its creation and NeedsRegistry only its enabling, so neither
    // appears among the starts.
    std::vector<std::string> expected = {
        "create registry",      "create a",     "create child", "enable a",
        "enable sees registry", "enable child", "start a",      "start child"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(LifecycleTest, InstantiateRunsCreateAndEnableInsideTheCallAndStartIsDeferred) {
    // With the empty scene already loaded, later additions are no longer collected into a load's
    // batch and run their callbacks at once.
    h.LoadScene([] {});
    GameObject* tmpl = Templates::Create("thing");
    AddRecorder(tmpl, "root");
    AddRecorder(GameObject::Create("kid", tmpl->transform()), "kid");
    EXPECT_TRUE(gCalls.empty()) << "templates never run callbacks";

    GameObject* copy = Instantiate(tmpl);
    // The passes also hold within one copy: the child is created before the root is enabled, so an
    // enable callback can rely on the whole copied hierarchy having been created.
    std::vector<std::string> inside = {"create root", "create kid", "enable root", "enable kid"};
    EXPECT_EQ(gCalls, inside);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(tmpl->activeInHierarchy());

    gCalls.clear();
    // Updates are logged from here on to show that the starts come ahead of them. Only the first
    // two entries are checked, because the physics and update lines that follow are not the
    // subject.
    for (auto* r : copy->GetComponentsInChildren<Recorder>()) r->logUpdates = true;
    h.Step();
    // Stops the test before the two index reads below if the log is too short.
    ASSERT_GE(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[0], "start root");
    EXPECT_EQ(gCalls[1], "start kid");
}

TEST_F(LifecycleTest, ReactivationEnablesAgainWithoutCreatingOrStartingAgain) {
    GameObject* obj = nullptr;
    h.LoadScene([&] {
        obj = GameObject::Create("obj");
        AddRecorder(obj, "x");
    });
    h.Step();
    gCalls.clear();
    // Both switches happen between frames, yet they do not cancel out: each runs its callback at
    // once. The following Step shows that no second start was queued.
    obj->SetActive(false);
    obj->SetActive(true);
    h.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"disable x", "enable x"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartWaitsForEnable) {
    Recorder* r = nullptr;
    h.LoadScene([&] {
        auto* o = GameObject::Create("obj");
        r = AddRecorder(o, "x");
        r->logUpdates = true;
        // Disabled while the scene is still being built, so the create pass reaches it but the
        // enable and start passes do not. Creation depends on the object being active, not on the
        // behaviour being enabled.
        r->SetEnabled(false);
    });
    h.Step(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"create x"}));
    gCalls.clear();
    r->SetEnabled(true);
    h.Step();
    // The enable runs inside SetEnabled, and the overdue start comes before the first physics
    // callback of the next frame, not merely before the first update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"enable x", "start x", "fixed x", "update x"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    GameObject* obj = nullptr;
    h.LoadScene([&] {
        obj = GameObject::Create("obj");
        AddRecorder(obj, "x");
    });
    // Handles taken before the destruction, one to the object and one to its component, since both
    // must turn empty. The raw pointer obj must not be used after the Step below.
    Ref<GameObject> handle(obj);
    Ref<Recorder> rec(obj->GetComponent<Recorder>());
    gCalls.clear();
    Destroy(obj);
    EXPECT_TRUE(handle) << "still alive until the frame ends";
    h.Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(rec == nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"disable x", "destroy x"}));
}

TEST_F(LifecycleTest, StaticHandleEmptiesAcrossASceneLoadAndTheNewRegistryTakesOver) {
    auto build = [] { GameObject::Create("registry")->AddComponent<Registry>(); };
    h.LoadScene(build);
    // A second handle to the same registry, kept so that its emptying can be seen apart from the
    // static one being filled again.
    Ref<Registry> first = Registry::self;
    ASSERT_TRUE(first);
    // Requests the scene at index 0, which runs the builder given to the harness a second time.
    SceneManager::LoadScene(0);
    EXPECT_TRUE(Registry::self == first.get()) << "the load waits for the end of the frame";
    h.Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(Registry::self);
    // One handle is live and the other empty, so they differ. This holds even if the new registry
    // were to get the old one's address, which a comparison of saved raw pointers could not tell
    // apart.
    EXPECT_FALSE(Registry::self == first);
}

TEST_F(LifecycleTest, SurvivorsAndTemplatesOutliveALoad) {
    // Captured by reference and read again when the scene is rebuilt during Step, so it has to
    // outlive both loads.
    int loads = 0;
    h.LoadScene([&] {
        if (loads++ > 0) return;  // the second load builds nothing
        auto* keep = GameObject::Create("keep");
        DontDestroyOnLoad(keep);
        GameObject::Create("gone");
    });
    Templates::Create("tmpl");
    SceneManager::LoadScene(0);
    h.Step();
    // "keep" can only be the survivor, since the second run of the builder returns before creating
    // anything. "gone" shows that an unmarked object from the same scene did not survive.
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(GameObject::Find("gone"), nullptr);
    EXPECT_NE(Templates::Get("tmpl"), nullptr);
}

class PriorityLate : public Behaviour {
    ENGINE_COMPONENT(PriorityLate)
public:
    // Set in the constructor, so the priority is known before the behaviour is enabled and takes
    // its place in the update order.
    PriorityLate() { SetUpdatePriority(10); }
    void OnUpdate() override { gCalls.push_back("late-priority"); }
};

// A lower priority runs earlier, and equal ones keep the order in which they were enabled.
// PriorityLate is created first but its 10 puts it behind a and b, which leave their priority
// unset.
TEST_F(LifecycleTest, UpdatesRunInEnableOrderWithPriorityFirst) {
    h.LoadScene([] {
        GameObject::Create("p")->AddComponent<PriorityLate>();
        AddRecorder(GameObject::Create("a"), "a")->logUpdates = true;
        AddRecorder(GameObject::Create("b"), "b")->logUpdates = true;
    });
    gCalls.clear();
    Time::fixedDeltaTime = 1.f;  // no physics step this frame
    h.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"update a", "update b", "late-priority"}));
}

class Echo : public Behaviour {
    ENGINE_COMPONENT(Echo)
public:
    // Handlers are registered by member pointer, which names a method but no instance. The test
    // below expects the messages to reach the copies of two such components.
    Echo() {
        OnMessage("Ping", &Echo::Ping);
        OnMessage("Value", &Echo::Value);
    }
    void Ping() { gCalls.push_back("ping " + name); }
    void Value(const MessageArg& arg) { gCalls.push_back("value " + std::to_string(ArgInt(arg))); }
};

TEST_F(LifecycleTest, MessagesReachEveryHandlerOfTheObjectAlsoInCopies) {
    h.LoadScene([] {});
    GameObject* tmpl = Templates::Create("echo");
    tmpl->AddComponent<Echo>()->name = "first";
    tmpl->AddComponent<Echo>()->name = "second";
    GameObject* copy = Instantiate(tmpl);
    // Both components of the copy answer each message in the order they were added: two pings,
    // then two values of 7. "Nobody" has no handler, so it adds nothing to the log and is not an
    // error.
    copy->SendMessage("Ping");
    copy->SendMessage("Value", 7);
    copy->SendMessage("Nobody");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ping first", "ping second", "value 7", "value 7"}));
}

}  // namespace

namespace {

// The update list holds p1 and p2, both with priority 10. Disabling p2 leaves its place at the end
// empty, and enabling "a" must still put it ahead of p1. Looking only at that last place would
// append it and update it too late.
TEST_F(LifecycleTest, PriorityHoldsForABehaviourEnabledAfterTheLastOneWasDisabled) {
    PriorityLate* second = nullptr;
    Recorder* early = nullptr;
    h.LoadScene([&] {
        GameObject::Create("p1")->AddComponent<PriorityLate>();
        second = GameObject::Create("p2")->AddComponent<PriorityLate>();
        early = AddRecorder(GameObject::Create("a"), "a");
        early->logUpdates = true;
        early->SetEnabled(false);
    });
    Time::fixedDeltaTime = 1.f;  // no physics step this frame
    second->SetEnabled(false);   // leaves the end of the update list empty
    early->SetEnabled(true);
    gCalls.clear();
    h.Step();
    // "start a" appears because the recorder was disabled during the load and had never started.
    // There is one late-priority line since p2 is still off.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"start a", "update a", "late-priority"}));
}

// The child is created first and moved under its parent afterwards. The passes follow the finished
// hierarchy, parent before child, so creation order decides only between roots: "last" stays
// behind both.
TEST_F(LifecycleTest, SceneBuildRunsItsPassesInHierarchyOrderAfterReparenting) {
    h.LoadScene([] {
        auto* child = GameObject::Create("child");
        AddRecorder(child, "child");
        auto* parent = GameObject::Create("parent");
        AddRecorder(parent, "parent");
        child->transform()->SetParent(parent->transform());
        AddRecorder(GameObject::Create("last"), "last");
    });
    EXPECT_EQ(gCalls, (std::vector<std::string>{"create parent", "create child", "create last",
                                                "enable parent", "enable child", "enable last",
                                                "start parent", "start child", "start last"}));
}

// The survivor is already live when the second run of the builder adds to it. Even so the new
// component waits for the load's passes and gets its start within the same Step.
TEST_F(LifecycleTest, AComponentAddedToASurvivorDuringALoadRunsWithTheLoadsBatch) {
    GameObject* keep = nullptr;
    int loads = 0;
    h.LoadScene([&] {
        if (loads++ == 0) {
            keep = GameObject::Create("keep");
            DontDestroyOnLoad(keep);
            return;
        }
        AddRecorder(keep, "added");
    });
    SceneManager::LoadScene(0);
    h.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"create added", "enable added", "start added"}));
}

// Adds to its own dying object and leaves litter in the world from its destroy callback.
class Mourner : public Behaviour {
    ENGINE_COMPONENT(Mourner)
public:
    void OnDestroy() override {
        gCalls.push_back("destroy mourner");
        // Although the object is dying, the addition runs its create and enable callbacks inside
        // the call, as on any live object.
        AddRecorder(gameObject(), "late-comp")->logUpdates = true;
        AddRecorder(GameObject::Create("late-child", transform()), "late-child")->logUpdates = true;
        // Has no parent, so unlike the late child it is not part of the dying hierarchy.
        GameObject::Create("litter");
    }
};

TEST_F(LifecycleTest, WhatADestroyCallbackAddsToItsDyingObjectGoesWithIt) {
    GameObject* obj = nullptr;
    h.LoadScene([&] {
        obj = GameObject::Create("obj");
        obj->AddComponent<Mourner>();
    });
    gCalls.clear();
    Destroy(obj);
    h.Step();
    // The mourner's callback runs first and logs the creates and enables from within. The
    // additions are then torn down in the usual order, all disables before all destroys. They
    // never start or update, although their update logging is on.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"destroy mourner", "create late-comp", "enable late-comp",
                                        "create late-child", "enable late-child", "disable late-comp",
                                        "disable late-child", "destroy late-comp", "destroy late-child"}));
    EXPECT_EQ(GameObject::Find("late-child"), nullptr);
    EXPECT_NE(GameObject::Find("litter"), nullptr) << "an object made elsewhere lives on";
    gCalls.clear();
    // Two more frames would show an addition that had been left behind in the start or update
    // lists.
    h.Step(2);
    EXPECT_TRUE(gCalls.empty());
}

// Switches another behaviour back on from its disable callback.
class Reviver : public Behaviour {
    ENGINE_COMPONENT(Reviver)
public:
    Ref<Behaviour> other;
    void OnDisable() override {
        // Stays empty until a test assigns it, and empties again if its target is destroyed first.
        if (!other) return;
        // Switching off first makes the next line a real change even when the target's enabled
        // flag is still set during teardown.
        other->SetEnabled(false);
        other->SetEnabled(true);
    }
};

// Re-enabling a behaviour in the middle of its teardown could put it back into the update list
// just before it is freed. The cases differ in who is revived and in whether the whole object or
// just the reviver is destroyed.
TEST_F(LifecycleTest, ABehaviourSwitchedOnAgainByATeardownCallbackIsStillTornDown) {
    struct Case {
        const char* name;
        bool revivesItself;
        bool destroyComponent;
    };
    h.LoadScene([] {});
    Time::fixedDeltaTime = 1.f;  // no physics steps
    for (const Case& c : {Case{"object, sibling revived", false, false}, Case{"object, itself", true, false},
                          Case{"component, itself", true, true}}) {
        GameObject* obj = GameObject::Create("obj");
        Recorder* r = AddRecorder(obj, "r");
        auto* reviver = obj->AddComponent<Reviver>();
        // The cast gives both branches a common pointer type, as Reviver and Recorder are
        // unrelated siblings.
        reviver->other = c.revivesItself ? static_cast<Behaviour*>(reviver) : r;
        r->logUpdates = true;
        if (c.destroyComponent)
            Destroy(reviver);
        else
            Destroy(obj);
        h.Step();
        // Drops the log of the teardown itself, since only what still runs in the two later frames
        // matters.
        gCalls.clear();
        h.Step(2);  // a torn-down behaviour left in the update list would be used after it was freed
        // Destroying only the reviver leaves the recorder alive, so it updates once in each of the
        // two frames. Destroying the object must leave silence.
        const std::vector<std::string> expected = c.destroyComponent
                                                      ? std::vector<std::string>{"update r", "update r"}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(gCalls, expected) << c.name;
        World::Get().DestroyImmediate(GameObject::Find("obj"));
    }
}

// Turns its object back on from its disable callback, once.
class Stubborn : public Behaviour {
    ENGINE_COMPONENT(Stubborn)
public:
    bool done = false;
    void OnDisable() override {
        // The flag is set before SetActive runs, so a further disable callback cannot switch the
        // object on again without end.
        if (!std::exchange(done, true)) gameObject()->SetActive(true);
    }
};

// The components are switched off in the order they were added, so Stubborn comes first and
// reactivates the object before "after" is reached. The outer deactivation must then stop;
// carrying on would leave an active object with a disabled recorder.
TEST_F(LifecycleTest, AnObjectTurnedBackOnByADisableCallbackEndsUpWhollyLive) {
    GameObject* obj = nullptr;
    h.LoadScene([&] {
        obj = GameObject::Create("obj");
        obj->AddComponent<Stubborn>();
        AddRecorder(obj, "after");
    });
    gCalls.clear();
    obj->SetActive(false);
    EXPECT_TRUE(obj->activeInHierarchy());
    EXPECT_TRUE(obj->GetComponent<Recorder>()->isActiveAndEnabled());
    EXPECT_TRUE(obj->GetComponent<Stubborn>()->isActiveAndEnabled());
    EXPECT_EQ(gCalls, std::vector<std::string>{}) << "the rest of the object was never switched off";
}

// Only the first load builds the mourner. The litter its destroy callback creates would outlive an
// ordinary Destroy, but during an unload it has to go with the old scene.
TEST_F(LifecycleTest, ObjectsMadeByDestroyCallbacksOfAnUnloadedSceneDoNotSurviveTheLoad) {
    int loads = 0;
    h.LoadScene([&] {
        if (loads++ == 0) GameObject::Create("mourner")->AddComponent<Mourner>();
    });
    SceneManager::LoadScene(0);
    h.Step();
    EXPECT_EQ(GameObject::Find("litter"), nullptr);
    // Zero also covers the late child, which is made in the same callback.
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(LifecycleTest, ARequestedLoadRunsAtTheFrameEndWithTheAfterLoadEventBeforeTheNewStarts) {
    int loads = 0;
    // The label counts the loads, so entries of the old scene and the new one can be told apart:
    // "scene 0", then "scene 1".
    h.LoadScene([&] { AddRecorder(GameObject::Create("obj"), "scene " + std::to_string(loads++)); });
    // Subscribed after the first load, so only the second is logged. The number it receives is the
    // scene's index, hence "loaded 0" next to "scene 1".
    auto id = SceneManager::sceneLoaded().Subscribe(
        [](int index) { gCalls.push_back("loaded " + std::to_string(index)); });
    for (auto* r : GameObject::FindObjectsOfType<Recorder>()) r->logUpdates = true;
    gCalls.clear();
    Time::fixedDeltaTime = 1.f;  // no physics step
    SceneManager::LoadScene(0);
    h.Step();
    SceneManager::sceneLoaded().Unsubscribe(id);
    // The old scene still gets its update in the frame of the request. Then it is torn down, the
    // new one is created and enabled, the event fires, and only then do the starts run, so a
    // subscriber can act before them.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"update scene 0", "disable scene 0", "destroy scene 0",
                                        "create scene 1", "enable scene 1", "loaded 0", "start scene 1"}));
}

// One teardown runs all its disables before its destroys, while separate requests are handled one
// after the other. Destroying the child first therefore gives two complete sequences; destroying
// the parent first already covers the child, and the second request adds nothing.
TEST_F(LifecycleTest, DisableAndDestroyCallbacksAtTheFrameEndOfEveryKindOfDestroy) {
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"live object",
         [](GameObject* p, GameObject*) { Destroy(p); },
         {"disable p", "disable c", "destroy p", "destroy c"}},
        {"parent and child, child first",
         [](GameObject* p, GameObject* c) {
             Destroy(c);
             Destroy(p);
         },
         {"disable c", "destroy c", "disable p", "destroy p"}},
        {"parent and child, parent first",
         [](GameObject* p, GameObject* c) {
             Destroy(p);
             Destroy(c);
         },
         {"disable p", "disable c", "destroy p", "destroy c"}},
        {"deactivated earlier",
         [](GameObject* p, GameObject*) {
             p->SetActive(false);
             // Deactivation logs its disables at once. Clearing them leaves only what Destroy
             // causes, and keeps the check that nothing happens before the frame ends valid.
             gCalls.clear();
             Destroy(p);
         },
         {"destroy p", "destroy c"}},
        {"a component",
         [](GameObject*, GameObject* c) { Destroy(c->GetComponent<Recorder>()); },
         {"disable c", "destroy c"}},
        {"a disabled component",
         [](GameObject*, GameObject* c) {
             c->GetComponent<Recorder>()->SetEnabled(false);
             gCalls.clear();
             Destroy(c->GetComponent<Recorder>());
         },
         {"destroy c"}},
    };
    h.LoadScene([] {});
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("p");
        AddRecorder(parent, "p");
        GameObject* child = GameObject::Create("c", parent->transform());
        AddRecorder(child, "c");
        h.Step();  // started
        // Tells afterwards whether the parent is gone. The component cases leave it alive, and it
        // must be removed before the next case builds its own pair.
        Ref<GameObject> left(parent);
        gCalls.clear();
        c.act(parent, child);
        // Copied before the Step, so that callbacks run too early can be told from those at the
        // frame end.
        const auto before = gCalls;
        h.Step();
        EXPECT_TRUE(before.empty()) << c.name << ": nothing before the frame ends";
        EXPECT_EQ(gCalls, c.expected) << c.name;
        if (left) World::Get().DestroyImmediate(left.get());
    }
    GameObject* never = GameObject::Create("never");
    // Switched off before the recorder is added, because on an active object the addition would
    // run its create callback at once.
    never->SetActive(false);
    AddRecorder(never, "never");
    gCalls.clear();
    Destroy(never);
    h.Step();
    EXPECT_TRUE(gCalls.empty()) << "an object never active was never created";
}

// Runs a piece of test code from inside its first update.
class Meddler : public Behaviour {
    ENGINE_COMPONENT(Meddler)
public:
    std::function<void()> once;
    void OnUpdate() override {
        gCalls.push_back("update meddler");
        // The function is taken into a local before it is called. An empty one tests false, so an
        // update with nothing to run only logs.
        if (auto f = std::move(once)) f();
    }
};

// The pass starts with the list m, b, d and the meddler changes it from the first place. Entries
// added meanwhile wait for the next frame, so neither c nor the re-enabled b updates in this one.
TEST_F(LifecycleTest, ChangesMadeDuringTheUpdatePassTakeEffectSafely) {
    Meddler* meddler = nullptr;
    Recorder *b = nullptr, *d = nullptr;
    h.LoadScene([&] {
        meddler = GameObject::Create("m")->AddComponent<Meddler>();
        b = AddRecorder(GameObject::Create("b"), "b");
        d = AddRecorder(GameObject::Create("d"), "d");
    });
    b->logUpdates = d->logUpdates = true;
    meddler->once = [&] {
        b->SetEnabled(false);      // later in the list: skipped from now on
        Destroy(d->gameObject());  // still updated this frame
        AddRecorder(GameObject::Create("c"), "c")->logUpdates = true;  // starts before its first callback
        b->SetEnabled(true);  // back at the end of the list, from the next frame on
    };
    Time::fixedDeltaTime = 1.f;  // no physics step
    gCalls.clear();
    h.Step();
    // Create, enable and disable lines appear inside the meddler's update because they run within
    // the calls. The start of c comes after the updates, and the destruction of d last.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"update meddler", "disable b", "create c", "enable c", "enable b",
                                        "update d", "start c", "disable d", "destroy d"}));
    gCalls.clear();
    h.Step();
    // c joined the list before b was switched on again, so it now updates first. b is not started
    // a second time.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"update meddler", "update c", "update b"}));
}

// Behaviours with only some of the per-frame callbacks, among many with none.
class LateOnly : public Behaviour {
    ENGINE_COMPONENT(LateOnly)
public:
    std::string label;
    void OnLateUpdate() override { gCalls.push_back("late " + label); }
};

class FixedOnly : public Behaviour {
    ENGINE_COMPONENT(FixedOnly)
public:
    void OnFixedUpdate() override { gCalls.push_back("fixed only"); }
};

// Overrides no callback. It pads the lists, so that the behaviours under test are neither first
// nor last in enable order.
class Silent : public Behaviour {
    ENGINE_COMPONENT(Silent)
};

class PriorityEarly : public Behaviour {
    ENGINE_COMPONENT(PriorityEarly)
public:
    // Below the unset default, so it sorts ahead of recorders enabled before it.
    PriorityEarly() { SetUpdatePriority(-5); }
    void OnUpdate() override { gCalls.push_back("early"); }
};

TEST_F(LifecycleTest, EachPerFrameCallbackReachesTheClassesThatHaveItInOrderThroughEveryListChange) {
    LateOnly* late = nullptr;
    Recorder* a = nullptr;
    h.LoadScene([&] {
        for (int i = 0; i < 20; ++i) GameObject::Create("quiet")->AddComponent<Silent>();
        a = AddRecorder(GameObject::Create("a"), "a");
        late = GameObject::Create("late")->AddComponent<LateOnly>();
        late->label = "1";
        GameObject::Create("fixed")->AddComponent<FixedOnly>();
        for (int i = 0; i < 20; ++i) GameObject::Create("quiet")->AddComponent<Silent>();
    });
    a->logUpdates = true;
    // Equal to the length of a frame, so every frame logs the physics callbacks exactly once.
    Time::fixedDeltaTime = 1.f / 60.f;  // one physics step a frame
    gCalls.clear();
    h.Step(2);
    // The callbacks go kind by kind: all physics, then all updates, then all late updates. Enable
    // order counts only within a kind.
    const std::vector<std::string> frame = {"fixed a", "fixed only", "update a", "late 1"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(gCalls, twice);

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> nextFrame;
    };
    LateOnly* copy = nullptr;
    // The steps build on each other, so their order matters: each expected frame includes the
    // effects of all earlier changes.
    const std::vector<Step> steps = {
        {"a disabled", [&] { a->SetEnabled(false); }, {"fixed only", "late 1"}},
        {"a enabled again, now after the others",
         [&] { a->SetEnabled(true); },
         {"fixed only", "fixed a", "update a", "late 1"}},
        {"a copy of the late one",
         [&] {
             // The copy would log the label it was made with, the same as its source, so it is
             // renamed to tell the two apart.
             copy = Instantiate(late->gameObject())->GetComponent<LateOnly>();
             copy->label = "2";
         },
         {"fixed only", "fixed a", "update a", "late 1", "late 2"}},
        {"an updater with an earlier priority goes before all the others",
         [&] { GameObject::Create("e")->AddComponent<PriorityEarly>(); },
         {"fixed only", "fixed a", "early", "update a", "late 1", "late 2"}},
        {"the first late one destroyed",
         [&] { Destroy(late->gameObject()); },
         {"fixed only", "fixed a", "early", "update a", "late 2"}},
    };
    for (const Step& step : steps) {
        step.change();
        // Absorbs whatever the change itself causes, such as starts or a destruction at the frame
        // end. The frame that is compared is the one after it.
        h.Step();  // the frame of the change
        gCalls.clear();
        h.Step();
        EXPECT_EQ(gCalls, step.nextFrame) << step.what;
    }
}

}  // namespace
