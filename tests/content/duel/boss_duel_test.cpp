// The boss duel on a boss arena built by the game's content: the intro drops the player's duel robot and
// starts the duel, taps and the boss's own rhythm attack, impacts take 20 off the other robot and its bar
// follows, a won duel opens the gift box and grants a part, a lost one loses the level at once, and a
// robot that has fallen lands no more hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/combat/animation_trigger.h"
#include "game/combat/boss_attack_handler.h"
#include "game/combat/boss_common_view.h"
#include "game/combat/boss_health_handler.h"
#include "game/economy/store_manager.h"
#include "game/screens/ui_game_play.h"
#include "tests/content/level_end_fixture.h"
#include "tests/support/ui_input.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::BossCommonView;
using game::GlobalData;
using game::StoreManager;

constexpr double kDuelStart = 5.8 + 3.9;  // scaled seconds from the last kill
constexpr double kFrame = 1.0 / 60;

const std::vector<std::string> kGiftWeapons = {"gun2", "gun3", "gun4", "gun5", "gun6", "gun7"};
const std::vector<std::string> kGiftBodyParts = {"torso2", "hand2", "leg2"};

class BossDuelTest : public levelendtest::LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
    }
    void TearDown() override {
        game::UIGamePlay::Instance = nullptr;
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
        LevelEndTest::TearDown();
    }

    // A boss level with the fight page's duel fields and the gift list, the duel just begun.
    void StartDuel() {
        Load({.boss = true, .carriedParts = 1});
        MakePage();
        FillGifts();
        KillOpponents();
        StepTo(kDuelStart + kFrame);
        ASSERT_TRUE(GlobalData::isStartBossFight);
        mine = view->playerBossCommonView;
        ASSERT_TRUE(mine);
        boss = mine->opponentBoss;
        ASSERT_TRUE(boss);
        duelStartedAt = engine::Time::timeAsDouble;
    }

    // The fields of the fight page the duel drives, registered as the live page.
    void MakePage() {
        GameObject* object = GameObject::Create("FightPage");
        object->SetActive(false);  // its fight start is not under test
        auto* page = object->AddComponent<game::UIGamePlay>();
        auto fill = [&](const char* name) {
            engine::Image* image = engine::UIFactory::CreateImage(name, object->transform());
            image->type = engine::Image::Type::Filled;
            image->SetFillAmount(1);
            return image;
        };
        page->playerHealthFill = fill("PlayerHealth");
        page->opponentHealthFill = fill("OpponentHealth");
        page->playerImage = fill("PlayerImage");
        page->opponentPlayerImage = fill("OpponentImage");
        page->tapTapTutorial = GameObject::Create("TapTapTutorial", object->transform());
        page->bossFightPanel = GameObject::Create("BossFightPanel", object->transform());
        page->rankPlacePanel = GameObject::Create("RankPlacePanel", object->transform());
        page->tapTapTutorial->SetActive(false);
        page->bossFightPanel->SetActive(false);
        game::UIGamePlay::Instance = page;
        this->page = page;
    }

    // Six gift weapons, then body parts, each with a hidden model.
    void FillGifts() {
        std::vector<std::string> ids = kGiftWeapons;
        ids.insert(ids.end(), kGiftBodyParts.begin(), kGiftBodyParts.end());
        for (const std::string& id : ids) {
            GameObject* model = GameObject::Create("Gift_" + id);
            model->SetActive(false);
            assemble->giftBoxPartList.push_back({id, nullptr, model});
        }
    }

    void StepFor(double seconds) {
        const double until = engine::Time::timeAsDouble + seconds;
        while (engine::Time::timeAsDouble < until - 1e-6) h.Step(1);
    }
    double SinceDuelStart() const { return engine::Time::timeAsDouble - duelStartedAt; }

    void Tap() {
        engine::Input::QueuePointerButton(0, true, {270, 600});
        h.Step(1);
        engine::Input::QueuePointerButton(0, false, {270, 600});
        h.Step(1);
    }

    // n hits on a robot, each at once (as the other robot's impacts would land them).
    static void Hit(BossCommonView& robot, int n) {
        for (int i = 0; i < n; ++i) robot.bHealthHandler->ReduceHealth();
    }

    std::vector<std::string> Owned(const std::vector<std::string>& ids) const {
        std::vector<std::string> owned;
        for (const std::string& id : ids)
            if (StoreManager::IsPurchased(id)) owned.push_back(id);
        return owned;
    }

    Ref<game::UIGamePlay> page;
    Ref<BossCommonView> mine, boss;
    double duelStartedAt = 0;

private:
    bool wasDevelopmentBuild_ = false;
};

TEST_F(BossDuelTest, TheIntroDropsThePlayersDuelRobotAndStartsTheDuelWithTheHint) {
    Load({.boss = true, .carriedParts = 1});
    MakePage();
    Ref<BossCommonView> robot = view->playerBossCommonView;
    ASSERT_TRUE(robot);
    EXPECT_GT(robot->transform()->localPosition().y, 10.f);  // waits high above the stage
    KillOpponents();
    StepTo(5.8 + 2.0 + kFrame);
    EXPECT_TRUE(page->bossFightPanel->activeSelf());
    EXPECT_FALSE(page->rankPlacePanel->activeSelf());
    EXPECT_EQ(page->playerImage->sprite, view->bigPlayerImage);
    EXPECT_EQ(page->opponentPlayerImage->sprite, view->bigBossImage);
    EXPECT_TRUE(view->bigPlayerImage && view->bigBossImage);
    StepTo(5.8 + 2.5 + 0.6);
    EXPECT_EQ(robot->bossRagdoll->mode, engine::RagdollMode::Disabled);  // off for the fall
    EXPECT_GT(robot->transform()->localPosition().y, 0.5f);
    StepTo(5.8 + 2.5 + 1.2 + 2 * kFrame);
    EXPECT_NEAR(robot->transform()->localPosition().y, 0.f, 1e-3f);
    EXPECT_EQ(robot->bossRagdoll->mode, engine::RagdollMode::Active);  // back on once it landed
    StepTo(kDuelStart - kFrame);
    EXPECT_FALSE(GlobalData::isStartBossFight);
    EXPECT_FALSE(page->tapTapTutorial->activeSelf());
    StepTo(kDuelStart + kFrame);
    EXPECT_TRUE(GlobalData::isStartBossFight);
    EXPECT_TRUE(page->tapTapTutorial->activeSelf());
}

TEST_F(BossDuelTest, EarlyTapsOnlyHideTheHintThenEveryTapPunchesOrKicksAndFiveHitsFellTheBoss) {
    StartDuel();
    Tap();
    EXPECT_FALSE(page->tapTapTutorial->activeSelf());
    StepFor(1);
    EXPECT_FLOAT_EQ(boss->totalHealth, 100);  // no attack before the counter is full
    StepFor(3.05 - SinceDuelStart());
    const float before = boss->totalHealth;
    Tap();
    StepFor(0.7);  // the attack clip reaches its impact
    EXPECT_FLOAT_EQ(boss->totalHealth, before - 20);
    // The counter is never reset: each later tap attacks again.
    for (int i = 0; i < 4 && !boss->isDead; ++i) {
        Tap();
        StepFor(0.9);
    }
    EXPECT_TRUE(boss->isDead);
    EXPECT_FLOAT_EQ(boss->totalHealth, 0);
    EXPECT_FALSE(GlobalData::isStartBossFight);
    EXPECT_TRUE(boss->bossAnim->GetBool("dead"));
    EXPECT_TRUE(mine->bossAnim->GetBool("dance"));
}

// A tap during a swing must not cut it short before its impact, or a player who taps fast never hits.
TEST_F(BossDuelTest, TapsFasterThanTheClipsStillLandAHitPerSwing) {
    StartDuel();
    StepFor(3.05 - SinceDuelStart());
    while (SinceDuelStart() < 6.0) {
        Tap();  // two frames
        h.Step(2);
    }
    StepFor(1);
    EXPECT_LE(boss->totalHealth, 40.f);  // three swings or more in three seconds
}

TEST_F(BossDuelTest, TheBossAttacksOnItsOwnEveryFiveSecondsAndNeverOnTaps) {
    StartDuel();
    EXPECT_FLOAT_EQ(boss->bAttackHandler->attackDeltaTime, 5);
    EXPECT_FLOAT_EQ(mine->bAttackHandler->attackDeltaTime, 3);
    // Taps before the player's counter fills start nothing on either side.
    for (int i = 0; i < 10; ++i) Tap();
    StepFor(4.9 - SinceDuelStart());
    EXPECT_FLOAT_EQ(mine->totalHealth, 100);
    StepFor(5.0 + 0.7 - SinceDuelStart());
    EXPECT_FLOAT_EQ(mine->totalHealth, 80);
    StepFor(9.9 - SinceDuelStart());
    EXPECT_FLOAT_EQ(mine->totalHealth, 80);
    StepFor(10.0 + 0.7 - SinceDuelStart());
    EXPECT_FLOAT_EQ(mine->totalHealth, 60);
    EXPECT_FLOAT_EQ(boss->totalHealth, 100);
}

TEST_F(BossDuelTest, EachHitTakesTwentyAndTheBarFollowsInHalfASecond) {
    StartDuel();
    struct Case {
        int hits;
        float health;
        bool dead;
    };
    const Case cases[] = {{1, 80, false}, {1, 60, false}, {1, 40, false}, {1, 20, false}, {1, 0, true}};
    for (const Case& c : cases) {
        Hit(*boss, c.hits);
        EXPECT_FLOAT_EQ(boss->totalHealth, c.health);
        EXPECT_EQ(boss->isDead, c.dead);
        StepFor(0.25);
        EXPECT_GT(page->opponentHealthFill->fillAmount(), c.health / 100 + 0.01f);  // still on its way
        StepFor(0.3);
        EXPECT_NEAR(page->opponentHealthFill->fillAmount(), c.health / 100, 1e-4f);
    }
    EXPECT_FLOAT_EQ(page->playerHealthFill->fillAmount(), 1);  // the other bar is untouched
}

TEST_F(BossDuelTest, AWonDuelOpensTheGiftBoxGrantsOnePartAndWinsTheLevel) {
    enum class Have { nothing, allWeapons, everything };
    struct Case {
        const char* name;
        Have owned;
        bool giftIsWeapon;  // else the first body part
        bool box;           // the gift box sequence runs (else the win is at once)
    };
    const Case cases[] = {
        {"a weapon is left", Have::nothing, true, true},
        {"every weapon owned", Have::allWeapons, false, true},
        {"everything owned", Have::everything, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::OpenInMemory();
        if (c.owned != Have::nothing)
            for (const std::string& id : kGiftWeapons) StoreManager::GiveProduct(id, 1);
        if (c.owned == Have::everything)
            for (const std::string& id : kGiftBodyParts) StoreManager::GiveProduct(id, 1);
        StartDuel();
        Hit(*boss, 5);
        const double fellAt = engine::Time::timeAsDouble;
        if (!c.box) {
            EXPECT_TRUE(Won());
            EXPECT_FALSE(view->weaponBox->activeSelf());
            continue;
        }
        EXPECT_NEAR(mine->transform()->localEulerAngles().y, 150.f, 1e-3f);
        EXPECT_TRUE(view->weaponBox->activeSelf());
        StepFor(1.9);
        EXPECT_TRUE(view->boxAnim->GetBool("open"));
        EXPECT_FALSE(view->boxGlowLight->activeSelf());
        const std::vector<std::string> weaponsBefore = Owned(kGiftWeapons);
        EXPECT_EQ(Owned(kGiftBodyParts).size(), 0u);
        StepFor(2.0 + 2 * kFrame - (engine::Time::timeAsDouble - fellAt));
        EXPECT_TRUE(view->boxGlowLight->activeSelf());
        if (c.giftIsWeapon) {
            EXPECT_EQ(Owned(kGiftWeapons).size(), weaponsBefore.size() + 1);
            EXPECT_EQ(Owned(kGiftBodyParts).size(), 0u);
        } else {
            EXPECT_EQ(Owned(kGiftBodyParts), std::vector<std::string>{"torso2"});  // the first in order
        }
        // The granted part's model is shown in the box.
        int shown = 0;
        for (const auto& entry : assemble->giftBoxPartList)
            if (entry.part->activeSelf()) {
                ++shown;
                EXPECT_TRUE(StoreManager::IsPurchased(entry.id));
                EXPECT_EQ(entry.part->transform()->parent(), view->gunPosint.get());
            }
        EXPECT_EQ(shown, 1);
        StepFor(2.7 - kFrame - (engine::Time::timeAsDouble - fellAt));
        EXPECT_FALSE(GlobalData::isGameOver);
        StepFor(2.7 + 2 * kFrame - (engine::Time::timeAsDouble - fellAt));
        EXPECT_TRUE(Won());
    }
}

TEST_F(BossDuelTest, TheWinnerTurnsToTheFallenBossesYawOr150WhenItIsLeftAtMinusOne) {
    struct Case {
        float gameOverRoatation;
        float yaw;
    };
    for (const Case& c : {Case{-1, 150}, Case{90, 90}, Case{200, 200}}) {
        SCOPED_TRACE(c.gameOverRoatation);
        engine::Prefs::OpenInMemory();
        StartDuel();
        boss->gameOverRoatation = c.gameOverRoatation;
        Hit(*boss, 5);
        EXPECT_NEAR(mine->transform()->localEulerAngles().y, c.yaw, 1e-3f);
    }
}

TEST_F(BossDuelTest, ALostDuelLosesTheLevelAtOnceWithTheBossDancing) {
    StartDuel();
    Hit(*mine, 5);
    EXPECT_TRUE(Lost());
    EXPECT_TRUE(boss->bossAnim->GetBool("dance"));
    EXPECT_FALSE(GlobalData::isStartBossFight);
    StepFor(3);
    EXPECT_TRUE(Lost());
    EXPECT_TRUE(Owned(kGiftWeapons).empty());
    EXPECT_FALSE(view->weaponBox->activeSelf());
}

// A clip that was already playing when its robot fell still reaches its impact event.
TEST_F(BossDuelTest, AnImpactFromAFallenRobotOrAfterTheDuelLandsNoHit) {
    struct Case {
        const char* name;
        bool playerFalls;  // else the boss falls
    };
    for (const Case& c : {Case{"the player fell", true}, Case{"the boss fell", false}}) {
        SCOPED_TRACE(c.name);
        engine::Prefs::OpenInMemory();
        StartDuel();
        BossCommonView& loser = c.playerFalls ? *mine : *boss;
        BossCommonView& winner = c.playerFalls ? *boss : *mine;
        Hit(winner, 4);  // one hit from falling
        Hit(loser, 5);
        ASSERT_TRUE(loser.isDead);
        // The fallen robot's punch arrives through its rig's event.
        loser.animTrigger->gameObject()->SendMessage("BossPunchAttackImpact");
        EXPECT_FLOAT_EQ(winner.totalHealth, 20);
        EXPECT_FALSE(winner.isDead);
        StepFor(3);
        EXPECT_EQ(levels->isSuccess, !c.playerFalls);
        EXPECT_TRUE(GlobalData::isGameOver);
        const size_t owned = Owned(kGiftWeapons).size() + Owned(kGiftBodyParts).size();
        EXPECT_EQ(owned, c.playerFalls ? 0u : 1u);  // a lost level grants nothing
    }
}

TEST_F(BossDuelTest, KeyPHidesTheHintOnlyInDevelopmentRuns) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development run" : "player's build");
        engine::Application::isDevelopmentBuild = development;
        engine::Prefs::OpenInMemory();
        StartDuel();
        engine::Input::QueueKey(engine::KeyCode::P, true);
        h.Step(1);
        engine::Input::QueueKey(engine::KeyCode::P, false);
        h.Step(1);
        EXPECT_EQ(page->tapTapTutorial->activeSelf(), !development);
    }
}

TEST_F(BossDuelTest, MissingDuelSetUpIsLoggedNotACrash) {
    StartDuel();
    // A hub without its siblings, and a rig without a hub.
    GameObject* bare = GameObject::Create("BareDuelRobot");
    auto* hub = bare->AddComponent<BossCommonView>();
    EXPECT_TRUE(h.LogContains("BareDuelRobot"));
    hub->opponentBoss = boss;
    auto* trigger = GameObject::Create("LoneRig")->AddComponent<game::AnimationTrigger>();
    trigger->BossKickAttackImpact();
    EXPECT_TRUE(h.LogContains("without a duel robot"));
    // A gift list whose chosen entry has no model: the part is still granted and the level won.
    for (auto& entry : assemble->giftBoxPartList) entry.part = nullptr;
    Hit(*boss, 5);
    StepFor(3);
    EXPECT_TRUE(Won());
    EXPECT_EQ(Owned(kGiftWeapons).size(), 1u);
}

}  // namespace
