/*
 * Gives test suites a scene they can load again and again with a chosen number of levels. SetUp
 * only resets static state, so a test can prepare preferences, the catalogue or its own arenas
 * before it calls LoadGame. LoadGame stores its arguments and has the harness run BuildScene,
 * which creates the objects, fills the levels and links the controllers. Derived fixtures add
 * objects through BuildExtras, and the configure callback has the last word. Each load points the
 * Ref members at the new objects.
 */
#pragma once
// A small game scene for tests: registry, store, flow and level controllers over plain test arenas, with a
// fresh in-memory preferences store and the game-state flags at their process-start values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/level_controller.h"
#include "game/economy/loader_service.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace gametest {

// All four values are copied to the arena's view, so the two ranges are set for a circular arena
// as well.
struct ArenaShape {
    bool circle = true;
    float radius = 8;
    engine::Vector2 length{-5, 5};
    engine::Vector2 wide{-3, 3};
};

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        // The event is static, so listeners left by an earlier test would otherwise hear this
        // test's purchases.
        game::StoreManager::OnPurchaseComplete.Clear();
        engine::Application::isDevelopmentBuild = false;
    }
    void TearDown() override {
        game::StoreManager::OnPurchaseComplete.Clear();
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
        engine::Time::timeScale = 1;
    }

    // A test arena: a LevelView named after its level index, so tests can tell which one was built.
    static engine::GameObject* MakeArena(int index, const ArenaShape& shape = {}) {
        // BuildScene looks templates up by this name and BuiltArenaIndex reads the number back
        // from it, so the prefix must be the same in all three.
        auto* root = engine::Templates::Create("TestArena_" + std::to_string(index));
        auto* view = root->AddComponent<game::LevelView>();
        view->isCurrentArenaIsCircle = shape.circle;
        view->radious = shape.radius;
        view->lengthRange = shape.length;
        view->wideRange = shape.wide;
        return root;
    }

    // Loads (or reloads) the scene with `levelCount` levels; `configure` may adjust the level controller
    // before the scene's creation pass.
    void LoadGame(int levelCount = 4, std::function<void(game::LevelController&)> configure = {},
                  const ArenaShape& shape = {}) {
        // Kept in members because BuildScene takes no arguments and runs from inside the harness.
        levelCount_ = levelCount;
        configure_ = std::move(configure);
        shape_ = shape;
        h.LoadScene([this] { BuildScene(); });
    }

    void BuildScene() {
        auto* controller = engine::GameObject::Create("Controller")->AddComponent<game::Controller>();
        store = engine::GameObject::Create("StoreManager")->AddComponent<game::StoreManager>();
        // Taken while the scene is built, so products have to be in the catalogue before LoadGame
        // is called.
        store->nonConsumableProducts = catalogue;
        gameController = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        levelController =
            engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
        for (int i = 0; i < levelCount_; ++i) {
            // An arena already registered under this name is used as it is, which lets a test
            // supply its own through MakeArena. The shape given to LoadGame applies only to
            // indices that have none yet.
            engine::GameObject* arena = engine::Templates::Has("TestArena_" + std::to_string(i))
                                            ? engine::Templates::Get("TestArena_" + std::to_string(i))
                                            : MakeArena(i, shape_);
            game::Level level;
            level.levelTemplate = arena;
            // Values differ from level to level so that tests can tell them apart: index 2 has 5
            // opponents and a difficulty of 20.
            level.numberOfOpponent = 3 + i;
            level.LevelDiffeculty = i * 10;
            levelController->levels.push_back(level);
        }
        auto* loaderObject = engine::GameObject::Create("LoaderService");
        loader = loaderObject->AddComponent<game::LoaderService>();
        overlay = engine::GameObject::Create("Loader", loaderObject->transform());
        overlay->SetActive(false);
        loader->loader = overlay.get();
        controller->gameController = gameController.get();
        controller->levelController = levelController.get();
        BuildExtras(controller);
        // Runs last, when the levels are filled and the controllers linked, so it can override any
        // of that; it is empty when the test passed none.
        if (configure_) configure_(*levelController);
    }
    // More scene objects for a test suite, built after the controllers (the scene's screens).
    virtual void BuildExtras(game::Controller*) {}

    int BuiltArenaIndex() const {
        // No level controller or no arena built yet gives -1, which no real index can be.
        if (!levelController || !levelController->currentLevelView) return -1;
        const std::string& name = levelController->currentLevelView->gameObject()->name;
        // For "TestArena_3" this gives 3. stoi stops at the first character that is not a digit,
        // so text after the number does no harm, but a name without a number there throws.
        return std::stoi(name.substr(std::string("TestArena_").size()));
    }

    // Declared before the Refs, so it is destroyed after them.
    test::Harness h;
    std::vector<game::NonConsumableProduct> catalogue;
    engine::Ref<game::StoreManager> store;
    engine::Ref<game::GameController> gameController;
    engine::Ref<game::LevelController> levelController;
    engine::Ref<game::LoaderService> loader;
    engine::Ref<engine::GameObject> overlay;

private:
    int levelCount_ = 4;
    std::function<void(game::LevelController&)> configure_;
    ArenaShape shape_;
    // Read when the fixture is constructed, before SetUp forces the flag to false, so TearDown can
    // restore the real value.
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

}  // namespace gametest
