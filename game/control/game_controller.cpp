/*
 * Writes the GlobalData flags of the level's flow and asks the page manager for the matching page.
 * DoReset runs from OnStart and lowers the flow flags; DoPlay allows movement and shows the fight,
 * and DoGameOver forbids it again and shows the end page through a routine. The flags are written
 * before the page is requested, so a scene without a UI still changes state.
 */
#include "game/control/game_controller.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/prefs/prefs.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/economy/ui_purchase_page_currency.h"
#include "game/foundation/global_data.h"
#include "game/screens/navigation.h"
#include "game/screens/ui.h"

namespace game {

namespace {

int StoredCoins() {
    return StoreManager::GetBalance(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY));
}

// The page manager, or null with a logged reason: a flow switch without one changes the flags only.
UI* PageManager(const char* forWhat) {
    if (!UI::Instance) engine::Debug::LogErrorf("GameController: no UI in the scene to show the {}", forWhat);
    return UI::Instance.get();
}

}  // namespace

void GameController::DoReset() {
    UIPurchasePageCurrency::UpdateCurrency(StoredCoins());
    UIGamePlayCurrency::UpdateCurrency(StoredCoins());
    GlobalData::isToMove = false;
    GlobalData::isToSwitch = false;
    GlobalData::isGameOver = false;
    GlobalData::isToShowGameOverUI = false;
    GlobalData::isInGamePlay = false;
    GlobalData::isInPurchasePage = false;
    GlobalData::isScoredFirst = false;
}

void GameController::DoPlay() {
    GlobalData::isToMove = true;
    GlobalData::isMovedFirst = false;
    GlobalData::isGameOver = false;
    if (UI* ui = PageManager("fight page")) ui->Show(ui->gamePlayTemplate.get(), true, true);
}

void GameController::DoGameOver() {
    // LevelController::OnLevelFinish returns early once this is set, so a second finish of the
    // same level neither asks for the page again nor advances the progress.
    GlobalData::isGameOver = true;
    GlobalData::isInGamePlay = false;
    GlobalData::isToSwitch = false;
    GlobalData::isToMove = false;
    GlobalData::isMovedFirst = false;
    StartRoutine(GameOver());
}

engine::Routine GameController::GameOver() {
    if (UI* ui = PageManager("game-over page")) ui->Show(ui->gameOverTemplate.get(), true, false);
    co_await engine::NextFrame();
}

void GameController::DoRevive() {
    GlobalData::isInPause = false;
    engine::Time::timeScale = 1;
}

void GameController::DoReplay() {
    if (!Navigation::Instance) {
        engine::Debug::LogError("GameController: no scene navigation to reload the scene; nothing reloaded");
        return;
    }
    Navigation::Instance->LoadScene(0, true);
}

void GameController::SetLastAdvShowTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    // The layout follows the stream's locale; in the classic one it is month/day/two-digit year,
    // then a 24-hour time such as 18:05:00.
    text << std::put_time(&local, "%x %X");
    engine::Prefs::SetString("lastAdvShowTime", text.str());
}

}  // namespace game
