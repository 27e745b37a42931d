#pragma once
// Fills the arena when a level is set up: the level's opponents, each in a random suit and with a random
// weapon on its own spawn point, and the boost pickups; then counts the opponents still alive.
#include <vector>

#include "engine/core/core.h"

namespace game {

class CommonView;

class RobotSpawnController : public engine::Behaviour {
    ENGINE_COMPONENT(RobotSpawnController)
public:
    // Opponent robot templates per generation set; only the first entry of each list is used.
    std::vector<engine::Ref<engine::GameObject>> gen1Robot;
    std::vector<engine::Ref<engine::GameObject>> gen2Robot;
    std::vector<engine::Ref<engine::GameObject>> gen3Robot;
    engine::Ref<engine::Transform> allPlayerHolder;           // parent of every spawned opponent
    std::vector<engine::Ref<engine::GameObject>> boostList;   // boost pickup templates
    int minNumBosst = 3;                                      // fewest boost pickups per level
    int maxNumBosst = 6;                                      // exclusive upper bound of boost pickups
    int numOfRobotToSpawn = 0;                                // opponents of the current level
    std::vector<engine::Ref<CommonView>> opponentPlayerList;  // spawn order; the dead stay in it
    int aliveOpponentCounter = 0;                             // opponents alive
    bool isThisTurorialLevel = false;                         // written by the level controller
    bool isDebugNotMoveOpponent = false;                      // development switch: opponents stand
    int minNumOfRobotToSpawn = 7, maxNumOfRobotToSpawn = 10;  // read by nothing

    // Spawns the level's opponents and, outside the tutorial, the boost pickups. Once per scene.
    void SpawnOpponentRobot();
    // Counts one opponent out (isReduce) or in.
    void UpdateAliveOpponentCounter(bool isReduce);
    // The opponent template of the stored generation set (empty when that list has none).
    engine::GameObject* GetGenerationalRobot() const;
    // Scatters minNumBosst to maxNumBosst - 1 boost pickups over the arena.
    void AddBoostInLevel();
    // Do nothing.
    void InstantiateMainPlayer() {}
    void RemoveThisOpponentFromList(CommonView*) {}

private:
    // Dresses, arms and places one new opponent on a free spawn point; false when none could be made.
    bool SpawnOne(std::vector<engine::Ref<engine::Transform>>& freePoints);
};

}  // namespace game
