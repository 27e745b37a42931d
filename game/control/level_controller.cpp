#include "game/control/level_controller.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/coin_system.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kDevelopmentCoins = 16000;

}  // namespace

void LevelController::OnCreate() {
    // Defaults only for missing keys: progress already stored is never touched.
    if (!engine::Prefs::HasKey(GENERATION_KEY)) engine::Prefs::SetInt(GENERATION_KEY, 0);
    if (!engine::Prefs::HasKey(LEVEL_KEY)) engine::Prefs::SetInt(LEVEL_KEY, 0);
    if (!engine::Prefs::HasKey(LevelNoKey)) engine::Prefs::SetInt(LevelNoKey, 1);
    for (std::string_view id : kStarterItems) GrantStarter(std::string(id));
}

void LevelController::GrantStarter(const std::string& item) {
    if (StoreManager::IsPurchased(item)) return;
    // Adding 1 to anything but nothing would never make 1 (a second grant, a hand edit): start from nothing.
    engine::Prefs::Batch batch;
    engine::Prefs::DeleteKey(item);
    StoreManager::GiveProduct(item, 1);
}

void LevelController::OnEnable() {
    // The tutorial flag follows the stored index, not debugLevel.
    if (Controller::self && Controller::self->robotSpawnController)
        Controller::self->robotSpawnController->isThisTurorialLevel =
            engine::Prefs::GetInt(LEVEL_KEY, 0) == 0;
    currentLevel = GetCurrentLevelIndex();
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) {
        engine::Debug::LogError("LevelController: the level list is empty; no arena was built");
        return;
    }
    const Level& level = levels[currentLevel];
    if (!level.levelTemplate) {
        engine::Debug::LogErrorf("LevelController: level {} has no arena template; no arena was built",
                                 currentLevel);
        return;
    }
    engine::GameObject* arena = engine::Instantiate(level.levelTemplate.get());
    currentLevelView = arena ? arena->GetComponent<LevelView>() : nullptr;
    if (!currentLevelView)
        engine::Debug::LogErrorf("LevelController: the arena of level {} has no LevelView", currentLevel);
}

void LevelController::OnStart() {
    if (engine::Application::isDevelopmentBuild && GiveAllProducts && StoreManager::instance) {
        // Copied: a purchase-event subscriber might touch the catalogue while we grant.
        const auto catalogue = StoreManager::instance->nonConsumableProducts;
        for (const auto& product : catalogue)
            if (!StoreManager::IsPurchased(product.id)) StoreManager::GiveProduct(product.id, 1);
    }
    levelPlayTime = 0;
    if (engine::Application::isDevelopmentBuild) {
        engine::Debug::Logf("LevelController: development build: the coin balance {} is set to {}",
                            CoinSystem::Instance().Coins(), kDevelopmentCoins);
        CoinSystem::Instance().Coins(kDevelopmentCoins);
    }
}

void LevelController::OnFixedUpdate() {
    if (GlobalData::isInGamePlay && !GlobalData::isGameOver) levelPlayTime += engine::Time::deltaTime;
}

int LevelController::RequestedLevelIndex() const {
    // Below 0 is left to the level-list check, which plays on from level 1.
    return debugLevel != -1 ? debugLevel : stored_.Read(LEVEL_KEY, 0);
}

int LevelController::GetCurrentLevelIndex() const {
    const int requested = RequestedLevelIndex();
    const int count = static_cast<int>(levels.size());
    if (requested >= 0 && requested < count) return requested;
    // A list shortened since the index was stored (or a mistyped debugLevel): play on from the first real
    // level rather than address a level that does not exist.
    const int fallback = count > 1 ? 1 : 0;
    if (!reportedBadIndex_) {
        reportedBadIndex_ = true;
        engine::Debug::LogWarningf(
            "LevelController: level index {} is outside the {} levels; playing index {}", requested, count,
            fallback);
    }
    return fallback;
}

int LevelController::GetCurrentLevleNo() const {
    return stored_.Read(LevelNoKey, 0, 1);
}

int LevelController::GetGenerationIndx() const {
    return stored_.Read(GENERATION_KEY, 0, 0);
}

float LevelController::GetCurrentLevelDifficultyLevel() const {
    const int index = GetCurrentLevelIndex();
    if (index < 0 || index >= static_cast<int>(levels.size())) return 0;
    return static_cast<float>(levels[index].LevelDiffeculty) / 100.f;
}

engine::Vector3 LevelController::GetRandomPositionInArena() {
    if (!currentLevelView) {
        engine::Debug::LogWarning("LevelController: no arena for a random point; using the origin");
        return engine::Vector3(0, 0, 0);
    }
    const LevelView& view = *currentLevelView;
    if (view.isCurrentArenaIsCircle) {
        const float u1 = engine::Random::value();
        const float u2 = engine::Random::value();
        a = kTwoPi * u1;
        r = view.radious * std::sqrt(u2);  // the root spreads points evenly over the disc
        return engine::Vector3(r * std::cos(a), 0, r * std::sin(a));
    }
    const float x = engine::Random::Range(view.lengthRange.x, view.lengthRange.y);
    const float z = engine::Random::Range(view.wideRange.x, view.wideRange.y);
    return engine::Vector3(x, 0, z);
}

void LevelController::OnLevelFinish(bool success) {
    if (GlobalData::isGameOver) return;
    isSuccess = success;
    if (Controller::self && Controller::self->gameController) {
        Controller::self->gameController->DoGameOver();
    } else {
        // The level is over all the same: a later finish must not advance the progress again.
        GlobalData::isGameOver = true;
        engine::Debug::LogError("LevelController: no GameController in the registry; no game-over page");
    }
    if (isSuccess) UnlockNewLevel();
}

void LevelController::UnlockNewLevel() {
    const int index = GetCurrentLevelIndex();
    const int next = index < static_cast<int>(levels.size()) - 1 ? index + 1 : 1;
    engine::Prefs::Batch batch;  // a game killed in between must not keep the index without the number
    engine::Prefs::SetInt(LEVEL_KEY, next);
    // The number never wraps: at the largest storable number it stays there.
    const int number = GetCurrentLevleNo();
    if (number == std::numeric_limits<int>::max())
        engine::Debug::LogWarningf("LevelController: the level number stays at {}", number);
    engine::Prefs::SetInt(LevelNoKey, number == std::numeric_limits<int>::max() ? number : number + 1);
}

void LevelController::SetCurrentLevel() {
    engine::Prefs::SetInt(LEVEL_KEY, currentLevel);
}

}  // namespace game
