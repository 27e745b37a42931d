/*
 * Runs one input stepper per frame, chosen by the phase of the level, then checks after the frame
 * whether the level has ended or overrun its frame limit. A change of level controller restarts
 * the per-level state, while the won and lost counts run on. The assembly, fight and duel steppers
 * share one pointer, so BeforeFrame stops at the first that claims the frame. AfterFrame returning
 * false ends the run, and Finish turns the outcome into an exit code.
 */
#include "app/autoplay/autoplay_driver.h"

#include <cstdio>
#include <string>

#include "app/autoplay/scene_reader.h"
#include "app/autoplay/shop_report.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/combat/common_view.h"
#include "game/control/level_controller.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"
#include "game/screens/ui_game_over.h"

namespace app::autoplay {
namespace {

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);  // read line by line by whoever runs us
}

int Balance() {
    return game::StoreManager::GetBalance(std::string(game::StoreManager::DEFAULT_VIRTUAL_CURENCY));
}

}  // namespace

AutoplayDriver::AutoplayDriver(const AutoplaySettings& settings)
    : settings_(settings),
      rng_(settings.seed),
      assembly_(input_, rng_, settings.seed),
      fight_(input_),
      duel_(input_),
      gameOver_(input_, settings.seed % 2 == 1, settings.shop) {
    if (settings.shop) visit_ = std::make_unique<VisitStepper>(input_, PrintLine);
}

void AutoplayDriver::StartLevel(game::LevelController* level) {
    level_ = level;
    levelOver_ = false;
    inFight_ = false;
    levelNumber_ = level ? level->GetCurrentLevleNo() : 0;
    // Read at the start and kept, so the report still shows this index if the stored one changes
    // during the level.
    levelIndex_ = engine::Prefs::GetInt(game::LevelController::LEVEL_KEY, 0);
    levelFrames_ = 0;
    levelStartTime_ = engine::Time::timeAsDouble;
    assembly_.Reset();
    fight_.Reset();
    duel_.Reset();
    gameOver_.Reset();
    if (visit_) visit_->Reset();
    bonusReported_ = false;
    giftReported_ = false;
    pageFrames_ = 0;
}

// Order matters: once a fight has claimed a frame, inFight_ keeps the visit and assembly steppers
// out until the next StartLevel. The duel goes before the fight, which would otherwise press the
// stick during a duel.
void AutoplayDriver::BeforeFrame() {
    game::LevelController* level = SceneReader::Level();
    if (level != level_.get()) StartLevel(level);
    if (levelOver_) {
        gameOver_.Step();
        return;
    }
    if (visit_ && !inFight_ && visit_->Step(levelsFinished(), levelNumber_)) return;
    if (!inFight_ && assembly_.Step()) return;
    if (duel_.Step()) return;
    if (fight_.Step()) inFight_ = true;
}

// Writes won only when it returns true, so the caller initialises it.
bool AutoplayDriver::LevelEnded(bool& won) const {
    if (!level_) return false;
    // The level controller's finish has run (it ends the game state and records the result) and the
    // game-over page has paid the level.
    if (game::GlobalData::isGameOver && game::UIGameOver::Instance) {
        won = level_->IsLevelSuccess();
        return true;
    }
    return false;
}

Standing AutoplayDriver::Where() const {
    Standing s;
    s.number = levelNumber_;
    s.index = levelIndex_;
    s.frames = levelFrames_;
    s.page = SceneReader::PageName();
    const game::CommonView* player = SceneReader::Player();
    // With no player in the scene this reads as dead.
    s.playerAlive = player && !player->isPlayerDead;
    s.opponentsAlive = SceneReader::AliveCount();
    s.partsChosen = assembly_.partsChosen();
    return s;
}

bool AutoplayDriver::StayOnGameOverPage() {
    const game::UIGameOver* page = game::UIGameOver::Instance.get();
    // The free gift pays as its box goes; it is taken before the bonus, whose pop-up reloads the scene.
    if (page && gameOver_.freeGiftTaken() && !giftReported_ && page->freeGift &&
        !page->freeGift->activeSelf()) {
        giftReported_ = true;
        PrintLine(FreeGiftLine(levelNumber_, Balance() - balanceAtEnd_, Balance()));
        // Moving the baseline keeps the gift out of the bonus line: from 100 coins, a gift to 150
        // reports 50, and a bonus to 250 then reports 100, not 150.
        balanceAtEnd_ = Balance();
    }
    if (page && page->BonusGranted() && !bonusReported_) {
        bonusReported_ = true;
        PrintLine(BonusLine(levelNumber_, Balance() - balanceAtEnd_, Balance()));
    }
    // The page gets its own full allowance of framesPerLevel, counted apart from the level's
    // frames.
    if (++pageFrames_ < settings_.framesPerLevel) return true;
    Standing s = Where();
    s.frames = pageFrames_;
    PrintLine(StuckLine(s));
    failed_ = true;
    return false;
}

bool AutoplayDriver::AfterFrame() {
    if (levelOver_) return StayOnGameOverPage();
    ++levelFrames_;
    bool won = false;
    // Tested before the frame limit, so a level ending on its last allowed frame counts as
    // finished.
    if (LevelEnded(won)) {
        levelOver_ = true;
        // Lifts a pointer still held from play before the game-over stepper takes over.
        fight_.Reset();
        duel_.Reset();
        LevelResult result;
        result.number = levelNumber_;
        result.index = levelIndex_;
        result.won = won;
        result.gameSeconds = engine::Time::timeAsDouble - levelStartTime_;
        result.kills = SceneReader::PlayerKills();
        result.frames = levelFrames_;
        result.coins = level_->isSuccess ? level_->collectableCoins : 0;
        result.balance = balanceAtEnd_ = Balance();
        PrintLine(LevelLine(result));
        (won ? won_ : lost_)++;
        // The next level comes through the game-over page's continue (or its bonus pop-up).
        return levelsFinished() < settings_.levels;
    }
    if (levelFrames_ >= settings_.framesPerLevel) {
        PrintLine(StuckLine(Where()));
        failed_ = true;
        return false;
    }
    return true;
}

int AutoplayDriver::Finish() {
    fight_.Reset();
    PrintLine(SummaryLine(levelsFinished(), won_, lost_));
    // A lost level still exits with kExitOk; only running out of frames sets failed_.
    return failed_ ? kExitFailed : kExitOk;
}

}  // namespace app::autoplay
