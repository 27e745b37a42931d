// The driver's fight decisions, on pictures of a fight built by hand.
#include "app/autoplay/fight_plan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::autoplay::ArenaBounds;
using app::autoplay::FightPicture;
using app::autoplay::FiringDistance;
using app::autoplay::FiringPost;
using app::autoplay::InLineOfFire;
using app::autoplay::PickTarget;
using app::autoplay::PlanMove;
using app::autoplay::SeenRobot;
using engine::Vector3;
using game::GunModule;

const Vector3 kNorth{0, 0, 1};
const Vector3 kSouth{0, 0, -1};
const Vector3 kEast{1, 0, 0};

float GroundDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

FightPicture Picture(Vector3 me, std::vector<SeenRobot> opponents, float radius = 14) {
    FightPicture p;
    p.position = me;
    p.forward = kNorth;
    p.opponents = std::move(opponents);
    p.arena.radius = radius;
    return p;
}

TEST(FightPlan, TheLineOfFireIsTheStripAheadOfAnOpponentWithinItsReach) {
    const SeenRobot facingNorth{{0, 0, 0}, kNorth};
    struct Case {
        Vector3 point;
        bool inLine;
    };
    const Case cases[] = {
        {{0, 0, 3}, true},   {{1.5f, 0, 5}, true}, {{0, 0, 0.2f}, true},  // ahead, near and far
        {{0, 0, -3}, false}, {{0, 0, 12}, false},                         // behind, out of reach
        {{4, 0, 3}, false},  {{-4, 0, 1}, false},                         // beside it
        {{0, 5, 3}, true},                                                // height does not matter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.z);
        EXPECT_EQ(InLineOfFire(facingNorth, c.point), c.inLine);
    }
    // Turned east, the strip turns with it.
    EXPECT_TRUE(InLineOfFire({{0, 0, 0}, kEast}, {3, 0, 0}));
    EXPECT_FALSE(InLineOfFire({{0, 0, 0}, kEast}, {0, 0, 3}));
}

TEST(FightPlan, TheReachWeaponsCloseInNearerThanTheGunsAndAllFireFromInsideTheSensingBox) {
    for (const GunModule reach : {GunModule::hook, GunModule::claws, GunModule::boomerang})
        EXPECT_LT(FiringDistance(reach), FiringDistance(GunModule::laserGun));
    for (int kind = 0; kind <= static_cast<int>(GunModule::none); ++kind) {
        const float distance = FiringDistance(static_cast<GunModule>(kind));
        EXPECT_GT(distance, 1.5f) << kind;  // not bumping into the target
        EXPECT_LT(distance, 5.f) << kind;   // the box reaches about six metres
    }
}

TEST(FightPlan, TheTargetIsAnOpponentStandingApartAndIsKeptUntilAnotherIsClearlyBetter) {
    // Two opponents close together near the player, one alone a little farther.
    const FightPicture p =
        Picture({0, 0, 0}, {{{3, 0, 0}, kNorth}, {{4, 0, 1}, kNorth}, {{-5, 0, 0}, kNorth}});
    EXPECT_EQ(PickTarget(p, -1), 2);
    EXPECT_EQ(PickTarget(p, 0), 2) << "a pair is not worth staying on";
    // Two lone opponents at about the same distance: the current one stays.
    const FightPicture pair = Picture({0, 0, 0}, {{{7, 0, 0}, kNorth}, {{-8, 0, 0}, kNorth}});
    EXPECT_EQ(PickTarget(pair, -1), 0);
    EXPECT_EQ(PickTarget(pair, 1), 1);
    EXPECT_EQ(PickTarget(Picture({0, 0, 0}, {}), -1), -1);
}

TEST(FightPlan, TheFiringPostIsAtTheWeaponsDistanceOutOfEveryLineOfFireAndInsideTheArena) {
    struct Case {
        const char* name;
        FightPicture picture;
        GunModule gun;
    };
    const Case cases[] = {
        {"a lone opponent walking towards the player", Picture({0, 0, 8}, {{{0, 0, 0}, kNorth}}),
         GunModule::laserGun},
        {"a lone opponent walking away", Picture({0, 0, -8}, {{{0, 0, 0}, kNorth}}), GunModule::claws},
        {"a second opponent covering the target's back",
         Picture({0, 0, -8}, {{{0, 0, 0}, kNorth}, {{0, 0, -6}, kNorth}}), GunModule::missile},
        {"a target at the arena's edge", Picture({0, 0, 0}, {{{0, 0, 8.5f}, kSouth}}, 10), GunModule::hook},
        {"three opponents round the target",
         Picture({6, 0, 6},
                 {{{0, 0, 0}, kEast}, {{-5, 0, 1}, kEast}, {{1, 0, -5}, kNorth}, {{2, 0, 6}, kSouth}}),
         GunModule::shotGun},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.picture.gun = c.gun;
        const Vector3 post = FiringPost(c.picture, 0);
        EXPECT_NEAR(GroundDistance(post, c.picture.opponents[0].position), FiringDistance(c.gun), 1e-3f);
        for (const SeenRobot& o : c.picture.opponents) EXPECT_FALSE(InLineOfFire(o, post));
        EXPECT_LT(std::hypot(post.x, post.z), c.picture.arena.radius - 0.5f);
    }
}

TEST(FightPlan, TheRobotWalksToItsPostThenTurnsToTheTargetAndIsInPositionWhenFacingIt) {
    FightPicture p = Picture({0, 0, -10}, {{{0, 0, 0}, kNorth}});
    const auto far = PlanMove(p, 0);
    EXPECT_EQ(far.target, 0);
    EXPECT_FALSE(far.inPosition);
    const float toGoalX = far.goal.x - p.position.x, toGoalZ = far.goal.z - p.position.z;
    const float length = std::hypot(toGoalX, toGoalZ);
    EXPECT_NEAR(far.steer.x * toGoalX / length + far.steer.y * toGoalZ / length, 1, 1e-3f);

    // At the post: the stick points at the target; in position once the robot faces it.
    p.position = far.goal;
    p.forward = kNorth;
    const auto there = PlanMove(p, 0);
    const float toTargetX = -p.position.x, toTargetZ = -p.position.z;
    const float distance = std::hypot(toTargetX, toTargetZ);
    EXPECT_NEAR(there.steer.x * toTargetX / distance + there.steer.y * toTargetZ / distance, 1, 1e-3f);
    p.forward = {toTargetX / distance, 0, toTargetZ / distance};
    EXPECT_TRUE(PlanMove(p, 0).inPosition);
    p.forward = kSouth;
    EXPECT_FALSE(PlanMove(p, 0).inPosition);

    EXPECT_EQ(PlanMove(p, -1).target, -1);
    EXPECT_EQ(PlanMove(p, -1).steer.magnitude(), 0);
}

TEST(FightPlan, APickupCloseByIsTakenOnTheWayUnlessAnOpponentCoversIt) {
    // The target stands north with its back to the player; its post lies between them.
    FightPicture p = Picture({0, 0, -9}, {{{0, 0, 0}, kNorth}, {{-8, 0, -6}, kEast}});
    p.pickups = {{2, 0, -8}};
    EXPECT_NEAR(GroundDistance(PlanMove(p, 0).goal, p.pickups[0]), 0, 1e-4f);
    p.pickups = {{-4, 0, -6}};  // in the second opponent's line of fire
    EXPECT_GT(GroundDistance(PlanMove(p, 0).goal, p.pickups[0]), 1);
    p.pickups = {{12, 0, 5}};  // far off
    EXPECT_GT(GroundDistance(PlanMove(p, 0).goal, p.pickups[0]), 1);
}

TEST(FightPlan, StandingInAnOpponentsLineOfFireTheStickLeadsSidewaysOutOfIt) {
    // The player stands right ahead of an opponent facing it; its target is beyond that opponent.
    FightPicture p = Picture({0.5f, 0, 3}, {{{0, 0, 12}, kSouth}, {{0, 0, 0}, kNorth}});
    const auto move = PlanMove(p, 0);
    EXPECT_GT(move.steer.x, 0.3f) << "pushed to its own side of the shooter's aim";
}

}  // namespace
