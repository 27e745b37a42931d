#pragma once
// The driver's lines on standard output. Tests and scripts read them, so their shape is fixed.
#include <string>

namespace app::autoplay {

// A finished level.
struct LevelResult {
    int number = 0;  // the level number shown to the player
    int index = 0;   // the stored level index when the level started
    bool won = false;
    double gameSeconds = 0;  // scaled game time from the level's start to its end
    int kills = 0;           // opponents the player killed
    int frames = 0;          // frames from the level's start to its end
};

// Where a level stood when the driver gave up on it.
struct Standing {
    int number = 0;
    int index = 0;
    int frames = 0;
    std::string page;  // the page on screen
    bool playerAlive = false;
    int opponentsAlive = 0;
    int partsChosen = 0;
};

// "autoplay: level=3 index=2 result=won game_seconds=41.27 kills=6 frames=2476"
std::string LevelLine(const LevelResult& result);
// "autoplay: levels=1 won=1 lost=0"
std::string SummaryLine(int levels, int won, int lost);
// "autoplay: level=3 index=2 not finished after 36000 frames: page=UIGamePlay player=alive opponents_alive=4
// parts_chosen=5"
std::string StuckLine(const Standing& standing);

}  // namespace app::autoplay
