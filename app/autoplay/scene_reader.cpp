/*
 * Answers questions about the scene by reading the game's shared controllers and pages, or by
 * searching the scene for parts and pickups. It keeps no state of its own, so each call reflects
 * the scene at that moment. Absent controllers or pages turn into null, an empty list, zero or no
 * value, which spares callers from checking the chain themselves. Points for buttons, the stick
 * and parts pass through OnScreen, so a tap or drag can start there.
 */
#include "app/autoplay/scene_reader.h"

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/combat/boost_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/control/controller.h"
#include "game/control/game_joystick.h"
#include "game/control/input_controller.h"
#include "game/control/level_controller.h"
#include "game/control/level_view.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/store_manager.h"
#include "game/screens/ui.h"
#include "game/screens/ui_game_play.h"

namespace app::autoplay {
namespace {

// A part dragged above this height is chosen; the driver aims a little higher.
constexpr float kChooseAimHeight = 3.7f;

// The left and bottom edges are inside and the right and top edges are outside: on a screen 1920
// wide, x = 0 passes and x = 1920 does not.
bool OnScreen(engine::Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width) &&
           p.y < static_cast<float>(engine::Screen::height);
}

game::RobotSpawnController* Spawner() {
    return game::Controller::self ? game::Controller::self->robotSpawnController.get() : nullptr;
}

}  // namespace

// The point may still lie outside the screen; a caller that means to touch it has to test it with
// OnScreen.
std::optional<engine::Vector2> SceneReader::ToScreen(const engine::Vector3& world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // Behind the camera the projection still yields an x and y, but they do not mark a place where
    // the point is seen.
    if (screen.z <= 0) return std::nullopt;
    return engine::Vector2(screen.x, screen.y);
}

std::vector<PartChoice> SceneReader::ChoosableParts() {
    std::vector<PartChoice> choices;
    for (game::Part* part : engine::GameObject::FindObjectsOfType<game::Part>()) {
        if (!part->isInStore || part->isSelected || part->isDragging) continue;
        if (!part->gameObject()->activeInHierarchy()) continue;
        if (!game::StoreManager::IsPurchased(part->partID)) continue;
        const engine::Vector3 at = part->transform()->position();
        const auto screen = ToScreen(at);
        // Same x and z as the part, only higher, so the drag from one point to the other lifts the
        // part straight up in the world.
        const auto above = ToScreen({at.x, kChooseAimHeight, at.z});
        // Both ends of the drag must be reachable; a part whose aim point falls above the top edge
        // is left out.
        if (!screen || !above || !OnScreen(*screen) || !OnScreen(*above)) continue;
        choices.push_back({part, *screen, *above});
    }
    return choices;
}

std::optional<StickPoints> SceneReader::Stick() {
    // The fight page hands its stick to the input controller; searching the scene for it every frame
    // would cost more than the rest of the frame.
    const game::InputController* input =
        game::Controller::self ? game::Controller::self->inputController.get() : nullptr;
    // Both the input controller and its joystick may be absent, as they are before a fight page
    // has handed its stick over.
    const game::GameJoystick* stick = input ? input->joystick.get() : nullptr;
    if (!stick || !stick->isActiveAndEnabled() || !stick->background) return std::nullopt;
    engine::Rect rect;
    if (!engine::RectTransformUtility::ScreenRect(stick->background.get(), rect)) return std::nullopt;
    if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
    StickPoints points;
    points.centre = {rect.x + rect.width / 2, rect.y + rect.height / 2};
    // Half the shorter side, so the radius fits inside the background: 300 by 200 pixels gives
    // 100.
    points.radius = std::min(rect.width, rect.height) / 2;
    points.taken = stick->isTakingInput;
    if (!OnScreen(points.centre)) return std::nullopt;
    return points;
}

// The shared test for anything to be tapped. A rectangle at (100, 50) that is 200 wide and 60 high
// gives (200, 80); one whose centre is off the screen gives nothing, even if an edge of it shows.
std::optional<engine::Vector2> SceneReader::ButtonPoint(const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    const auto* button = object->GetComponent<engine::Button>();
    // Only a Button that is switched off rules the object out; an object without a Button
    // component is still given a point.
    if (button && !button->interactable()) return std::nullopt;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(object->transform());
    engine::Rect r;
    // An object whose transform is not a RectTransform fails the cast and has no screen rectangle
    // to aim at.
    if (!rect || !engine::RectTransformUtility::ScreenRect(rect, r) || r.width <= 0 || r.height <= 0)
        return std::nullopt;
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    if (!OnScreen(centre)) return std::nullopt;
    return centre;
}

std::optional<engine::Vector2> SceneReader::BoostButton() {
    const auto& page = game::UIGamePlay::Instance;
    return page && page->boostButton ? ButtonPoint(page->boostButton.get()) : std::nullopt;
}

game::CommonView* SceneReader::Player() {
    if (!game::Controller::self || !game::Controller::self->robotAssembleController) return nullptr;
    return game::Controller::self->robotAssembleController->robotCView.get();
}

// The pointers are borrowed from the spawner's list and own nothing, so fetch them afresh rather
// than keeping them across a scene change.
std::vector<game::CommonView*> SceneReader::LiveOpponents() {
    std::vector<game::CommonView*> live;
    game::RobotSpawnController* spawner = Spawner();
    if (!spawner) return live;
    for (const auto& opponent : spawner->opponentPlayerList)
        if (opponent && !opponent->isPlayerDead && opponent->gameObject()->activeInHierarchy())
            live.push_back(opponent.get());
    return live;
}

// Counted anew from the dead opponents' attackBy on each call, so kills made by other robots are
// left out.
int SceneReader::PlayerKills() {
    game::RobotSpawnController* spawner = Spawner();
    game::CommonView* player = Player();
    // Without this check an opponent with no recorded attacker would match a null player and count
    // as a kill.
    if (!spawner || !player) return 0;
    int kills = 0;
    for (const auto& opponent : spawner->opponentPlayerList)
        if (opponent && opponent->isPlayerDead && opponent->healthHandler &&
            opponent->healthHandler->attackBy.get() == player)
            ++kills;
    return kills;
}

// This is the spawner's own counter, whereas LiveOpponents goes through the list and also drops
// inactive robots, so the two need not agree.
int SceneReader::AliveCount() {
    game::RobotSpawnController* spawner = Spawner();
    return spawner ? spawner->aliveOpponentCounter : 0;
}

// Dead opponents still in the list are counted too.
int SceneReader::SpawnedCount() {
    game::RobotSpawnController* spawner = Spawner();
    return spawner ? static_cast<int>(spawner->opponentPlayerList.size()) : 0;
}

game::LevelController* SceneReader::Level() {
    return game::Controller::self ? game::Controller::self->levelController.get() : nullptr;
}

// Searches the whole scene on each call, so its cost grows with the scene.
std::vector<engine::Vector3> SceneReader::BoostPickups() {
    std::vector<engine::Vector3> pickups;
    for (const game::BoostHandler* pickup : engine::GameObject::FindObjectsOfType<game::BoostHandler>())
        if (!pickup->isBoostTaken && pickup->gameObject()->activeInHierarchy())
            pickups.push_back(pickup->transform()->position());
    return pickups;
}

// The circle's radius and the x and z ranges are copied whatever the shape; the circle flag tells
// the reader which shape the arena has.
ArenaBounds SceneReader::Arena() {
    ArenaBounds bounds;
    const game::LevelController* level = Level();
    const game::LevelView* view = level ? level->currentLevelView.get() : nullptr;
    if (!view) return bounds;
    bounds.circle = view->isCurrentArenaIsCircle;
    bounds.radius = view->radious;
    bounds.xRange = view->lengthRange;
    bounds.zRange = view->wideRange;
    return bounds;
}

std::string SceneReader::PageName() {
    if (!game::UI::Instance || !game::UI::Instance->currentActivePage) return "none";
    return game::UI::Instance->currentActivePage->name;
}

}  // namespace app::autoplay
