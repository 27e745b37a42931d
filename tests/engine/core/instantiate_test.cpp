/*
 * Checks how copying an object tree treats the handles its components hold. A handle to something
 * inside the tree must point to the matching part of the copy, and a handle to something outside
 * must stay as it is. The tests build a template, instantiate it and compare the copy's handles
 * with the copy's own children and components. Others cover the pose under a parent and an object
 * that copies itself while it is being created.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

// Holds handles to an object, a transform and a component, which are remapped separately: each
// must lead to the counterpart of its own kind.
class Links : public Behaviour {
    ENGINE_COMPONENT(Links)
public:
    Ref<GameObject> inner;
    Ref<Transform> innerTransform;
    Ref<Links> sibling;
    Ref<GameObject> outer;
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

TEST(Instantiate, RemapsInnerReferencesKeepsOuterOnesAndNames) {
    test::Harness h;
    h.LoadScene([] {});
    GameObject* outside = GameObject::Create("outside");
    GameObject* tmpl = Templates::Create("Robot");
    GameObject* arm = GameObject::Create("Arm", tmpl->transform());
    auto* rootLinks = tmpl->AddComponent<Links>();
    auto* armLinks = arm->AddComponent<Links>();
    rootLinks->inner = arm;
    rootLinks->innerTransform = arm->transform();
    rootLinks->sibling = armLinks;
    rootLinks->outer = outside;
    rootLinks->list = {Ref<GameObject>(arm), Ref<GameObject>(outside)};
    rootLinks->value = 42;
    // Closes a loop between root and arm, so remapping cannot rely on the target having been
    // copied before the component that points to it.
    armLinks->sibling = rootLinks;
    arm->transform()->SetLocalPosition({1, 2, 3});

    GameObject* copy = Instantiate(tmpl, Vector3(10, 0, 0), Quaternion::identity());
    auto* copyLinks = copy->GetComponent<Links>();
    GameObject* copyArm = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copy->name, "Robot");
    EXPECT_EQ(copyArm->name, "Arm");
    EXPECT_EQ(copyLinks->inner.get(), copyArm);
    EXPECT_EQ(copyLinks->innerTransform.get(), copyArm->transform());
    EXPECT_EQ(copyLinks->sibling.get(), copyArm->GetComponent<Links>());
    EXPECT_EQ(copyArm->GetComponent<Links>()->sibling.get(), copyLinks);
    EXPECT_EQ(copyLinks->outer.get(), outside);
    EXPECT_EQ(copyLinks->list[0].get(), copyArm);
    EXPECT_EQ(copyLinks->list[1].get(), outside);
    EXPECT_EQ(copyLinks->value, 42);
    // The arm keeps its local (1, 2, 3) under a root now placed at (10, 0, 0).
    EXPECT_EQ(copyArm->transform()->position(), Vector3(11, 2, 3));
    // The original is untouched.
    EXPECT_EQ(rootLinks->inner.get(), arm);
}

TEST(Instantiate, ComponentOverloadReturnsTheCopysComponentAndParentingKeepsLocalPose) {
    test::Harness h;
    h.LoadScene([] {});
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({0, 5, 0});
    GameObject* tmpl = Templates::Create("thing");
    tmpl->transform()->SetLocalPosition({1, 0, 0});
    auto* links = tmpl->AddComponent<Links>();
    // With a parent and no pose, the template's local pose is kept: (1, 0, 0) under a holder at
    // (0, 5, 0) gives (1, 5, 0).
    Links* copy = Instantiate(links, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, links);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 5, 0));
}

TEST(Instantiate, AtAWorldPoseUnderAParentKeepsThatPose) {
    test::Harness h;
    h.LoadScene([] {});
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({0, 5, 0});
    // The holder is both moved and turned, so a world pose taken as a local one would show: y
    // would become 7 and the rotation 90 degrees.
    holder->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* tmpl = Templates::Create("thing");
    GameObject* copy = Instantiate(tmpl, Vector3(1, 2, 3), Quaternion::identity(), holder->transform());
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->rotation(), Quaternion::identity());
    EXPECT_TRUE(copy->activeInHierarchy());
}

struct Aim {
    Ref<Transform> point;
    int weight = 0;
};

// Every way a component may hold a handle by value; all of them are remapped in a copy.
class Holder : public Behaviour {
    ENGINE_COMPONENT(Holder)
public:
    std::vector<Ref<GameObject>> list;
    // The handle sits inside the closure, where no field of the component names it.
    std::function<GameObject*()> getter;
    Aim aim;
    std::vector<Aim> aims;
    std::map<std::string, Ref<Transform>> byName;
    std::optional<Ref<Holder>> maybe;
    std::array<Ref<GameObject>, 2> pair;
};

TEST(Instantiate, RemapsHandlesInContainersClosuresAndNestedStructs) {
    test::Harness h;
    h.LoadScene([] {});
    GameObject* outside = GameObject::Create("outside");
    GameObject* tmpl = Templates::Create("Rig");
    GameObject* tip = GameObject::Create("Tip", tmpl->transform());
    auto* holder = tmpl->AddComponent<Holder>();
    // The template's root is in the list too, and must turn into the root of the copy.
    holder->list = {Ref<GameObject>(tip), Ref<GameObject>(outside), Ref<GameObject>(tmpl)};
    // The closure captures this handle by value, not the raw pointer, so there is a handle in it
    // to remap.
    Ref<GameObject> tipRef(tip);
    holder->getter = [tipRef] { return tipRef.get(); };
    holder->aim = {Ref<Transform>(tip->transform()), 3};
    holder->aims = {{Ref<Transform>(tip->transform()), 1}, {Ref<Transform>(outside->transform()), 2}};
    holder->byName["tip"] = tip->transform();
    // Points to the component that holds it, so the copy must end up pointing to itself.
    holder->maybe = Ref<Holder>(holder);
    holder->pair = {Ref<GameObject>(tip), Ref<GameObject>(outside)};

    GameObject* copy = Instantiate(tmpl);
    GameObject* copyTip = copy->transform()->GetChild(0)->gameObject();
    auto* c = copy->GetComponent<Holder>();
    EXPECT_EQ(c->list[0].get(), copyTip);
    EXPECT_EQ(c->list[1].get(), outside);
    EXPECT_EQ(c->list[2].get(), copy);
    EXPECT_EQ(c->getter(), copyTip);
    EXPECT_EQ(c->aim.point.get(), copyTip->transform());
    EXPECT_EQ(c->aim.weight, 3);
    EXPECT_EQ(c->aims[0].point.get(), copyTip->transform());
    EXPECT_EQ(c->aims[1].point.get(), outside->transform());
    EXPECT_EQ(c->byName["tip"].get(), copyTip->transform());
    ASSERT_TRUE(c->maybe.has_value());
    EXPECT_EQ(c->maybe->get(), c);
    EXPECT_EQ(c->pair[0].get(), copyTip);
    EXPECT_EQ(c->pair[1].get(), outside);
    EXPECT_EQ(holder->getter(), tip) << "the original keeps its own";
}

// Global because the callbacks cannot reach a test's locals. The test clears it before loading the
// scene.
std::vector<std::string> gCopyCalls;

// Copies its own object from inside its creation callback, the first time only.
class SelfCopier : public Behaviour {
    ENGINE_COMPONENT(SelfCopier)
public:
    // Shared by the original and its copies, which is what stops the recursion. It outlives a
    // test, so it must be reset before use.
    static inline int copies = 0;
    Ref<GameObject> made;
    void OnCreate() override {
        gCopyCalls.push_back("create " + gameObject()->name);
        // The count goes up before Instantiate is called. The original sees 0 and copies itself;
        // the copy's own OnCreate sees 1 and stops.
        if (copies++ == 0) made = Instantiate(gameObject());
    }
    void OnEnable() override { gCopyCalls.push_back("enable " + gameObject()->name); }
};

TEST(Instantiate, CopyingALiveObjectInsideItsOwnCreationGivesAFreshCopy) {
    test::Harness h;
    gCopyCalls.clear();
    SelfCopier::copies = 0;
    SelfCopier* first = nullptr;
    h.LoadScene([&] {
        GameObject* o = GameObject::Create("o");
        first = o->AddComponent<SelfCopier>();
        // Added after the component, yet the copy is expected to have it: OnCreate has to run once
        // the scene callback has built the whole tree, not inside AddComponent.
        GameObject* kid = GameObject::Create("kid", o->transform());
        kid->SetActive(false);
    });
    ASSERT_TRUE(first->made);
    GameObject* copy = first->made.get();
    EXPECT_EQ(copy->name, "o");
    // Both objects are created before either is enabled. The kid has no SelfCopier and so logs
    // nothing.
    EXPECT_EQ(gCopyCalls, (std::vector<std::string>{"create o", "create o", "enable o", "enable o"}));
    EXPECT_TRUE(copy->GetComponent<SelfCopier>()->isActiveAndEnabled());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeSelf());
}

}  // namespace
