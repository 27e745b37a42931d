/*
 * Checks how transforms combine along a parent chain: world and local poses, directions, sibling
 * order and the version number that tells when a world pose has changed. Each test builds a small
 * hierarchy in an empty harness scene, changes it through the setters and reads the result back
 * from other members of the chain. Many steps start from the pose or order left by the step
 * before, so moving one changes the numbers expected later.
 */
#include <gtest/gtest.h>

#include <functional>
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
    // Passing true keeps the world pose, so under a parent of scale 2 the child's local scale
    // becomes 0.5 to keep its world size at 1.
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_EQ(child->transform()->position(), Vector3(1, 0, 0));
    EXPECT_NEAR(child->transform()->localScale().x, 0.5f, 1e-5f);

    GameObject* other = GameObject::Create("o");
    other->transform()->SetLocalPosition({0, 0, 1});
    // Passing false keeps the local values instead, so the object jumps to wherever they land
    // under the new parent.
    other->transform()->SetParent(parent->transform(), false);
    // Forward of a 90° yaw is +x; local z of 1 at scale 2 lands 2 along it.
    EXPECT_EQ(other->transform()->position(), Vector3(2, 0, 10));
    EXPECT_EQ(parent->transform()->forward(), Vector3(1, 0, 0));

    // A bad child index gives null and a log entry rather than a failure.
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
    // Setting the world position must store the matching local one, so undoing the parent's
    // rotation, scale and offset gives the same point.
    EXPECT_EQ(p->InverseTransformPoint({5, 5, 5}), a->localPosition());
    a->SetRotation(Quaternion::Euler(0, 90, 0));
    // A turn about the world's y axis adds to the yaw: 90 plus 10 is 100, despite the tilted
    // parent.
    a->Rotate(Vector3(0, 10, 0), Space::World);
    EXPECT_EQ(a->rotation(), Quaternion::Euler(0, 100, 0));
    // A turn in own space is applied before the existing yaw, so it shows up as pure pitch:
    // Euler(10, 100, 0).
    a->Rotate(Vector3(10, 0, 0), Space::Self);
    EXPECT_EQ(a->rotation(), Quaternion::Euler(10, 100, 0));

    Transform* b = GameObject::Create("b", p)->transform();
    Transform* c = GameObject::Create("c")->transform();
    // A former root joins behind the children already there, so c gets index 2.
    c->SetParent(p, false);
    auto order = [&] {
        return std::vector<int>{a->GetSiblingIndex(), b->GetSiblingIndex(), c->GetSiblingIndex()};
    };
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
    // An index past the end is clamped to the last place, and a and b close the gap in front.
    c->SetSiblingIndex(99);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(p->GetChild(1), b);

    // Euler angles read back in [0, 360).
    struct Case {
        Vector3 set, read;
    };
    // Adding 360 to -1e-7 rounds to exactly 360 in a float, which lies outside the half-open
    // range, so that case must read back as 0.
    for (const Case& e : {Case{{-90, -45, 370}, {270, 315, 10}}, Case{{0, -1e-7f, 0}, {0, 0, 0}},
                          Case{{0, 720, -360}, {0, 0, 0}}, Case{{30, 200, 0}, {30, 200, 0}}}) {
        b->SetLocalEulerAngles(e.set);
        Vector3 got = b->localEulerAngles();
        for (float v : {got.x, got.y, got.z}) {
            EXPECT_GE(v, 0.f) << e.set;
            EXPECT_LT(v, 360.f) << e.set;
        }
        // Rotations are compared rather than angles, because at a pitch of 270 yaw and roll turn
        // about the same axis and several triples describe one rotation.
        EXPECT_EQ(Quaternion::Euler(got), Quaternion::Euler(e.read)) << e.set;
    }
}

TEST(Transform, WorldVersionMovesWithEveryChangeAboveAndRootsKeepTheirCreationOrder) {
    test::Harness h;
    h.LoadScene([] {});
    Transform* p = GameObject::Create("p")->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    Transform* g = GameObject::Create("g", c)->transform();
    Transform* q = GameObject::Create("q")->transform();
    g->SetLocalPosition({0, 0, 1});

    // Each change is made without reading any pose in between, so the chain stays stale throughout.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool movesG;
    };
    // The cases run in order and share one hierarchy. Once g has moved under q, a change to p must
    // no longer touch g's version, while a change to q must.
    const std::vector<Case> cases = {
        {"the root moves",
         [&] {
             p->SetLocalPosition({1, 0, 0});
         },
         true},
        {"the root moves again while g is stale",
         [&] {
             p->SetLocalPosition({2, 0, 0});
         },
         true},
        {"the middle turns", [&] { c->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }, true},
        {"g itself scales",
         [&] {
             g->SetLocalScale({2, 2, 2});
         },
         true},
        {"g moves to another root", [&] { g->SetParent(q, false); }, true},
        {"its old root moves",
         [&] {
             p->SetLocalPosition({3, 0, 0});
         },
         false},
        {"its new root moves",
         [&] {
             q->SetLocalPosition({0, 5, 0});
         },
         true},
    };
    for (const Case& e : cases) {
        // Only the version is read here; reading a pose would refresh the chain and miss the case
        // of a second change on top of a stale one.
        const uint64_t before = g->worldVersion();
        e.change();
        EXPECT_EQ(g->worldVersion() != before, e.movesG) << e.what;
    }
    // The move to q kept g's local (0, 0, 1), which under q at (0, 5, 0) gives (0, 5, 1). The turn
    // of c does not count, since g has left it.
    EXPECT_EQ(g->position(), Vector3(0, 5, 1));
    EXPECT_EQ(c->position(), Vector3(3, 0, 0));

    // Root indices follow creation order through parenting, unparenting and destruction.
    auto roots = [&] { return std::vector<int>{p->GetSiblingIndex(), q->GetSiblingIndex()}; };
    // The starting index is read rather than taken to be 0, so the checks hold whatever roots come
    // before p.
    const int first = p->GetSiblingIndex();
    EXPECT_EQ(roots(), (std::vector<int>{first, first + 1}));
    Transform* r = GameObject::Create("r")->transform();
    EXPECT_EQ(r->GetSiblingIndex(), first + 2);
    // While q is a child it leaves the root order, so r moves up by one; c already holds index 0
    // under p.
    q->SetParent(p);
    EXPECT_EQ(r->GetSiblingIndex(), first + 1);
    EXPECT_EQ(q->GetSiblingIndex(), 1) << "now p's second child";
    // Back at the root, q returns to its place by creation, ahead of r, rather than going to the
    // end.
    q->SetParent(nullptr);
    EXPECT_EQ(roots(), (std::vector<int>{first, first + 1}));
    EXPECT_EQ(r->GetSiblingIndex(), first + 2);
    Destroy(p->gameObject());
    // A frame runs before the check, and by then p has left the root order and both remaining
    // roots have moved up.
    h.Step();
    EXPECT_EQ(q->GetSiblingIndex(), first);
    EXPECT_EQ(r->GetSiblingIndex(), first + 1);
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
    // A zero vector has no direction to face, so the rotation from the last pitch must stay.
    t->SetForward(Vector3::zero());  // ignored
    EXPECT_EQ(t->forward(), Vector3(0, -1, 0));
}

}  // namespace
