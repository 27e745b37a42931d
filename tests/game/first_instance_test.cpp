// The scene's single services: the first one created is the one everybody reaches, also after a reload.
#include <gtest/gtest.h>

#include "game/screens/ui.h"
#include "game_scene_fixture.h"

using engine::GameObject;
using engine::Ref;
using game::LoaderService;
using game::StoreManager;
using game::UI;

namespace gametest {
namespace {

// Builds a second store and overlay service after the fixture's, and two page managers.
class FirstInstanceTest : public GameSceneTest {
protected:
    void BuildExtras(game::Controller*) override {
        firstUi = GameObject::Create("UI")->AddComponent<UI>();
        GameObject::Create("SecondUI")->AddComponent<UI>();
        GameObject::Create("SecondStoreManager")->AddComponent<StoreManager>();
        GameObject::Create("SecondLoaderService")->AddComponent<LoaderService>();
    }
    Ref<UI> firstUi;
};

TEST_F(FirstInstanceTest, TheFirstOfEachServiceWinsOverLaterOnes) {
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first load" : "after a reload");
        LoadGame();
        ASSERT_TRUE(firstUi && store && loader);
        EXPECT_EQ(UI::Instance.get(), firstUi.get());
        EXPECT_EQ(StoreManager::instance.get(), store.get());
        EXPECT_EQ(LoaderService::Instance.get(), loader.get());

        // One added while the scene runs changes nothing either.
        GameObject* late = GameObject::Create("LateServices");
        late->AddComponent<UI>();
        late->AddComponent<StoreManager>();
        late->AddComponent<LoaderService>();
        EXPECT_EQ(UI::Instance.get(), firstUi.get());
        EXPECT_EQ(StoreManager::instance.get(), store.get());
        EXPECT_EQ(LoaderService::Instance.get(), loader.get());
    }
}

}  // namespace
}  // namespace gametest
