// Named messages on an object: who receives them, and handlers that destroy their own object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

// Receives one line for each handler that ran, so both who heard a message and in what order can
// be checked.
std::vector<std::string> gHeard;

class Listener : public Behaviour {
    ENGINE_COMPONENT(Listener)
public:
    Listener() {
        OnMessage("Hello", &Listener::Hello);
        // A second handler under the same name is added to the first and does not replace it; both
        // run in the order registered.
        OnMessage("Hello", &Listener::HelloAgain);
    }
    std::string label;
    bool destroysItsObject = false;
    void Hello() {
        gHeard.push_back(label);
        // Frees this component while its handler is still running, so nothing after this call may
        // touch a member.
        if (destroysItsObject) World::Get().DestroyImmediate(gameObject());
    }
    void HelloAgain() { gHeard.push_back(label + " again"); }
};

Listener* AddListener(GameObject* o, const std::string& label) {
    auto* l = o->AddComponent<Listener>();
    l->label = label;
    return l;
}

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        gHeard.clear();
        h.LoadScene([] {});
    }
    test::Harness h;
};

TEST_F(MessageTest, ComponentsThatNeverRanTheirCreationStepDoNotHearIt) {
    GameObject* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    AddListener(sleeper, "never created");
    EXPECT_FALSE(sleeper->SendMessage("Hello"));  // nobody handled it
    EXPECT_TRUE(gHeard.empty());

    // Once the object has been live, its components hear messages even while it is off again.
    sleeper->SetActive(true);
    sleeper->SetActive(false);
    // One short spell of activity was enough to create the listener, and that state outlasts the
    // deactivation.
    EXPECT_TRUE(sleeper->SendMessage("Hello"));
    EXPECT_FALSE(sleeper->SendMessage("Unknown"));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"never created", "never created again"}));
}

// The destruction has to end the dispatch at both levels: the first listener's own second handler
// and the second listener are both skipped, since both were freed with the object.
TEST_F(MessageTest, AHandlerThatDestroysItsObjectAtOnceEndsTheDispatch) {
    GameObject* o = GameObject::Create("doomed");
    AddListener(o, "first")->destroysItsObject = true;
    AddListener(o, "second");
    Ref<GameObject> handle(o);
    o->SendMessage("Hello");
    EXPECT_FALSE(handle);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"first"}));
}

}  // namespace
