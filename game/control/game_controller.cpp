#include "game/control/game_controller.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/prefs/prefs.h"
#include "game/foundation/global_data.h"

namespace game {

void GameController::DoReset() {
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
}

void GameController::DoGameOver() {
    GlobalData::isGameOver = true;
    GlobalData::isInGamePlay = false;
    GlobalData::isToSwitch = false;
    GlobalData::isToMove = false;
    GlobalData::isMovedFirst = false;
    StartRoutine(GameOver());
}

engine::Routine GameController::GameOver() {
    co_await engine::NextFrame();
}

void GameController::DoRevive() {
    GlobalData::isInPause = false;
    engine::Time::timeScale = 1;
}

void GameController::DoReplay() {
    // The animated reload belongs to the scene navigation, which this scene does not carry yet.
    engine::Debug::LogWarning("GameController: DoReplay needs the scene navigation; nothing reloaded");
}

void GameController::SetLastAdvShowTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text << std::put_time(&local, "%x %X");
    engine::Prefs::SetString("lastAdvShowTime", text.str());
}

}  // namespace game
