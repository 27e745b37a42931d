#include <gtest/gtest.h>

#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

TEST(Transform, ParentingKeepsWorldOrLocalAndReadsDirections) {
    test::Harness h;
    h.LoadScene([] {});
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({0, 0, 10});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c");
    child->transform()->SetPosition({1, 0, 0});
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_EQ(child->transform()->position(), Vector3(1, 0, 0));
    EXPECT_NEAR(child->transform()->localScale().x, 0.5f, 1e-5f);

    GameObject* other = GameObject::Create("o");
    other->transform()->SetLocalPosition({0, 0, 1});
    other->transform()->SetParent(parent->transform(), false);
    // Forward of a 90° yaw is +x; local z of 1 at scale 2 lands 2 along it.
    EXPECT_EQ(other->transform()->position(), Vector3(2, 0, 10));
    EXPECT_EQ(parent->transform()->forward(), Vector3(1, 0, 0));

    EXPECT_EQ(parent->transform()->GetChild(5), nullptr);
    EXPECT_TRUE(h.LogContains("out of range"));
    EXPECT_EQ(parent->transform()->Find("o"), other->transform());

    // Reparenting under an inactive parent deactivates.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    other->transform()->SetParent(off->transform());
    EXPECT_FALSE(other->activeInHierarchy());
}

TEST(Transform, UnderARotatedScaledParentSpacesRoundTripAndSiblingsKeepTheirOrder) {
    test::Harness h;
    h.LoadScene([] {});
    Transform* p = GameObject::Create("p")->transform();
    p->SetPosition({1, 2, 3});
    p->SetRotation(Quaternion::Euler(10, 20, 30));
    p->SetLocalScale({2, 3, 4});
    Transform* a = GameObject::Create("a", p)->transform();
    a->SetLocalPosition({1, 1, 1});
    EXPECT_EQ(a->position(), p->TransformPoint({1, 1, 1}));
    a->SetPosition({5, 5, 5});
    EXPECT_EQ(a->position(), Vector3(5, 5, 5));
    EXPECT_EQ(p->InverseTransformPoint({5, 5, 5}), a->localPosition());
    a->SetRotation(Quaternion::Euler(0, 90, 0));
    a->Rotate(Vector3(0, 10, 0), Space::World);
    EXPECT_EQ(a->rotation(), Quaternion::Euler(0, 100, 0));
    a->Rotate(Vector3(10, 0, 0), Space::Self);
    EXPECT_EQ(a->rotation(), Quaternion::Euler(10, 100, 0));

    Transform* b = GameObject::Create("b", p)->transform();
    Transform* c = GameObject::Create("c")->transform();
    c->SetParent(p, false);
    auto order = [&] {
        return std::vector<int>{a->GetSiblingIndex(), b->GetSiblingIndex(), c->GetSiblingIndex()};
    };
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
    c->SetSiblingIndex(99);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(p->GetChild(1), b);

    // Euler angles read back in [0, 360).
    struct Case {
        Vector3 set, read;
    };
    for (const Case& e : {Case{{-90, -45, 370}, {270, 315, 10}}, Case{{0, -1e-7f, 0}, {0, 0, 0}},
                          Case{{0, 720, -360}, {0, 0, 0}}, Case{{30, 200, 0}, {30, 200, 0}}}) {
        b->SetLocalEulerAngles(e.set);
        Vector3 got = b->localEulerAngles();
        for (float v : {got.x, got.y, got.z}) {
            EXPECT_GE(v, 0.f) << e.set;
            EXPECT_LT(v, 360.f) << e.set;
        }
        EXPECT_EQ(Quaternion::Euler(got), Quaternion::Euler(e.read)) << e.set;
    }
}

TEST(Transform, LookAtAndRotateInSelfAndWorldSpace) {
    test::Harness h;
    h.LoadScene([] {});
    Transform* t = GameObject::Create("t")->transform();
    t->LookAt(Vector3(0, 0, -5));
    EXPECT_EQ(t->forward(), Vector3(0, 0, -1));
    t->SetRotation(Quaternion::identity());
    t->Rotate(Vector3(0, 90, 0));
    EXPECT_EQ(t->forward(), Vector3(1, 0, 0));
    t->Rotate(Vector3(90, 0, 0), Space::Self);  // pitch about the local right (-z after the yaw)
    EXPECT_EQ(t->forward(), Vector3(0, -1, 0));
    t->SetForward(Vector3::zero());  // ignored
    EXPECT_EQ(t->forward(), Vector3(0, -1, 0));
}

}  // namespace
