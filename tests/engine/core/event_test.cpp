/*
 * Checks what an event does when its subscriber list changes while a call is running. Callbacks
 * remove themselves and others, add new ones or clear the list, and each appends to a log whose
 * order shows who ran in which call. A newcomer waits for the next call, and a removed subscriber
 * does not run again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

TEST(Event, SubscribersChangingTheListDuringACallAndOwnersThatDie) {
    test::Harness h;
    h.LoadScene([] {});
    GameObject* owner = GameObject::Create("owner");
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the callbacks because the first one captures both by reference and reads
    // them during Invoke, when they hold real ids.
    Event<int>::Id later = 0, self = 0;
    self = e.Subscribe([&](int v) {
        calls.push_back("self " + std::to_string(v));
        e.Unsubscribe(self);
        e.Unsubscribe(later);
        e.Subscribe([&](int x) { calls.push_back("added " + std::to_string(x)); });
    });
    later = e.Subscribe([&](int) { calls.push_back("later"); });
    e.Subscribe(owner, [&](int v) { calls.push_back("owned " + std::to_string(v)); });
    e.Subscribe([&](int) { calls.push_back("last"); });

    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "owned 1", "last"}));
    calls.clear();
    // The owned subscription ends with its owner without an Unsubscribe. The first callback
    // removed itself in call 1, so call 2 adds no further subscriber and the count is two.
    World::Get().DestroyImmediate(owner);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added 2"}));
    EXPECT_EQ(e.count(), 2u);

    calls.clear();
    Event<int>::Id id = e.Subscribe([&](int) { calls.push_back("gone"); });
    e.Unsubscribe(id);
    e.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added 3"}));
}

}  // namespace

namespace {

// Clearing during a call empties the slots the call walks; whoever subscribes next lands in them.
TEST(Event, ASubscriberAddedAfterAClearDuringTheCallWaitsForTheNextCall) {
    Event<> e;
    std::vector<std::string> calls;
    e.Subscribe([&] {
        calls.push_back("clearer");
        e.Clear();
        e.Subscribe([&] { calls.push_back("newcomer"); });
        e.Subscribe([&] { calls.push_back("second newcomer"); });
    });
    e.Subscribe([&] { calls.push_back("cleared away"); });

    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clearer"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"newcomer", "second newcomer"}));
}

}  // namespace
