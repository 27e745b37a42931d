// The end of a fight: the tutorial's short wait, the big-robot assembly of a normal level, the boss-fight
// intro of a boss level, each step at its scaled time after the last kill, and the sequence stopping when
// the player dies or the level is already over.
#include <functional>

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/attack_pusle_handler.h"
#include "tests/content/level_end_fixture.h"
#include "tests/support/ui_input.h"

namespace levelendtest {
namespace {

// The check receives the fixture itself, so plain functions such as Running and captureless
// lambdas both fit and can read the objects that Load created.
struct Checkpoint {
    double at;  // scaled seconds after the last kill
    std::function<void(LevelEndTest&)> check;
};

// Checkpoints must be listed in rising order of time: StepTo only moves forward, so a time already
// passed would be checked at once, on the present frame.
struct TimelineCase {
    const char* name;
    LevelSetup setup;
    float timeScale;
    std::vector<Checkpoint> checkpoints;
};

class LevelEndTimelineTest : public LevelEndTest {
protected:
    void Run(const TimelineCase& c) {
        Load(c.setup);
        // Set after Load, so the scene's settling frame still runs at normal speed, and before the
        // kills, so the whole sequence runs at the case's scale. At 0.5, StepTo needs twice the
        // frames to reach the same scaled time.
        engine::Time::timeScale = c.timeScale;
        KillOpponents();
        for (const Checkpoint& point : c.checkpoints) {
            StepTo(point.at);
            SCOPED_TRACE(testing::Message() << c.name << " at " << point.at << " s");
            point.check(*this);
        }
        // TearDown runs once, after the whole table, so the scale is put back here for the next
        // case's Load.
        engine::Time::timeScale = 1;
    }
};

// The margin around a step. Something due at 0.4 s is checked at 0.4 - 1/60 and 0.4 + 1/60, so it
// must not have happened one frame early and must have happened one frame late.
const double kFrame = 1.0 / 60;

// Won and Lost both require isGameOver, so this one flag rules out either result.
void Running(LevelEndTest& t) {
    EXPECT_FALSE(game::GlobalData::isGameOver);
}
// The counterpart of PlayerStopped. It is also used after the tutorial's win, which shows that the
// short ending never takes control from the player.
void PlayerFree(LevelEndTest& t) {
    EXPECT_FALSE(t.input->isStopAllInput);
    EXPECT_FALSE(t.input->isPauseInput);
    EXPECT_TRUE(t.player->currentRagdoll->gameObject()->activeSelf());
}
// Compares the angle between rotations, in degrees, because different Euler triples can mean the
// same rotation: a yaw of -280 equals a yaw of 80.
void LightAt(LevelEndTest& t, const Vector3& euler) {
    const engine::Quaternion want = engine::Quaternion::Euler(euler);
    EXPECT_LT(engine::Quaternion::Angle(t.cameras->directionalLight->transform()->rotation(), want), 0.1f);
}
void PlayerStopped(LevelEndTest& t) {
    EXPECT_FALSE(t.page->boostPanel->activeSelf());
    LightAt(t, {45, 0, 90});  // the player faces -z: the light's yaw is the opposite way
    EXPECT_TRUE(t.input->isStopAllInput);
    EXPECT_TRUE(t.input->isPauseInput);
    EXPECT_FALSE(t.player->currentRagdoll->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(t.player->currentRagdoll->pinWeight, 0.7f);
    EXPECT_FALSE(t.player->playerAnim->GetBool("Run"));
}
// BigRobotShown reads activeInHierarchy, so a robot that is active itself under an inactive parent
// counts as hidden.
void BigRobotHidden(LevelEndTest& t) {
    EXPECT_FALSE(t.BigRobotShown());
}
void BigRobotAtThePlayersBack(LevelEndTest& t) {
    EXPECT_TRUE(t.BigRobotShown());
    EXPECT_LT((t.boss->transform()->position() - t.player->playerBossSpawnPos->position()).magnitude(),
              1e-4f);
    EXPECT_FALSE(t.player->attackPusleHandler->gameObject()->activeSelf());
}

TEST_F(LevelEndTimelineTest, EveryStepComesAtItsScaledTimeAfterTheLastKill) {
    // Base times for the later steps. The reveal starts 0.8 s after the big robot appears at 2.2
    // s. On a boss level the duel's intro starts at 5.8 s, so its offsets of 0.5, 2.0 and 3.9 s
    // fall at 6.3, 7.8 and 9.7 s.
    const double reveal = 3.0, duel = 5.8;
    const TimelineCase cases[] = {
        {"tutorial",
         {.tutorial = true},
         1,
         {{kFrame, [](LevelEndTest& t) { EXPECT_FALSE(t.page->boostPanel->activeSelf()); }},
          {1 - kFrame, Running},
          {1 + kFrame,
           [](LevelEndTest& t) {
               EXPECT_TRUE(t.Won());
               BigRobotHidden(t);
               PlayerFree(t);
               // MakeCameras gives its cameras priority 5, so an unchanged 5 means the assembly
               // camera was not raised.
               EXPECT_EQ(t.cameras->boosAssembleCam->Priority, 5);
           }}}},
        {"normal level",
         {},
         1,
         {{0.4 - kFrame, PlayerFree},
          {0.4 + kFrame, PlayerStopped},
          {1.4 - kFrame, [](LevelEndTest& t) { EXPECT_EQ(t.cameras->boosAssembleCam->Priority, 5); }},
          {1.4 + kFrame, [](LevelEndTest& t) { EXPECT_EQ(t.cameras->boosAssembleCam->Priority, 12); }},
          {2.2 - kFrame, BigRobotHidden},
          {2.2 + kFrame, BigRobotAtThePlayersBack},
          {reveal - kFrame, [](LevelEndTest& t) { EXPECT_EQ(t.Clip(0), 0.f); }},
          {reveal + 1.25, [](LevelEndTest& t) { EXPECT_NEAR(t.Clip(0), 0.5f, 0.02f); }},
          {7 - kFrame, Running},
          {7 + kFrame,
           [](LevelEndTest& t) {
               EXPECT_TRUE(t.Won());
               // The clip value runs from 0 to 1. It starts at 3.0 s and is near 0.5 after 1.25 s,
               // so the dissolve takes 2.5 s and ends at 5.5 s, well before the win at 7 s.
               EXPECT_EQ(t.Clip(0), 1.f);
               EXPECT_FALSE(game::GlobalData::isStartBossFight);
           }}}},
        // Half speed (a slow motion): the same steps at the same scaled times.
        {"normal level at half speed",
         {},
         0.5f,
         {{0.4 + kFrame, PlayerStopped},
          {7 - kFrame, Running},
          {7 + kFrame, [](LevelEndTest& t) { EXPECT_TRUE(t.Won()); }}}},
        {"boss level",
         {.boss = true},
         1,
         {{2.2 + kFrame, BigRobotAtThePlayersBack},
          {duel - kFrame, [](LevelEndTest& t) { EXPECT_TRUE(t.page->rankPlacePanel->activeSelf()); }},
          {duel + kFrame, [](LevelEndTest& t) { EXPECT_FALSE(t.page->rankPlacePanel->activeSelf()); }},
          {duel + 0.5 - kFrame, [](LevelEndTest& t) { EXPECT_FALSE(t.boss->bossAnim->GetBool("Jump")); }},
          {duel + 0.5 + kFrame, [](LevelEndTest& t) { EXPECT_TRUE(t.boss->bossAnim->GetBool("Jump")); }},
          {duel + 2.0 - kFrame,
           [](LevelEndTest& t) {
               EXPECT_GT(t.boss->transform()->localPosition().y, 5.f);  // on its way up
               // The arena, the panel and the camera must not change while the robot is still
               // rising; they switch together once the leap ends.
               EXPECT_FALSE(t.view->bossArena->activeSelf());
               EXPECT_FALSE(t.page->bossFightPanel->activeSelf());
               EXPECT_EQ(t.cameras->bossFightCam->Priority, 5);
           }},
          {duel + 2.0 + kFrame,
           [](LevelEndTest& t) {
               EXPECT_NEAR(t.boss->transform()->localPosition().y, 15.f, 1e-3f);
               EXPECT_TRUE(t.view->bossArena->activeSelf());
               EXPECT_FALSE(t.view->playArena->activeSelf());
               EXPECT_FALSE(t.player->gameObject()->activeSelf());
               EXPECT_TRUE(t.page->bossFightPanel->activeSelf());
               EXPECT_EQ(t.page->playerImage->sprite, t.bigPlayerImage);
               EXPECT_EQ(t.page->opponentPlayerImage->sprite, t.bigBossImage);
               // A blend time of zero makes the view cut to the duel instead of gliding there from
               // the old arena.
               EXPECT_EQ(t.cameras->cameraBrain->defaultBlend.time, 0.f);
               EXPECT_EQ(t.cameras->bossFightCam->Priority, 15);
               // The game-over camera is aimed at the duel's target together with the fight
               // camera, before the duel has an outcome.
               for (auto* cam : {t.cameras->bossFightCam.get(), t.cameras->bossGameOverCam.get()}) {
                   EXPECT_EQ(cam->Follow.get(), t.view->bossAranaCameraTargetPoint.get());
                   EXPECT_EQ(cam->LookAt.get(), t.view->bossAranaCameraTargetPoint.get());
               }
               LightAt(t, {45, -280, 90});
               EXPECT_FLOAT_EQ(t.cameras->directionalLight->intensity, 0.7f);
               Running(t);  // the boss level is not won at 7 s
           }},
          {duel + 3.9 - kFrame,
           [](LevelEndTest& t) {
               EXPECT_FALSE(game::GlobalData::isStartBossFight);
               EXPECT_FALSE(t.page->tapTapTutorial->activeSelf());
           }},
          {duel + 3.9 + kFrame,
           [](LevelEndTest& t) {
               EXPECT_TRUE(game::GlobalData::isStartBossFight);
               EXPECT_TRUE(t.page->tapTapTutorial->activeSelf());
               Running(t);  // the duel decides the level
           }}}},
    };
    for (const TimelineCase& c : cases) Run(c);
}

// With stage 2, sets 0 and 1 are already at 1 when the robot appears, set 2 goes from 0 to 1, and
// later sets stay at 0.
TEST_F(LevelEndTest, TheArenasStageDissolvesInOverTheSetsBeforeIt) {
    for (int stage : {0, 2, content::kBigRobotSkinSets - 1}) {
        SCOPED_TRACE(stage);
        // Fields left out keep the defaults of LevelSetup, here a normal level with two opponents
        // and three carried parts.
        Load({.stage = stage});
        EXPECT_EQ(boss->currentUnlockPartIndx, stage);
        KillOpponents();
        // The robot has just appeared and the reveal at 3.0 s has not begun, so these are the
        // starting values of the sets.
        StepTo(2.2 + kFrame);
        for (int set = 0; set < content::kBigRobotSkinSets; ++set)
            for (size_t mesh = 0; mesh < boss->skinList[set].partMeshList.size(); ++mesh)
                EXPECT_EQ(Clip(set, static_cast<int>(mesh)), set < stage ? 1.f : 0.f) << set << "/" << mesh;
        // One frame after the dissolve's end. The comparison below is exact, so the value has to
        // land on 1 and not merely come close.
        StepTo(3.0 + 2.5 + kFrame);
        for (int set = 0; set < content::kBigRobotSkinSets; ++set)
            EXPECT_EQ(Clip(set), set <= stage ? 1.f : 0.f) << set;
        // The set's effect locators have reached their ends and stopped emitting.
        for (const auto& locator : boss->skinList[stage].skinPositionLocaterList) {
            // The glow is the locator's first child and the sparks are the glow's first child, so
            // a change of child order in the template breaks this lookup.
            auto* glow = locator->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
            auto* sparks =
                locator->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
            EXPECT_EQ(glow->emission.rateOverTime.constant(), 0.f);
            EXPECT_EQ(sparks->emission.rateOverTime.constant(), 0.f);
        }
    }
}

TEST_F(LevelEndTest, CarriedPartsLeaveOneByOneAndLandWithinTheirTime) {
    Load({.carriedParts = 3});
    // A copy, so the part added later to the player's own list does not join the three followed
    // here.
    const std::vector<Ref<game::Part>> carried = player->collectedPartsList;
    KillOpponents();
    StepTo(2.2 + kFrame);
    // The first leaves at once, the others every 0.5 s: shown, no longer colliding.
    EXPECT_TRUE(carried[0]->gameObject()->activeSelf());
    EXPECT_FALSE(carried[0]->col->enabled());
    EXPECT_FALSE(carried[1]->gameObject()->activeSelf());
    // A part arriving now joins the list (its coins count) but does not fly into the big robot.
    Ref<game::Part> late = AddCarriedPart();
    StepTo(2.2 + 0.5 + kFrame);
    EXPECT_TRUE(carried[1]->gameObject()->activeSelf());
    // The three parts leave at 2.2, 2.7 and 3.2 s. At 4.7 s even the last has had 1.5 s to land
    // and be hidden again.
    StepTo(2.2 + 2.5 + kFrame);
    for (const auto& part : carried) EXPECT_FALSE(part->gameObject()->activeSelf());  // landed
    // Being hidden is also how a landed part ends, so the collider, still enabled, is what shows
    // that this one never flew.
    EXPECT_FALSE(late->gameObject()->activeSelf());
    EXPECT_TRUE(late->col->enabled());
    // Three carried parts plus the late one: flying into the big robot does not take a part off
    // the list.
    EXPECT_EQ(player->collectedPartsList.size(), 4u);
    StepTo(7 + kFrame);
    EXPECT_TRUE(Won());
}

// An empty list must not hold anything up. The robot, the dissolve and the win keep the times they
// have with three parts, so none of them may wait for a landing.
TEST_F(LevelEndTest, WithoutCarriedPartsTheBigRobotStillShowsAndItsSetDissolvesIn) {
    Load({.carriedParts = 0});
    KillOpponents();
    StepTo(2.2 + kFrame);
    EXPECT_TRUE(BigRobotShown());
    StepTo(3.0 + 2.5 + kFrame);
    EXPECT_EQ(Clip(0), 1.f);
    StepTo(7 + kFrame);
    EXPECT_TRUE(Won());
}

TEST_F(LevelEndTest, ThePlayersDeathDuringTheSequenceStopsItAndTheLevelStaysLost) {
    struct Case {
        double deathAt;
        bool bigRobotShown;  // it had appeared before the death
    } cases[] = {{0.2, false}, {1.0, false}, {2.6, true}, {6.0, true}};
    // The deaths fall between steps: before the stop at 0.4 s, before the robot at 2.2 s, before
    // the reveal at 3.0 s, and between the duel's start at 5.8 s and the jump at 6.3 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deathAt);
        // Only the death at 6.0 s needs a boss level, since the leap it must prevent belongs to
        // the duel's intro.
        Load({.boss = c.deathAt > 5.8, .carriedParts = 3});
        const std::vector<Ref<game::Part>> carried = player->collectedPartsList;
        KillOpponents();
        StepTo(c.deathAt);
        player->OnDead(nullptr, game::kNoPosition, false);  // a shot still in flight
        EXPECT_TRUE(Lost());
        // Taken right after the death and compared again at 10 s. In the last case the dissolve
        // has already finished, so the value to keep is 1.
        const float clipAtDeath = Clip(0);
        const float heightAtDeath = boss->transform()->localPosition().y;
        // Ten seconds is past both the normal win at 7 s and the boss fight's start at 9.7 s, so a
        // step still pending would have shown itself.
        StepTo(10);
        EXPECT_TRUE(Lost());
        // The death does not undo the stop: input stays stopped if the 0.4 s step had run, and
        // free if it had not.
        EXPECT_EQ(input->isStopAllInput, c.deathAt > 0.4);
        EXPECT_EQ(BigRobotShown(), c.bigRobotShown);
        EXPECT_EQ(Clip(0), clipAtDeath);                                 // no reveal starts after the death
        EXPECT_EQ(boss->transform()->localPosition().y, heightAtDeath);  // no leap to the duel
        EXPECT_FALSE(view->bossArena->activeSelf());
        EXPECT_FALSE(game::GlobalData::isStartBossFight);
        // Only the death at 2.6 s qualifies. The first part left at 2.2 s, while the third was due
        // at 3.2 s.
        if (c.deathAt > 2.2 && c.deathAt < 3.2) {
            EXPECT_TRUE(carried[0]->col && !carried[0]->col->enabled());  // left before the death
            EXPECT_TRUE(carried[2]->col && carried[2]->col->enabled());   // its turn never came
        }
    }
}

TEST_F(LevelEndTest, OpponentsFallingAfterALostLevelStartNoEnd) {
    Load({});
    player->OnDead(nullptr, game::kNoPosition, false);
    // The loss has to be in place before the opponents fall, otherwise the checks below would be
    // testing an ordinary ending.
    ASSERT_TRUE(Lost());
    KillOpponents();
    StepTo(8);
    EXPECT_TRUE(Lost());
    // Not even the first step, the stop at 0.4 s, may run.
    EXPECT_FALSE(input->isStopAllInput);
    EXPECT_FALSE(BigRobotShown());
}

TEST_F(LevelEndTest, TheStickStopsSteeringFromFourTenthsOfASecondAfterTheLastKill) {
    Load({});
    test::UiInput ui{h};
    const engine::Vector2 centre = test::UiInput::ScreenCentre(stick->background.get());
    KillOpponents();
    StepTo(0.4 + kFrame);
    // The press begins after the stop, so this covers a new touch being ignored, not only a held
    // one being let go.
    ui.Press(centre);
    ui.MoveTo(centre + engine::Vector2(0, 90));
    const Vector3 start = player->transform()->position();
    h.StepSeconds(1);
    EXPECT_LT((player->transform()->position() - start).magnitude(), 1e-3f);
    EXPECT_NEAR(player->playerRb->velocity().magnitude(), 0, 1e-4f);
    ui.Release();
}

}  // namespace
}  // namespace levelendtest

namespace levelendtest {
namespace {

// The count restarts at 0 on the level after the tutorial or after a boss level, then rises by one
// per level. Index 4 is three levels after index 1 and gives 3; index 11 is four after index 7 but
// stays at 3.
TEST(BigRobotStageTest, EachLevelRevealsTheNextSetAfterTheTutorialOrTheLastBossLevel) {
    content::LevelTable table;
    const bool boss[] = {false, false, false, false, true, false, true, false, false, false, false, false};
    for (bool b : boss) {
        content::LevelEntry entry;
        entry.arena.boss = b;
        table.levels.push_back(entry);
    }
    const int expected[] = {0, 0, 1, 2, 3, 0, 1, 0, 1, 2, 3, 3};  // the last set repeats past it
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i)
        EXPECT_EQ(content::BigRobotStage(table, i), expected[i]) << i;
}

}  // namespace
}  // namespace levelendtest
