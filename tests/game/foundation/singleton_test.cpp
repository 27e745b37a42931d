/*
 * Checks which component Singleton hands out as scenes and objects come and go, using a bare
 * Keeper component. Most of the tests depend on when Instance is read, as an earlier read can
 * settle what a later one returns. The missing case is judged by counting matching lines in the
 * debug log.
 */
#include "game/foundation/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "tests/support/harness.h"

using engine::Debug;
using engine::GameObject;

namespace game_test {

class Keeper : public game::Singleton<Keeper> {
    ENGINE_COMPONENT(Keeper)
};

}  // namespace game_test

namespace {

using game_test::Keeper;

// Has to match the logged line exactly, including the namespace, so renaming or moving Keeper
// means changing this text too.
constexpr const char* kMissing =
    "An instance of game_test::Keeper is needed in the scene, but there is none.";

int MissingLines() {
    int n = 0;
    for (const auto& line : Debug::Lines())
        if (line.text == kMissing) ++n;
    return n;
}

TEST(SingletonTest, FirstFoundWinsAndStaysWhileItLives) {
    test::Harness h;
    h.LoadScene([] {});
    auto* first = GameObject::Create("A")->AddComponent<Keeper>();
    // This read must come before B exists; it settles on A, and the later read shows that a second
    // component does not replace it.
    EXPECT_EQ(Keeper::Instance().get(), first);
    GameObject::Create("B")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance().get(), first);
}

TEST(SingletonTest, AReloadedSceneYieldsItsOwnComponent) {
    test::Harness h;
    h.LoadScene([] { GameObject::Create("Old")->AddComponent<Keeper>(); });
    // Read before the reload so that an instance of the old scene has already been handed out.
    Keeper* old = Keeper::Instance().get();
    ASSERT_NE(old, nullptr);
    h.LoadScene([] { GameObject::Create("New")->AddComponent<Keeper>(); });
    Keeper* fresh = Keeper::Instance().get();
    ASSERT_NE(fresh, nullptr);
    // Compared by name, since a new component could be given the address of the old one.
    EXPECT_EQ(fresh->gameObject()->name, "New");
}

TEST(SingletonTest, ASceneWithoutOneLogsOnEveryReadAndReturnsEmpty) {
    test::Harness h;
    h.LoadScene([] {});
    Debug::ClearLines();
    EXPECT_FALSE(Keeper::Instance());
    EXPECT_FALSE(Keeper::Instance());
    EXPECT_EQ(MissingLines(), 2);
}

TEST(SingletonTest, AnInactiveComponentIsNotFound) {
    test::Harness h;
    h.LoadScene([] {});
    auto* go = GameObject::Create("Off");
    go->AddComponent<Keeper>();
    go->SetActive(false);
    EXPECT_FALSE(Keeper::Instance());
}

}  // namespace
