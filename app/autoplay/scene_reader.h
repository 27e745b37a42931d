#pragma once
// What the driver sees: reads the scene (never changes it) and turns it into screen points to touch,
// the way a player sees the screen.
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/fight_plan.h"
#include "engine/math/math.h"
#include "game/combat/part.h"

namespace engine {
class GameObject;
}

namespace game {
class CommonView;
class GameJoystick;
class LevelController;
}  // namespace game

namespace app::autoplay {

// A part on the assembly screen that a drag upwards would choose.
struct PartChoice {
    game::Part* part = nullptr;
    engine::Vector2 screen;        // where the part is under the pointer
    engine::Vector2 chooseScreen;  // a point above the line a part is chosen past
};

// The stick on screen.
struct StickPoints {
    engine::Vector2 centre;
    float radius = 0;    // a full deflection, in pixels
    bool taken = false;  // a finger holds it (its handle follows the pointer)
};

class SceneReader {
public:
    // The parts shown for the slot being chosen that a drag may choose: owned, shown, not chosen yet, and
    // in front of the main camera. In scene order, so one seed picks the same part every run.
    static std::vector<PartChoice> ChoosableParts();
    // The stick the fight page gave the input controller, while it is on screen.
    static std::optional<StickPoints> Stick();
    // The player's robot (the assembly robot, which becomes the player), or null.
    static game::CommonView* Player();
    // Opponents still alive, in spawn order.
    static std::vector<game::CommonView*> LiveOpponents();
    // Opponents the player's robot has killed.
    static int PlayerKills();
    // The spawner's count of opponents alive (0 without a spawner).
    static int AliveCount();
    // Opponents spawned into this level, alive or dead.
    static int SpawnedCount();
    // The scene's level controller, or null.
    static game::LevelController* Level();
    // The name of the page on screen ("none" without one).
    static std::string PageName();
    // The centre of a shown, interactable button on the screen, as a player would aim at it.
    static std::optional<engine::Vector2> ButtonPoint(const engine::GameObject* object);
    // The fight page's boost button, while it shows.
    static std::optional<engine::Vector2> BoostButton();
    // Where the boost pickups still lying in the arena stand.
    static std::vector<engine::Vector3> BoostPickups();
    // The ground of the level's arena; the default bounds without one.
    static ArenaBounds Arena();
    // The main camera's screen point of a world point; nothing when it lies behind the camera.
    static std::optional<engine::Vector2> ToScreen(const engine::Vector3& world);
};

}  // namespace app::autoplay
