#include <gtest/gtest.h>

#include <set>

#include "content/big_robot.h"
#include "engine/particles/particle_system.h"
#include "game/control/boss_assemble_handler.h"
#include "game/foundation/celebration_particle_system.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;

// The won fight is celebrated round the big robot: hidden with it until it shows up, then burst after burst
// from its stock, each at a new spot.
TEST(BigRobotCelebrationTest, BurstsRoundTheBigRobotOnceItShowsUp) {
    test::Harness h;
    engine::Ref<game::BossAssembleHandler> handler;
    h.LoadScene([&] { handler = content::BuildBigRobot(GameObject::Create("Arena"), 0); });
    auto* celebration = handler->GetComponentInChildren<game::CelebrationParticleSystem>(true);
    ASSERT_NE(celebration, nullptr);
    ASSERT_FALSE(celebration->particleSystems.empty());
    h.StepSeconds(3);
    for (auto& ps : celebration->particleSystems)
        EXPECT_EQ(ps->particleCount(), 0) << "nothing before the win";

    handler->SpawnBossForAssemble(nullptr);
    std::set<float> spots;
    int framesShowing = 0;
    for (int frame = 0; frame < 300; ++frame) {
        h.Step(1);
        for (auto& ps : celebration->particleSystems) {
            if (!ps->gameObject()->activeInHierarchy()) continue;
            spots.insert(ps->transform()->localPosition().x);
            if (ps->particleCount() > 0) ++framesShowing;
        }
    }
    EXPECT_GE(spots.size(), 5u) << "about a burst every 0.6 s over 5 s";
    EXPECT_GT(framesShowing, 100);
}

}  // namespace
