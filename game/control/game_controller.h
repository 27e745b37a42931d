#pragma once
// The switches of a level's road: reset at scene start, play, game over, revive, pause and replay. Each
// writes the game-state flags and, where the page changes, asks the screen manager for the page.
#include "engine/core/core.h"

namespace game {

class GameController : public engine::Behaviour {
    ENGINE_COMPONENT(GameController)
public:
    static inline bool calledFIrst = false;  // nothing reads or writes it

    // Clears the flow flags and shows the coin balance on both coin labels. Runs before the first frame.
    void DoReset();
    // Switches to the fight: the fight page replaces the current page behind the loading image.
    void DoPlay();
    // Ends the level: the game-over page replaces the current page within this call.
    void DoGameOver();
    // Resumes after a pause (time scale 1).
    void DoRevive();
    // Pausing a fight has no behaviour in this game.
    void DoPause() {}
    // Reloads the scene, animated. Nothing calls it.
    void DoReplay();
    // Stores the local date and time under "lastAdvShowTime". Nothing calls it or reads the key.
    void SetLastAdvShowTime();

protected:
    void OnStart() override { DoReset(); }

private:
    engine::Routine GameOver();
};

}  // namespace game
