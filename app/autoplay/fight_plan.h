#pragma once
// How the driver fights, decided from what the screen shows and nothing else: which opponent to go for,
// where to stand to shoot it (out of every opponent's line of fire, at a distance that suits the weapon)
// and which way to push the stick to get there. No scene is read here.
#include <vector>

#include "engine/math/math.h"
#include "game/combat/gun_module.h"

namespace app::autoplay {

// An opponent as the player sees it: where it stands and which way it faces.
struct SeenRobot {
    engine::Vector3 position;
    engine::Vector3 forward;
};

// The ground the player's robot may stand on.
struct ArenaBounds {
    bool circle = true;
    float radius = 10;                // a disc about the world origin (every arena clamps to it)
    engine::Vector2 xRange{-10, 10};  // a rectangle's x extent
    engine::Vector2 zRange{-10, 10};  // a rectangle's z extent
};

struct FightPicture {
    engine::Vector3 position;
    engine::Vector3 forward;
    game::GunModule gun = game::GunModule::laserGun;
    std::vector<SeenRobot> opponents;      // the live ones
    std::vector<engine::Vector3> pickups;  // boost pickups still lying in the arena
    ArenaBounds arena;
};

struct FightMove {
    int target = -1;          // index into the opponents, -1 without one
    engine::Vector3 goal;     // the ground point walked to
    engine::Vector2 steer;    // the stick's deflection, length 1 (zero: stand)
    bool inPosition = false;  // at the firing post, turned towards the target: a release may fire
};

// The distance, in metres, the weapon kind is best fired from: close for the reach weapons, a few metres
// for the guns (their shots are slow, so nearer means fewer misses), inside the robot's sensing box.
float FiringDistance(game::GunModule gun);

// Whether a ground point lies in an opponent's line of fire: ahead of it, within its sensing reach and
// a margin to either side.
bool InLineOfFire(const SeenRobot& opponent, const engine::Vector3& point);

// The opponent to go for: near, and preferably standing apart from the others. `current` (or -1) is kept
// unless another is clearly better, so the driver does not dither between two.
int PickTarget(const FightPicture& picture, int current);

// Where to stand to fire at opponent `target`: at the weapon's distance from it, out of every opponent's
// line of fire, inside the arena, as near to the player as those allow.
engine::Vector3 FiringPost(const FightPicture& picture, int target);

// This frame's plan against `target` (see PickTarget): a pickup close by is taken on the way, the firing
// post is walked to, and there the robot turns to the target.
FightMove PlanMove(const FightPicture& picture, int target);

}  // namespace app::autoplay
