/*
 * Starts the registered game on empty in-memory preferences and plays the robot assembly screen
 * with simulated pointer presses. The fixture puts process-wide state into its first-launch form,
 * runs a few frames and keeps the assembly controller that the tests read. One test inspects the
 * part slots as they stand before any input. The other drags four parts and a gun onto the robot,
 * where each accepted drag must bring up the next part, then waits for the fight request and
 * checks the copies of the worn parts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "game/combat/common_view.h"
#include "game/combat/laser_gun_handler.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"
#include "game/foundation/y_rotation.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

namespace {

using game::Part;

const std::filesystem::path kContentDir = std::filesystem::path(ARENA_SOURCE_DIR) / "content";

// The game's own scene on a first launch.
class AssemblyScreenTest : public ::testing::Test {
protected:
    // Preferences, global data and the build flag are shared by the whole process, so they are put
    // into place before the game is registered and started. A failed assertion here makes gtest
    // skip the test body, so the tests can use assembler without checking it.
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
        // The event is static and outlives a scene, so handlers left by an earlier test would
        // otherwise still be called.
        game::StoreManager::OnPurchaseComplete.Clear();
        engine::Application::isDevelopmentBuild = false;  // no grant of every item
        ASSERT_TRUE(content::RegisterGame(kContentDir));
        engine::Engine::Start(0);
        // The scene needs a few frames to load and start its objects before Controller::self can
        // be read.
        h.Step(3);
        ASSERT_TRUE(game::Controller::self && game::Controller::self->robotAssembleController);
        assembler = game::Controller::self->robotAssembleController;
    }
    // gtest runs this even when an assertion in SetUp failed, so the build flag is put back in
    // that case too.
    void TearDown() override {
        engine::Application::isDevelopmentBuild = wasDevelopmentBuild_;
        game::GlobalData::ResetAll();
    }

    // The depth in s.z is dropped, because a pointer has only x and y.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Presses on the part and drags it up past the choosing line, as a player would.
    void DragUp(const Part& part) {
        test::UiInput input(h);
        // The position is copied before the press, so a part that follows the pointer cannot shift
        // the target of the drag. The target keeps the part's x and z and changes only the height.
        const engine::Vector3 at = part.transform()->position();
        input.Press(ScreenOf(at));
        input.MoveTo(ScreenOf({at.x, 3.8f, at.z}), 8);
        input.Release();
    }
    // The index is read afresh on each call, so the same view gives the next part once it has
    // moved on. The index must lie within the list, as nothing checks it here.
    Part& Shown(const game::PartsView& view) { return *view.suitePartsList[view.currentActivePartIndx]; }

    test::Harness h;
    engine::Ref<game::RobotAssembleController> assembler;
    // Taken when the fixture is constructed, before SetUp overwrites the flag.
    bool wasDevelopmentBuild_ = engine::Application::isDevelopmentBuild;
};

TEST_F(AssemblyScreenTest, SixSuitSetSlotsListTheirPartsInBodySlotOrderAndOnlyStartersAreOpen) {
    const char* const slotIds[] = {"torso", "hand", "leg", "helmet"};
    ASSERT_EQ(assembler->partsViewList.size(), 6u);
    for (int set = 0; set < 6; ++set) {
        SCOPED_TRACE(set);
        const game::PartsView& view = *assembler->partsViewList[set];
        EXPECT_EQ(view.suitSet, set);
        ASSERT_EQ(view.suitePartsList.size(), 4u);
        for (int slot = 0; slot < 4; ++slot) {
            const Part& part = *view.suitePartsList[slot];
            // Sets count from 0 but ids from 1: set 2, slot 1 must hold "hand3". The order of
            // slotIds must also match the values of PartType, since the slot number is cast to it
            // below.
            EXPECT_EQ(part.partID, slotIds[slot] + std::to_string(set + 1));
            EXPECT_EQ(part.thisPartType, static_cast<Part::PartType>(slot));
            EXPECT_TRUE(part.GetComponent<engine::Collider>());
            EXPECT_TRUE(part.GetComponent<game::YRotation>());
            EXPECT_TRUE(part.trailObj);
            EXPECT_TRUE(part.freePartParticle);
            EXPECT_NE(part.thisPartStatType, Part::PartStatsType::none);
        }
        // The torso is offered first; on a first launch only the first set's is open.
        EXPECT_EQ(view.currentActivePartIndx, 0);
        EXPECT_EQ(view.suitePartsList[0]->gameObject()->activeSelf(), set == 0);
        EXPECT_EQ(view.lockObj->activeSelf(), set != 0);
    }
    EXPECT_TRUE(assembler->partisHolder->activeSelf());
    EXPECT_FALSE(assembler->weaponHolder->activeSelf());
    EXPECT_FALSE(h.LogContains("is not in the catalogue"));
    ASSERT_GE(assembler->giftBoxPartList.size(), 6u);
    // rfind with position 0 can match only at the start, so this asks for ids that begin with
    // "gun".
    for (int i = 0; i < 6; ++i) EXPECT_EQ(assembler->giftBoxPartList[i].id.rfind("gun", 0), 0u) << i;
    EXPECT_TRUE(assembler->robotCView->isThisAssemblyRobot);
    EXPECT_TRUE(assembler->robotCView->GetIsThisMainPlayer());
}

TEST_F(AssemblyScreenTest, TheStarterRobotIsAssembledByDraggingAndTheFightIsAskedASecondAfterTheWeapon) {
    game::PartsView& first = *assembler->partsViewList[0];
    game::CommonView& robot = *assembler->robotCView;
    // These are the suit pieces on the robot itself, not the parts in the slots. Each must be
    // hidden before its drag and shown after it.
    const auto& suit = robot.generationalPartsList[robot.currentGeneration].genSuitPart[0].suitPartList;
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(suit[slot]->activeSelf());
        // The loop relies on the view offering the next slot's part after each drag, in the order
        // torso, hand, leg, helmet.
        DragUp(Shown(first));
        EXPECT_TRUE(suit[slot]->activeSelf());
    }
    EXPECT_EQ(robot.assembledPartIndx, (std::vector<int>{0, 0, 0, 0}));
    ASSERT_TRUE(assembler->weaponHolder->activeSelf());
    EXPECT_FALSE(assembler->partisHolder->activeSelf());

    auto& laserSlot = *assembler->weaponHolder->GetComponentInChildren<game::PartsView>();
    ASSERT_EQ(Shown(laserSlot).partID, "gun1");
    DragUp(Shown(laserSlot));
    EXPECT_TRUE(robot.GetComponent<game::LaserGunHandler>());
    EXPECT_FALSE(assembler->weaponHolder->activeSelf());
    // The two waits bracket the delay: at 0.8 s the flag must still be down, and at 1.1 s it must
    // be up. Neither check depends on the exact frame.
    h.StepSeconds(0.8f);
    EXPECT_FALSE(game::GlobalData::isToMove);
    h.StepSeconds(0.3f);
    EXPECT_TRUE(game::GlobalData::isToMove);

    // Entering the fight, the robot carries a hidden copy of each worn part, made from the slots' parts.
    robot.UpdateCollectedPartList(true);
    ASSERT_EQ(robot.collectedPartsList.size(), 4u);
    const char* const ids[] = {"torso1", "hand1", "leg1", "helmet1"};
    for (int slot = 0; slot < 4; ++slot) {
        const Part& copy = *robot.collectedPartsList[slot];
        EXPECT_EQ(copy.partID, ids[slot]);
        // The addresses must differ: the slot's own part stays on the screen, and the robot gets a
        // separate object that points back to it as its owner.
        EXPECT_NE(&copy, first.suitePartsList[slot].get());
        EXPECT_FALSE(copy.gameObject()->activeSelf());
        EXPECT_FALSE(copy.isInStore);
        EXPECT_EQ(copy.targetPlayerCommonView.get(), &robot);
        EXPECT_EQ(copy.transform()->localScale(), engine::Vector3(0.3f, 0.3f, 0.3f));
        EXPECT_EQ(copy.gameObject()->layer, 0);
        EXPECT_EQ(copy.transform()->parent(), robot.collectedPartHolder.get());
    }
}

}  // namespace
