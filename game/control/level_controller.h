#pragma once
// The level list, the player's stored progress, the current arena, and how the level ended.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "game/control/level.h"
#include "game/control/level_view.h"
#include "game/foundation/stored_int_reader.h"

namespace game {

class CommonView;

class LevelController : public engine::Behaviour {
    ENGINE_COMPONENT(LevelController)
public:
    // Preference keys of the level progress; this component is their only writer.
    static constexpr std::string_view LEVEL_KEY = "LEVELS_KEY";           // index into levels; 0 = tutorial
    static constexpr std::string_view LevelNoKey = "LEVEL_NO_KEY";        // number shown; never wraps
    static constexpr std::string_view GENERATION_KEY = "GENERATION_KEY";  // opponent generation set
    // Owned by every player from the first launch.
    static constexpr std::string_view kStarterItems[] = {"torso1", "hand1", "leg1", "helmet1", "gun1"};

    std::vector<Level> levels;     // index 0 is the tutorial
    int debugLevel = -1;           // development override of the level index; -1 uses the stored one
    bool GiveAllProducts = false;  // development builds: grant every catalogue item at start
    int currentLevel = 0;          // index of the level whose arena this scene built
    engine::Ref<LevelView> currentLevelView;
    bool isSuccess = false;    // result of the finished level
    int collectableCoins = 0;  // coins of the finished level (game-over page)
    float levelPlayTime = 0;   // physics-step seconds spent in play
    float a = 0, r = 0;        // angle (radians) and radius of the last random disc point
    bool readyToPlay = false;  // read and written by nothing
    engine::Vector3 rndPos;    // read and written by nothing

    // debugLevel when set, else the stored level index; an index outside the level list plays index 1.
    int GetCurrentLevelIndex() const;
    // The stored level number (0 when absent, 1 when the store holds a number below 1).
    int GetCurrentLevleNo() const;
    // The stored opponent generation set (0 when absent or below 0).
    int GetGenerationIndx() const;
    // The current level's difficulty as a fraction (percent / 100, not clamped).
    float GetCurrentLevelDifficultyLevel() const;
    // A uniform random point of the current arena's ground (y = 0, world space).
    engine::Vector3 GetRandomPositionInArena();
    // Ends the level once: records the result, shows the game over, and on a win moves the progress on.
    void OnLevelFinish(bool success);
    // Stores the next level index (after the last level: 1) and counts the level number up.
    void UnlockNewLevel();
    // Stores currentLevel as the level index. Nothing calls it.
    void SetCurrentLevel();
    bool IsLevelSuccess() const { return isSuccess; }

    // --- the end of the fight (level_controller_sequences.cpp) ---
    // The last opponent fell: stop the player and begin the tutorial's short wait or the big-robot assembly.
    void OnAllOpponentDead();
    // Wins the level one second (scaled) later.
    engine::Routine DoWaitAndGameOver();
    // The big-robot assembly: player stopped, big robot shown, carried parts fly in, its skin set revealed;
    // then the win, or on a boss level the boss-fight intro.
    engine::Routine AssembleSequence();
    // Sends the player's carried parts, one by one, into the big robot within totalTime seconds.
    engine::Routine GivePartsToPlayerBoss(float totalTime);
    // Begins the boss-fight intro.
    void MoveToBossFight();
    // The big robot jumps away, the duel arena replaces the fight arena and the duel is started.
    engine::Routine InitializeBossFight();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    // The index GetCurrentLevelIndex asks for, before it is checked against the level list.
    int RequestedLevelIndex() const;
    // Grants a starter item as exactly 1 when it is not owned.
    static void GrantStarter(const std::string& item);

    mutable bool reportedBadIndex_ = false;  // the warning about a bad index is logged once per scene
    mutable StoredIntReader stored_{"LevelController"};

    // The player's robot, while it lives; null once it died or when there is none.
    CommonView* LivingPlayer() const;
    // The player lives and the level is not over: an end-of-level routine may take its next step.
    bool SequenceGoesOn() const;
};

}  // namespace game
