#include "app/autoplay/autoplay_driver.h"

#include <cstdio>
#include <string>

#include "app/autoplay/scene_reader.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/combat/common_view.h"
#include "game/control/level_controller.h"
#include "game/foundation/global_data.h"

namespace app::autoplay {
namespace {

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);  // read line by line by whoever runs us
}

}  // namespace

AutoplayDriver::AutoplayDriver(const AutoplaySettings& settings)
    : settings_(settings), rng_(settings.seed), assembly_(input_, rng_), fight_(input_), duel_(input_) {}

void AutoplayDriver::StartLevel(game::LevelController* level) {
    level_ = level;
    levelOver_ = false;
    inFight_ = false;
    levelNumber_ = level ? level->GetCurrentLevleNo() : 0;
    levelIndex_ = engine::Prefs::GetInt(game::LevelController::LEVEL_KEY, 0);
    levelFrames_ = 0;
    levelStartTime_ = engine::Time::timeAsDouble;
    assembly_.Reset();
    fight_.Reset();
    duel_.Reset();
}

void AutoplayDriver::BeforeFrame() {
    game::LevelController* level = SceneReader::Level();
    if (level != level_.get()) StartLevel(level);
    if (levelOver_) return;
    if (!inFight_ && assembly_.Step()) return;
    if (duel_.Step()) return;
    if (fight_.Step()) inFight_ = true;
}

bool AutoplayDriver::LevelEnded(bool& won) const {
    if (!level_) return false;
    // The level controller's finish has run: it ends the game state and records the result.
    if (game::GlobalData::isGameOver) {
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
    s.playerAlive = player && !player->isPlayerDead;
    s.opponentsAlive = SceneReader::AliveCount();
    s.partsChosen = assembly_.partsChosen();
    return s;
}

bool AutoplayDriver::AfterFrame() {
    if (levelOver_) return false;
    ++levelFrames_;
    bool won = false;
    if (LevelEnded(won)) {
        levelOver_ = true;
        fight_.Reset();
        duel_.Reset();
        LevelResult result;
        result.number = levelNumber_;
        result.index = levelIndex_;
        result.won = won;
        result.gameSeconds = engine::Time::timeAsDouble - levelStartTime_;
        result.kills = SceneReader::PlayerKills();
        result.frames = levelFrames_;
        PrintLine(LevelLine(result));
        (won ? won_ : lost_)++;
        if (levelsFinished() >= settings_.levels) return false;
        // The game-over page has no continue button yet, so the next level cannot be reached by input.
        std::fprintf(stderr,
                     "robot-arena: --autoplay: the game-over page has no continue yet; stopping after %d "
                     "level(s) of %d\n",
                     levelsFinished(), settings_.levels);
        return false;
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
    return failed_ ? kExitFailed : kExitOk;
}

}  // namespace app::autoplay
