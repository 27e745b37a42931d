// The game's arenas as built from the level table: closed round walls and a player clamp that reaches every
// point where something can be placed.
#include "content/arena_template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/game_data.h"
#include "game/control/level_view.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const std::filesystem::path kContentDir = std::filesystem::path(ARENA_SOURCE_DIR) / "content";

class ArenaTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto loaded = content::LoadGameData(kContentDir, error);
        ASSERT_TRUE(loaded) << error;
        data = std::move(*loaded);
    }
    static GameObject* Build(const content::LevelEntry& level) {
        GameObject* root = engine::Templates::Create("Arena");
        content::BuildArenaTemplate(root, level);
        return root;
    }
    // True when a world point lies inside one of the unit-box walls under `walls`.
    static bool InsideAWall(engine::Transform* walls, const Vector3& p) {
        for (int i = 0; i < walls->childCount(); ++i) {
            const Vector3 local = walls->GetChild(i)->InverseTransformPoint(p);
            if (std::abs(local.x) <= 0.5f && std::abs(local.y) <= 0.5f && std::abs(local.z) <= 0.5f)
                return true;
        }
        return false;
    }
    test::Harness h;
    content::GameData data;
};

TEST_F(ArenaTemplateTest, RoundWallsCloseTheRingFromTheInnerToTheOuterFace) {
    int round = 0;
    for (const content::LevelEntry& level : data.levels.levels) {
        if (!level.arena.isCircle) continue;
        ++round;
        GameObject* root = Build(level);
        engine::Transform* walls = root->transform()->Find("PlayArena/Walls");
        ASSERT_NE(walls, nullptr) << level.name;
        // Straight segments cover the whole annulus from their inner faces at the seams out to the outer
        // face (the walls are 0.6 thick); a ring with slits leaves some of it open.
        const float seamInner = level.arena.radius / std::cos(3.14159265f / 24) + 0.01f;
        const float outer = level.arena.radius + 0.59f;
        for (int step = 0; step < 1440; ++step) {
            const float a = 6.2831853f * step / 1440;
            for (float r : {seamInner, (seamInner + outer) / 2, outer}) {
                const Vector3 p(r * std::cos(a), 0.75f, r * std::sin(a));
                ASSERT_TRUE(InsideAWall(walls, p))
                    << level.name << ": a slit at angle " << a << ", radius " << r;
            }
        }
    }
    EXPECT_GT(round, 0);
}

TEST_F(ArenaTemplateTest, TheClampReachesEveryCornerAndSpawnPointOfTheArena) {
    for (const content::LevelEntry& level : data.levels.levels) {
        GameObject* root = Build(level);
        const auto* view = root->GetComponent<game::LevelView>();
        const float clamp = view->radious;
        if (level.arena.isCircle) {
            EXPECT_FLOAT_EQ(clamp, level.arena.radius) << level.name;
        } else {
            for (float x : {view->lengthRange.x, view->lengthRange.y})
                for (float z : {view->wideRange.x, view->wideRange.y})
                    EXPECT_GE(clamp + 1e-4f, std::sqrt(x * x + z * z))
                        << level.name << " corner " << x << "," << z;
        }
        for (const auto& point : view->robotSpawnPosList)
            EXPECT_LE(point->position().magnitude(), clamp) << level.name;
    }
}

}  // namespace
