/*
 * Checks that one object of each kind lives on across scene loads while later copies remove
 * themselves. The tests load small scenes through the harness, ask DontDestroy::Instance for the
 * survivor of a kind and count the objects that are left. A frame is stepped before counting,
 * because a destroyed object goes away only when the frame is run.
 */
#include "game/foundation/dont_destroy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using game::DontDestroy;

// A scene that builds one object per name, each carrying DontDestroy (kind from the name, or given).
std::function<void()> SceneOf(std::vector<std::string> names, std::string kind = "") {
    // Names and kind are captured by value, since the returned function runs after this one's
    // parameters are gone.
    return [names, kind] {
        for (const std::string& name : names)
            GameObject::Create(name)->AddComponent<DontDestroy>()->kind = kind;
    };
}

int Count(const std::string& name) {
    int n = 0;
    for (auto* d : GameObject::FindObjectsOfType<DontDestroy>()) n += d->gameObject()->name == name ? 1 : 0;
    return n;
}

TEST(DontDestroyTest, TheFirstOfEachKindSurvivesReloadsAndItsCopiesDestroyThemselves) {
    test::Harness h;
    h.LoadScene(SceneOf({"Navigation", "Music"}));
    // Kept as plain pointers to compare identity: after each reload the survivor must be this very
    // object, not a new one of the same name.
    DontDestroy* navigation = DontDestroy::Instance("Navigation").get();
    DontDestroy* music = DontDestroy::Instance("Music").get();
    ASSERT_NE(navigation, nullptr);
    ASSERT_NE(music, nullptr) << "a second kind is not taken for a copy of the first";
    EXPECT_EQ(music->kind, "Music");

    // The first pass brings in Scenery as a new kind; the second and third bring copies of it, so
    // its count of 1 tests survival as well.
    for (int reload = 0; reload < 3; ++reload) {
        h.LoadScene(SceneOf({"Navigation", "Music", "Scenery"}));
        h.Step(1);
        EXPECT_EQ(DontDestroy::Instance("Navigation").get(), navigation);
        EXPECT_EQ(DontDestroy::Instance("Music").get(), music);
        EXPECT_EQ(Count("Navigation"), 1);
        EXPECT_EQ(Count("Music"), 1);
        EXPECT_EQ(Count("Scenery"), 1) << "the scene's first of a new kind survives from now on";
    }
}

TEST(DontDestroyTest, AnExplicitKindGroupsObjectsOfDifferentNames) {
    test::Harness h;
    h.LoadScene([] {
        GameObject::Create("MenuMusic")->AddComponent<DontDestroy>()->kind = "music";
        // The kind is set once AddComponent has returned, so the component has to read it later
        // than that.
        GameObject::Create("FightMusic")->AddComponent<DontDestroy>()->kind = "music";
    });
    h.Step(1);
    // MenuMusic was created first and therefore stays; the later object of the same kind goes.
    EXPECT_EQ(Count("MenuMusic"), 1);
    EXPECT_EQ(Count("FightMusic"), 0);
}

TEST(DontDestroyTest, WhenTheSurvivorIsGoneTheNextOneTakesItsPlace) {
    test::Harness h;
    h.LoadScene(SceneOf({"Navigation"}));
    engine::Destroy(DontDestroy::Instance("Navigation")->gameObject());
    h.Step(1);
    EXPECT_FALSE(DontDestroy::Instance("Navigation"));

    h.LoadScene(SceneOf({"Navigation"}));
    auto next = DontDestroy::Instance("Navigation");
    ASSERT_TRUE(next);
    // An empty scene builds no candidate, so whatever is found afterwards was carried over.
    h.LoadScene([] {});
    EXPECT_EQ(DontDestroy::Instance("Navigation").get(), next.get()) << "the new one survives in turn";
    EXPECT_EQ(Count("Navigation"), 1);
}

}  // namespace
