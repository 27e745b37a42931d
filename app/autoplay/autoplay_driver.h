#pragma once
// The --autoplay driver: plays levels as a player would, through input events only, and prints a line
// for every finished level. The frame loop calls it before and after every tick.
#include <cstdint>
#include <memory>
#include <random>

#include "app/autoplay/assembly_stepper.h"
#include "app/autoplay/autoplay_report.h"
#include "app/autoplay/duel_stepper.h"
#include "app/autoplay/fight_stepper.h"
#include "app/autoplay/game_over_stepper.h"
#include "app/autoplay/input_injector.h"
#include "app/autoplay/visit_stepper.h"
#include "app/game_loop.h"
#include "engine/core/ref.h"

namespace game {
class LevelController;
}

namespace app::autoplay {

struct AutoplaySettings {
    uint32_t seed =
        0;  // picks the parts (an odd seed takes the video bonus); the game's own stream is not drawn from
    int levels = 1;              // finished levels to play
    int framesPerLevel = 36000;  // a level not finished within these frames ends the run as failed
    bool shop = false;           // between levels: the shop, the purchase page and the free gift
};

class AutoplayDriver : public FrameDriver {
public:
    explicit AutoplayDriver(const AutoplaySettings& settings);

    void BeforeFrame() override;
    bool AfterFrame() override;
    // Prints the summary line; 1 when a level could not be finished, else 0.
    int Finish() override;

    int levelsFinished() const { return won_ + lost_; }

private:
    void StartLevel(game::LevelController* level);
    // The level's result once it has ended, from what the level controller recorded.
    bool LevelEnded(bool& won) const;
    // On the game-over page after a level that is not the last: continue to the next level.
    bool StayOnGameOverPage();
    Standing Where() const;

    AutoplaySettings settings_;
    std::mt19937 rng_;
    InputInjector input_;
    AssemblyStepper assembly_;
    FightStepper fight_;
    DuelStepper duel_;
    GameOverStepper gameOver_;
    std::unique_ptr<VisitStepper> visit_;  // with settings.shop
    engine::Ref<game::LevelController> level_;
    bool levelOver_ = false;
    bool inFight_ = false;
    bool failed_ = false;
    bool bonusReported_ = false;  // the bonus line of this level's game-over page is out
    bool giftReported_ = false;   // the free-gift line likewise
    int pageFrames_ = 0;          // frames on the game-over page
    int balanceAtEnd_ = 0;        // the stored coins once the game-over page paid the level
    int levelNumber_ = 0;
    int levelIndex_ = 0;
    int levelFrames_ = 0;
    double levelStartTime_ = 0;
    int won_ = 0;
    int lost_ = 0;
};

}  // namespace app::autoplay
