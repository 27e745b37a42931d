// The application-pause pass over live behaviours, with callbacks that destroy objects at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

using namespace engine;

namespace {

std::vector<std::string> gPauses;

class PauseWatcher : public Behaviour {
    ENGINE_COMPONENT(PauseWatcher)
public:
    std::string label;
    // Empties once its target is destroyed, so the destruction happens in the first pass only and
    // the resume pass just logs.
    Ref<GameObject> destroyOnPause;
    void OnApplicationPause(bool paused) override {
        gPauses.push_back(label + (paused ? " paused" : " resumed"));
        if (destroyOnPause) World::Get().DestroyImmediate(destroyOnPause.get());
    }
};

// The victim stands between the other two. It is freed while the pass is at "first", so the pass
// must skip its place without touching it and still reach "last".
TEST(PausePass, ACallbackThatDestroysALaterBehavioursObjectAtOnceSkipsIt) {
    // There is no fixture here, so the test clears the shared log itself.
    gPauses.clear();
    test::Harness h;
    PauseWatcher* first = nullptr;
    GameObject* victim = nullptr;
    h.LoadScene([&] {
        first = GameObject::Create("first")->AddComponent<PauseWatcher>();
        first->label = "first";
        victim = GameObject::Create("victim");
        victim->AddComponent<PauseWatcher>()->label = "victim";
        GameObject::Create("last")->AddComponent<PauseWatcher>()->label = "last";
    });
    first->destroyOnPause = victim;

    World::Get().SendApplicationPause(true);
    EXPECT_EQ(gPauses, (std::vector<std::string>{"first paused", "last paused"}));
    gPauses.clear();
    World::Get().SendApplicationPause(false);
    EXPECT_EQ(gPauses, (std::vector<std::string>{"first resumed", "last resumed"}));
}

}  // namespace
