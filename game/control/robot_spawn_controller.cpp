/*
 * Fills the arena with opponents and pickups and tracks how many opponents remain.
 * SpawnOpponentRobot reads the count from the current level, then has SpawnOne build robots one by
 * one, each taking a point off the arena's list. Every robot made raises the alive counter; when a
 * later reduction brings it to zero, the level controller is told. Level and arena must be in
 * place before spawning, because both are reached through the level controller.
 */
#include "game/control/robot_spawn_controller.h"

#include <iterator>

#include "engine/particles/particle_system.h"
#include "engine/ui/text.h"
#include "game/combat/claws_gun_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_module.h"
#include "game/combat/hook_gun_handler.h"
#include "game/combat/laser_gun_handler.h"
#include "game/control/controller.h"
#include "game/control/level_controller.h"
#include "game/screens/ui_game_play.h"

namespace game {

using engine::Debug;
using engine::GameObject;
using engine::Random;
using engine::Vector3;

namespace {

constexpr int kBodySlots = 4;  // torso, hand, leg, helmet: the worn suit set per slot

// The opponents' weapon table: six kinds, of which those whose weapon component is built are handed out.
constexpr GunModule kOpponentWeapons[] = {GunModule::laserGun, GunModule::shotGun,         GunModule::hook,
                                          GunModule::missile,  GunModule::granadeLauncher, GunModule::claws};

// Adds the weapon component of `kind` to robot (when given); false for a kind whose component is not in the
// game yet. One switch answers both, so the table of built kinds cannot drift from what is added.
bool AddWeaponComponent(GameObject* robot, GunModule kind) {
    switch (kind) {
        case GunModule::laserGun:
            if (robot) robot->AddComponent<LaserGunHandler>();
            return true;
        case GunModule::hook:
            if (robot) robot->AddComponent<HookGunHandler>();
            return true;
        case GunModule::claws:
            if (robot) robot->AddComponent<ClawsGunHandler>();
            return true;
        default:
            return false;
    }
}

// Arms a new opponent with a weapon drawn uniformly from the kinds of the table that are built.
void AddOpponentWeapon(GameObject& robot) {
    // The array has room for the whole table, and count marks the part in use. With the cases
    // above, the laser gun, hook and claws pass, so count is 3 and the draw picks index 0, 1 or 2.
    GunModule armable[std::size(kOpponentWeapons)];
    int count = 0;
    for (GunModule kind : kOpponentWeapons)
        if (AddWeaponComponent(nullptr, kind)) armable[count++] = kind;
    if (count == 0) {
        Debug::LogWarning("RobotSpawnController: no opponent weapon is built; the opponent is unarmed");
        return;
    }
    AddWeaponComponent(&robot, armable[Random::Range(0, count)]);
}

// Looked up on each call rather than cached; the result is null while there is no Controller, so
// callers test it.
LevelController* Levels() {
    return Controller::self ? Controller::self->levelController.get() : nullptr;
}

}  // namespace

void RobotSpawnController::SpawnOpponentRobot() {
    LevelController* levels = Levels();
    if (!levels || levels->levels.empty() || !levels->currentLevelView) {
        Debug::LogError("RobotSpawnController: no level or arena to spawn opponents into");
        return;
    }
    numOfRobotToSpawn = levels->levels[levels->GetCurrentLevelIndex()].numberOfOpponent;
    // This is a reference to the arena's own list, not a copy: points taken by SpawnOne are gone
    // from the arena view afterwards.
    auto& freePoints = levels->currentLevelView->robotSpawnPosList;
    for (int i = 0; i < numOfRobotToSpawn; ++i) {
        if (freePoints.empty()) {
            // Two opponents on one point would start inside each other; spawn what fits instead.
            Debug::LogWarningf("RobotSpawnController: the arena has spawn points for {} of {} opponents", i,
                               numOfRobotToSpawn);
            break;
        }
        // A failure comes from the template, and the next attempt would use the same one, so the
        // loop ends instead of repeating the error.
        if (!SpawnOne(freePoints)) break;
    }
    if (!isThisTurorialLevel) AddBoostInLevel();
}

bool RobotSpawnController::SpawnOne(std::vector<engine::Ref<engine::Transform>>& freePoints) {
    GameObject* original = GetGenerationalRobot();
    if (!original) {
        Debug::LogError("RobotSpawnController: no opponent template for the stored generation set");
        return false;
    }
    GameObject* robot = engine::Instantiate(original);
    CommonView* cv = robot->GetComponent<CommonView>();
    if (!cv) {
        Debug::LogErrorf("RobotSpawnController: opponent template '{}' has no CommonView", original->name);
        // The copy already exists when the missing component is noticed, so it is destroyed rather
        // than left behind in the scene.
        engine::Destroy(robot);
        return false;
    }
    const int generation = cv->currentGeneration;
    // An out-of-range generation counts as zero sets. That protects both the subscript and the
    // draw below, which needs at least one set.
    const int sets = generation >= 0 && generation < static_cast<int>(cv->generationalPartsList.size())
                         ? static_cast<int>(cv->generationalPartsList[generation].genSuitPart.size())
                         : 0;
    if (sets > 0) {
        // Each slot draws on its own, so suits can be mixed: with three sets the result may be {2,
        // 0, 0, 1}. The draws must precede UpdateGeneration, which shows the chosen parts.
        for (int slot = 0; slot < kBodySlots; ++slot) cv->assembledPartIndx.push_back(Random::Range(0, sets));
    } else {
        Debug::LogWarningf("RobotSpawnController: opponent '{}' has no suit sets to wear", original->name);
    }
    cv->UpdateGeneration(true);  // generation 0 with the chosen suit parts shown
    AddOpponentWeapon(*robot);

    engine::Transform* t = robot->transform();
    t->SetParent(allPlayerHolder.get());
    t->SetRotation(engine::Quaternion::Euler(0, Random::Range(0.f, 350.f), 0));
    // Local scale is relative to the parent, so it is set after SetParent.
    t->SetLocalScale({1, 1, 1});
    const int pointIndex = Random::Range(0, static_cast<int>(freePoints.size()));
    // The reference is copied before the erase, which shifts later entries down; a reference into
    // the list would then name another point. Erasing gives each point to at most one opponent.
    // The caller has made sure that the list is not empty.
    const engine::Ref<engine::Transform> point = freePoints[pointIndex];
    freePoints.erase(freePoints.begin() + pointIndex);
    if (point) t->SetPosition(point->position());

    opponentPlayerList.push_back(cv);
    // Counted in only once the robot is dressed, armed and placed, so failed attempts never reach
    // the counter.
    UpdateAliveOpponentCounter(false);
    cv->UpdateCollectedPartList(true);  // carried copies of the worn suit parts, dropped at death
    return true;
}

GameObject* RobotSpawnController::GetGenerationalRobot() const {
    LevelController* levels = Levels();
    const int generation = levels ? levels->GetGenerationIndx() : 0;
    // The stored index starts at 0 while the list names start at 1: 0 picks gen1Robot, 1 picks
    // gen2Robot, and any other value picks gen3Robot. Without a level controller the index is
    // taken as 0.
    const auto& list = generation == 0 ? gen1Robot : generation == 1 ? gen2Robot : gen3Robot;
    return list.empty() ? nullptr : list.front().get();
}

void RobotSpawnController::AddBoostInLevel() {
    LevelController* levels = Levels();
    if (!levels) return;
    if (boostList.empty()) {
        Debug::LogWarning("RobotSpawnController: no boost pickup templates; the level has no pickups");
        return;
    }
    // The minimum is the fallback when the range is empty. Bounds of 3 and 6 give 3, 4 or 5
    // pickups; bounds of 4 and 4 give 4 and a warning.
    int count = minNumBosst;
    if (maxNumBosst > minNumBosst)
        count = Random::Range(minNumBosst, maxNumBosst);
    else
        Debug::LogWarningf("RobotSpawnController: boost count range [{}, {}) is empty; placing {}",
                           minNumBosst, maxNumBosst, minNumBosst);
    for (int i = 0; i < count; ++i) {
        Vector3 p = levels->GetRandomPositionInArena();
        // The limit applies to a squared length, so it catches points within about 0.00001 units
        // of the origin. The position is redrawn once, and the second result is used as it comes.
        if (p.sqrMagnitude() < 1e-10f) p = levels->GetRandomPositionInArena();  // the player starts there
        GameObject* pickup = boostList[Random::Range(0, static_cast<int>(boostList.size()))].get();
        if (!pickup) {
            Debug::LogWarning("RobotSpawnController: an empty entry in the boost pickup list was skipped");
            // A skipped entry still uses up its turn, so fewer than count pickups may appear.
            continue;
        }
        engine::Instantiate(pickup, p, engine::Quaternion::identity());
    }
}

void RobotSpawnController::UpdateAliveOpponentCounter(bool isReduce) {
    aliveOpponentCounter += isReduce ? -1 : 1;
    if (aliveOpponentCounter <= 0)
        if (LevelController* levels = Levels()) levels->OnAllOpponentDead();
    if (UIGamePlay::Instance) {
        UIGamePlay& page = *UIGamePlay::Instance;
        if (page.rankParticle) page.rankParticle->Play();
        // The player's rank is one more than the opponents alive: with three left it reads 4, and
        // with none left it reads 1.
        if (page.playerRankText) page.playerRankText->text = std::to_string(aliveOpponentCounter + 1);
    }
}

}  // namespace game
