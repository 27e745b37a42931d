// Hard blows at robots standing by the arena's walls: the drift of a hit push and a reach weapon's
// knock-back set the robot's position outright, and must still leave it inside the walls, in round and
// rectangular arenas, straight at a wall or into a corner.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "content/arena_template.h"
#include "content/game_data.h"
#include "content/robot/robot_template.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/reach_core.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const std::filesystem::path kContentDir = std::filesystem::path(ARENA_SOURCE_DIR) / "content";

enum class Blow { ArrowPush, HardPush, Knockback };

struct Case {
    const char* name;
    int level;    // stored level index
    float angle;  // degrees from +x of the line from the arena's centre through the robot
    float gap;    // metres between the robot's centre and the arena's edge along that line
    Blow blow;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ArenaWallsHoldRobotsTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::string error;
        auto loaded = content::LoadGameData(kContentDir, error);
        ASSERT_TRUE(loaded) << error;
        data = std::move(*loaded);
        content::DefineRobotTemplates();
    }
    GameObject* Spawn(const Vector3& at) {
        GameObject* robot = engine::Instantiate(engine::Templates::Get(content::robot::kRobotTemplate), at,
                                                engine::Quaternion::identity());
        return robot;
    }
    test::Harness h;
    content::GameData data;
};

// Distance from the origin to the arena's edge along unit direction dir (ground plane).
float EdgeAlong(const content::ArenaEntry& arena, const Vector3& dir) {
    if (arena.isCircle) return arena.radius;
    const float tx = dir.x > 0   ? arena.lengthRange.y / dir.x
                     : dir.x < 0 ? arena.lengthRange.x / dir.x
                                 : INFINITY;
    const float tz = dir.z > 0 ? arena.wideRange.y / dir.z : dir.z < 0 ? arena.wideRange.x / dir.z : INFINITY;
    return std::min(tx, tz);
}

bool Inside(const content::ArenaEntry& arena, const Vector3& p) {
    if (arena.isCircle) return std::sqrt(p.x * p.x + p.z * p.z) <= arena.radius;
    return p.x >= arena.lengthRange.x && p.x <= arena.lengthRange.y && p.z >= arena.wideRange.x &&
           p.z <= arena.wideRange.y;
}

TEST_P(ArenaWallsHoldRobotsTest, TheRobotEndsInsideTheWalls) {
    const Case c = GetParam();
    ASSERT_LT(c.level, static_cast<int>(data.levels.levels.size()));
    const content::LevelEntry& level = data.levels.levels[c.level];
    const content::ArenaEntry& arena = level.arena;
    const float a = c.angle * 3.14159265f / 180;
    const Vector3 dir(std::cos(a), 0, std::sin(a));
    const Vector3 at = dir * (EdgeAlong(arena, dir) - c.gap);

    GameObject* robot = nullptr;
    GameObject* thrower = nullptr;
    h.LoadScene([&] {
        GameObject* arenaTemplate = engine::Templates::Create("TestArena");
        content::BuildArenaTemplate(arenaTemplate, level);
        engine::Instantiate(arenaTemplate, Vector3::zero(), engine::Quaternion::identity());
        robot = Spawn(at);
        if (c.blow == Blow::Knockback) thrower = Spawn(Vector3::zero());
    });
    h.Step(2);
    auto* hub = robot->GetComponent<game::CommonView>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->ragdollRbForImpact);
    // The blow must not end the fight: only the move is under test.
    hub->healthHandler->totalHealthCache = 10000;
    hub->totalHealth = 10000;

    switch (c.blow) {
        case Blow::ArrowPush:  // a stuck arrow's push from the world origin
            hub->ragdollRbForImpact->AddForce(robot->transform()->position() * 70,
                                              engine::ForceMode::Impulse);
            break;
        case Blow::HardPush:  // a shot from far behind: the push grows with the distance
            hub->ragdollRbForImpact->AddForce(dir * 70 * 60, engine::ForceMode::Impulse);
            break;
        case Blow::Knockback:  // thrown to twice its distance from a thrower at the centre
            game::reach_core::Knockback(*thrower->GetComponent<game::CommonView>(), *hub, nullptr);
            break;
    }
    Vector3 farthest = robot->transform()->position();
    for (int i = 0; i < 180; ++i) {
        h.Step(1);
        const Vector3 p = robot->transform()->position();
        if (p.magnitude() > farthest.magnitude()) farthest = p;
        ASSERT_TRUE(Inside(arena, p))
            << c.name << ": outside at (" << p.x << ", " << p.z << ") after " << i + 1 << " frames";
    }
    // The blow did move it: the case pushes toward the wall, not nowhere.
    EXPECT_GT((farthest - at).magnitude(), std::min(0.5f * c.gap, 0.2f)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Blows, ArenaWallsHoldRobotsTest,
                         ::testing::Values(Case{"round_arrow_straight", 1, 0, 1.5f, Blow::ArrowPush},
                                           Case{"round_hard_between_segments", 1, 7.5f, 1.f, Blow::HardPush},
                                           Case{"round_knockback", 1, 100, 3.f, Blow::Knockback},
                                           Case{"rect_arrow_straight", 5, 0, 1.5f, Blow::ArrowPush},
                                           Case{"rect_arrow_corner", 5, 45, 1.5f, Blow::ArrowPush},
                                           Case{"rect_hard_straight", 5, 90, 1.f, Blow::HardPush},
                                           Case{"rect_hard_corner", 5, 225, 1.f, Blow::HardPush},
                                           Case{"rect_knockback_straight", 5, 180, 3.f, Blow::Knockback},
                                           Case{"rect_knockback_corner", 5, 315, 3.f, Blow::Knockback}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
