// FindObjectOfType: the first enabled component on an active object, in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

// The label tells which instance a lookup returned.
class Marker : public Behaviour {
    ENGINE_COMPONENT(Marker)
public:
    std::string label;
};

Marker* AddMarker(GameObject* o, const std::string& label, bool enabled) {
    auto* m = o->AddComponent<Marker>();
    m->label = label;
    m->SetEnabled(enabled);
    return m;
}

// An object must be active and the component itself enabled. In the last part the disabled sibling
// is passed over on the same object, and "later" loses by creation order.
TEST(FindObjectOfType, SkipsDisabledComponentsAndInactiveObjects) {
    test::Harness h;
    h.LoadScene([] {});
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);

    AddMarker(GameObject::Create("switched off"), "disabled", false);
    GameObject* hidden = GameObject::Create("hidden");
    AddMarker(hidden, "on an inactive object", true);
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);

    GameObject* both = GameObject::Create("both");
    AddMarker(both, "disabled sibling", false);
    AddMarker(both, "enabled sibling", true);
    AddMarker(GameObject::Create("later"), "later", true);
    Marker* found = GameObject::FindObjectOfType<Marker>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->label, "enabled sibling");
}

// Classes reached through a second base: lookups must land on the same sub-object as the language cast.
struct IFirst {
    virtual ~IFirst() = default;
    int first = 1;
};
struct ISecond {
    virtual ~ISecond() = default;
    int second = 2;
};
// The two interfaces are separate sub-objects at different addresses, so a pointer to ISecond is
// not simply the component's address.
class BothSides : public Behaviour, public IFirst, public ISecond {
    ENGINE_COMPONENT(BothSides)
};
// Has ISecond without IFirst in front of it, so the sub-object normally sits at another offset
// than in BothSides. An offset remembered for one class must not be used for the other.
class SecondOnly : public Behaviour, public ISecond {
    ENGINE_COMPONENT(SecondOnly)
};

TEST(GetComponent, FindsInterfacesOnEveryKindOfComponentTheWayTheLanguageCastDoes) {
    test::Harness h;
    h.LoadScene([] {});
    GameObject* o = GameObject::Create("mixed");
    auto* marker = AddMarker(o, "m", true);
    auto* both = o->AddComponent<BothSides>();
    auto* second = o->AddComponent<SecondOnly>();
    for (int round = 0; round < 3; ++round) {  // the first answers are cast, later ones remembered
        EXPECT_EQ(o->GetComponent<IFirst>(), dynamic_cast<IFirst*>(both)) << round;
        EXPECT_EQ(o->GetComponent<ISecond>(), dynamic_cast<ISecond*>(both)) << round;
        EXPECT_EQ(o->GetComponents<ISecond>(),
                  (std::vector<ISecond*>{dynamic_cast<ISecond*>(both), dynamic_cast<ISecond*>(second)}))
            << round;
        EXPECT_EQ(o->GetComponent<SecondOnly>(), second) << round;
        EXPECT_EQ(o->GetComponent<Marker>(), marker) << round;
        // All three components are Behaviours, so the first one added is the answer.
        EXPECT_EQ(o->GetComponent<Behaviour>(), marker) << round;
        // Reads through the pointer: if it landed on the IFirst part, this would typically give 1.
        EXPECT_EQ(o->GetComponent<ISecond>()->second, 2) << round;
        // A new object each round checks that a remembered answer for one object's components does
        // not leak to an object that has none.
        EXPECT_EQ(GameObject::Create("plain")->GetComponent<IFirst>(), nullptr) << round;
    }
    EXPECT_EQ(GameObject::FindObjectsOfType<IFirst>(), (std::vector<IFirst*>{dynamic_cast<IFirst*>(both)}));
}

}  // namespace
