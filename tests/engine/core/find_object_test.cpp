// FindObjectOfType: the first enabled component on an active object, in creation order.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

using namespace engine;

namespace {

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

}  // namespace
