#pragma once
// Coarse game state shared by screens and gameplay. Process-wide, false at start, never stored, and kept
// across scene loads: a reload does not reset them, the components that run after it do.

namespace game {

struct GlobalData {
    // --- flags that steer behaviour ---
    static inline bool isStartMovement = false;   // robots may fire and opponents wander
    static inline bool isStartBossFight = false;  // the boss duel runs
    static inline bool isInGamePlay = false;      // the fight page is up; runs the level's play clock
    static inline bool isGameOver = false;        // the level has ended; blocks a second level end
    static inline bool isInPause = false;         // read by the Back key; nothing sets it

    // --- recorded by the flow, read by no component ---
    static inline bool isToMove = false;
    static inline bool isMovedFirst = false;
    static inline bool isToSwitch = false;
    static inline bool isToShowGameOverUI = false;
    static inline bool isInPurchasePage = false;
    static inline bool isScoredFirst = false;

    // Every flag back to its process-start value (tests start from a clean process state with this).
    static void ResetAll() {
        isStartMovement = isStartBossFight = isInGamePlay = isGameOver = isInPause = false;
        isToMove = isMovedFirst = isToSwitch = isToShowGameOverUI = isInPurchasePage = isScoredFirst = false;
    }
};

}  // namespace game
