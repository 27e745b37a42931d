/*
 * Drives the menu page on the loaded scene and checks the state it leaves in widgets, global flags
 * and level data. A test usually begins with StartAt and a zero-based level index, then calls page
 * methods directly or steps frames through h, and reads the results back. Several values are
 * static, such as the time scale, the level start count and the sound switch. They outlive a scene
 * load, so tests set them to known values before relying on them.
 */
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render_state/quality_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/control/camera_controller.h"
#include "game/control/input_controller.h"
#include "game/screens/sound_manager.h"
#include "game/screens/ui_sound.h"
#include "game/services/analytics_service.h"
#include "page_scene_fixture.h"

namespace {

using engine::Color;
using game::Part;

class MenuPageTest : public pagetest::PageSceneTest {
protected:
    // Does no range check, so i must be a valid index into levelMarkerList; the strip test asserts
    // the size is 4 before it calls this.
    Color MarkerColor(int i) const { return menu->levelMarkerList[i]->color; }
};

TEST_F(MenuPageTest, TheLevelSetUpOpensTheAssemblyWithOpponentsInTheArenaAndTheFightClosed) {
    // These statics are given values that differ from the ones expected below, so the checks pass
    // only if the set-up really resets them.
    engine::Time::timeScale = 0.3f;
    engine::Time::fixedDeltaTime = 0.003f;
    engine::QualitySettings::shadows = engine::ShadowQuality::All;
    game::GlobalData::isStartMovement = game::GlobalData::isInGamePlay = game::GlobalData::isGameOver = true;
    StartAt(2);

    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f);
    EXPECT_FALSE(engine::QualitySettings::shadowsEnabled());
    EXPECT_FALSE(game::GlobalData::isStartMovement);
    EXPECT_FALSE(game::GlobalData::isInGamePlay);
    EXPECT_FALSE(game::GlobalData::isGameOver);
    // The label counts from one while the level index counts from zero, so index 2 reads LEVEL 3.
    EXPECT_EQ(menu->currentLevel->text, "LEVEL 3");
    for (const auto& counter : {menu->health, menu->speed, menu->damage}) EXPECT_EQ(counter->text, "0");
    EXPECT_FALSE(menu->playButton->gameObject()->activeSelf());
    EXPECT_FALSE(menu->bubblePopObj->activeSelf());
    EXPECT_EQ(menu->anim.get(), menu->GetComponent<engine::Animator>());
    EXPECT_FALSE(game::UI::Instance->targetIndicatoreCanvas->gameObject()->activeSelf());
    EXPECT_TRUE(game::Controller::self->inputController->isInPartSelection);
    game::CameraController& cameras = *game::Controller::self->cameraController;
    EXPECT_FALSE(cameras.cameraBrain->enabled());  // the assembly view
    EXPECT_EQ(engine::Camera::main()->fieldOfView, 35.f);

    game::CommonView& robot = *assembler().robotCView;
    EXPECT_TRUE(robot.playerAnim->GetBool("NoWeapon"));
    EXPECT_FALSE(robot.attackPusleHandler->gameObject()->activeSelf());
    EXPECT_TRUE(assembler().partisHolder->activeSelf());
    EXPECT_EQ(assembler().partsViewList[0]->currentActivePartIndx, 0);
    EXPECT_EQ(spawner().aliveOpponentCounter, levels().levels[2].numberOfOpponent);
    EXPECT_EQ(static_cast<int>(spawner().opponentPlayerList.size()), levels().levels[2].numberOfOpponent);
}

// Levels group in fours: index 4k closes a group, 4k + 1 opens the next one.
TEST_F(MenuPageTest, MarkersOfTheProgressionStripFollowTheLevelIndex) {
    const Color white(1, 1, 1, 1);
    struct Case {
        int index;
        int complete;  // markers 0 .. complete - 1 are complete
        int current;
        // The current marker is (index - 1) % 4: index 1 gives 0, index 4 gives 3 and index 7
        // gives 2. Index 4 closes its group and is the boss level.
        const char* levelType;
    } cases[] = {{1, 0, 0, "normal"}, {4, 3, 3, "boss"}, {7, 2, 2, "normal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        StartAt(c.index);
        ASSERT_EQ(menu->levelMarkerList.size(), 4u);
        EXPECT_TRUE(menu->levelProgressionPanle->activeSelf());
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // For index 7, markers 0 and 1 are complete, 2 is current and 3 falls through to the
            // last branch. For index 4 the last marker is itself the current one, so that branch
            // is not reached.
            if (i == c.current)
                EXPECT_EQ(MarkerColor(i), menu->currentColor);
            else if (i < c.complete)
                EXPECT_EQ(MarkerColor(i), menu->completeColor);
            else if (i < 3)
                EXPECT_EQ(MarkerColor(i), white);
            else  // the last marker keeps its own colour
                EXPECT_NE(MarkerColor(i), menu->currentColor);
        }
        EXPECT_EQ(menu->currentArenaType->sprite, levels().levels[c.index].levelImage);
        EXPECT_EQ(game::AnalyticsService::analyticsLevelType, c.levelType);
    }
}

TEST_F(MenuPageTest, TheNextArenaImageIsFourLevelsOnOrElseTheFirstLevelAfterTheTutorial) {
    StartAt(1);
    levels().levels.resize(6);
    // Each level gets its own sprite, so a match below proves which level the image came from.
    for (int i = 0; i < 6; ++i) levels().levels[i].levelImage = std::make_shared<engine::Sprite>();
    struct Case {
        // With six levels, index 1 looks ahead to 1 + 4 = 5, the last one. Index 3 would need 7,
        // which is past the end, so the image falls back to level 1.
        int index, next;
    } cases[] = {{3, 1}, {1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Changing the index in place and calling the update directly avoids a scene load between
        // the cases.
        levels().debugLevel = c.index;
        menu->UpdateLevelProgression();
        EXPECT_EQ(menu->currentArenaType->sprite, levels().levels[c.index].levelImage);
        EXPECT_EQ(menu->nextArenaType->sprite, levels().levels[c.next].levelImage);
    }
}

TEST_F(MenuPageTest, OnTheTutorialTheStripStaysHiddenAndItsMarkersUntouched) {
    StartAt(0);
    ASSERT_TRUE(spawner().isThisTurorialLevel);
    EXPECT_FALSE(menu->levelProgressionPanle->activeSelf());
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(MarkerColor(i), menu->currentColor) << i;
        EXPECT_NE(MarkerColor(i), menu->completeColor) << i;
    }
    EXPECT_EQ(game::AnalyticsService::analyticsLevelType, "normal");
}

TEST_F(MenuPageTest, StatCountersAddTheChosenPartsStats) {
    StartAt(1);
    // The second stat has type none, so its -1 must reach no counter: speed reads 5 and the others
    // stay at 0.
    menu->UpdateStat(Part::PartStatsType::speed, 5, Part::PartStatsType::none, -1);
    EXPECT_EQ(menu->speed->text, "5");
    EXPECT_EQ(menu->health->text, "0");
    EXPECT_EQ(menu->damage->text, "0");
    // Values add to the running totals, and a negative one lowers them: speed goes from 5 to 5 - 2
    // = 3.
    menu->UpdateStat(Part::PartStatsType::health, 20, Part::PartStatsType::speed, -2);
    EXPECT_EQ(menu->health->text, "20");
    EXPECT_EQ(menu->speed->text, "3");

    // Choosing a part on the screen adds its own two stats.
    game::PartsView& slot = *assembler().partsViewList[0];
    Part& torso = *slot.suitePartsList[0];
    // The totals are taken before the selection because they already hold the amounts added above,
    // and the part's stats go on top.
    const int health = menu->healthValue, damage = menu->damageValue, speed = menu->speedValue;
    slot.SelectThisPart(&torso);
    // The order must match the numeric values of PartStatsType, since the loop casts the type to
    // an index here.
    int expected[3] = {health, damage, speed};
    // Both stats may share a type, in which case += sums them into one slot. A stat of type none
    // is skipped.
    for (auto [type, value] : {std::pair{torso.thisPartStatType, torso.statNum},
                               std::pair{torso.secondThisPartStatType, torso.secondStatNum}})
        if (type != Part::PartStatsType::none) expected[static_cast<int>(type)] += value;
    EXPECT_EQ(menu->health->text, std::to_string(expected[0]));
    EXPECT_EQ(menu->damage->text, std::to_string(expected[1]));
    EXPECT_EQ(menu->speed->text, std::to_string(expected[2]));
}

TEST_F(MenuPageTest, EveryLoadCountsOneLevelStartAndLogsIt) {
    // The count is static and carries over from earlier loads, so it starts from zero here.
    game::UIMenu::levelStartCount = 0;
    StartAt(1);
    // StartAt accounts for the first start and loads 2 to 5 add four more, giving 5.
    for (int load = 2; load <= 5; ++load) {
        engine::SceneManager::LoadScene(0);
        h.Step();
    }
    EXPECT_EQ(game::UIMenu::levelStartCount, 5);
    EXPECT_TRUE(h.LogContains("levelStart 5"));
    EXPECT_FALSE(h.LogContains("levelStart 6"));
}

TEST_F(MenuPageTest, BackReloadsTheSceneOnceBehindTheFade) {
    game::UIMenu::levelStartCount = 0;
    StartAt(1);
    menu->Back();
    menu->Back();  // a second press during the fade loads nothing more
    // One start comes from StartAt and the second from the reload, so 2 means the reload has
    // happened.
    ASSERT_TRUE(h.StepUntil([] { return game::UIMenu::levelStartCount == 2; }, 300));
    // The extra two seconds give a second reload time to show up; checking at once could miss it.
    h.StepSeconds(2);
    EXPECT_EQ(game::UIMenu::levelStartCount, 2);
}

TEST_F(MenuPageTest, SettingsToggleThePanelAndItsSoundIconShowsTheCurrentSwitch) {
    StartAt(1);
    // Despite its name, settingsMoreButton is the panel that opens and closes.
    engine::GameObject& panel = *menu->settingsMoreButton;
    EXPECT_FALSE(panel.activeSelf());
    for (bool isSound : {true, false}) {
        SCOPED_TRACE(isSound);
        // The switch is set while the panel is closed, so the icon must pick up the value when the
        // panel opens.
        game::SoundManager::isSound = isSound;
        menu->OpenSettingsButton();
        ASSERT_TRUE(panel.activeSelf());
        auto* icons = panel.GetComponentInChildren<game::UISound>();
        ASSERT_TRUE(icons);
        EXPECT_EQ(icons->soundImage->sprite, isSound ? icons->soundOnSprite : icons->soundOffSprite);
        menu->OpenSettingsButton();
        EXPECT_FALSE(panel.activeSelf());
    }
    // The panel is opened again so that CloseSettingsButton, rather than the toggle, is what hides
    // it.
    menu->OpenSettingsButton();
    menu->CloseSettingsButton();
    EXPECT_FALSE(panel.activeSelf());
    game::SoundManager::isSound = false;
}

TEST_F(MenuPageTest, TheFifthBodyPartShowsThePlayButtonAndTheMenuAnswersItsHide) {
    StartAt(1);
    // The index is zero-based, so 4 is the fifth body part, and setting it brings up the play
    // button.
    assembler().showIndx = 4;
    assembler().SetThisPart(0, 0);
    EXPECT_TRUE(menu->playButton->gameObject()->activeSelf());

    bool answered = false, finished = false;
    // The message is sent by method name and carries a callback. The menu must call it with true
    // before SendMessage returns, since the next line reads the result.
    menu->gameObject()->SendMessage(
        "OnUIDisabling", engine::MessageArg(std::function<void(bool)>([&](bool v) { answered = v; })));
    EXPECT_TRUE(answered);
    menu->isFinished = [&](bool v) { finished = v; };
    // Leaving the page reports through isFinished, so the callback has to be in place before this
    // call.
    menu->OnExit();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(game::GlobalData::isInGamePlay);
}

}  // namespace
