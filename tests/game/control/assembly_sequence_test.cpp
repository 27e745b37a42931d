#include "engine/animation/animator.h"
#include "game/combat/laser_gun_handler.h"
#include "game/control/robot_assemble_controller.h"
#include "game/economy/store_manager.h"
#include "tests/game/combat/assembly_fixture.h"

namespace combattest {
namespace {

using game::GunModule;
using game::StoreManager;

class AssemblySequenceTest : public AssemblyTest {
protected:
    void SetUp() override {
        AssemblyTest::SetUp();
        LoadAssembly();
        robot.animator->SetBool("NoWeapon", true);  // as the menu page leaves it
        assembler->InitilaizeNextAssemble();
        h.Step();
    }
};

TEST_F(AssemblySequenceTest, TorsoHandsLegsHelmetThenWeaponThenTheFightOneSecondLater) {
    for (const char* id : {"hand2", "leg3"}) StoreManager::GiveProduct(id, 1);
    // Body slot by body slot, each from the suit set given; every slot shows the next body slot after.
    const struct {
        int set;
        const char* id;
    } steps[] = {{0, "torso1"}, {1, "hand2"}, {2, "leg3"}, {0, "helmet1"}};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(parts->activeSelf());
        EXPECT_FALSE(weapons->activeSelf());
        game::Part& part = Shown(steps[slot].set);
        ASSERT_EQ(part.partID, steps[slot].id);
        DragUp(part, 3.8f);
        EXPECT_TRUE(Worn(steps[slot].set, slot));
        EXPECT_EQ(assembler->showIndx, slot + 1);
        for (int set = 0; set < kTestSuitSets && slot < 3; ++set)
            EXPECT_EQ(assembler->partsViewList[set]->currentActivePartIndx, slot + 1);
    }
    EXPECT_EQ(robot.hub->assembledPartIndx, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_FALSE(parts->activeSelf());
    ASSERT_TRUE(weapons->activeSelf());
    EXPECT_FALSE(robot.root->GetComponent<game::LaserGunHandler>());

    // The weapon: armed, both panels away, the fight asked for one second of game time later.
    game::Part& gun = *weaponView->suitePartsList[0];
    DragUp(gun, 3.8f);
    EXPECT_TRUE(h.LogContains("PartsView: SelectThisWeapon: laserGun"));
    EXPECT_TRUE(robot.root->GetComponent<game::LaserGunHandler>());
    EXPECT_FALSE(robot.animator->GetBool("NoWeapon"));
    EXPECT_FALSE(gun.gameObject()->activeSelf());
    EXPECT_FALSE(parts->activeSelf());
    EXPECT_FALSE(weapons->activeSelf());
    EXPECT_EQ(gun.secondThisPartStatType, game::Part::PartStatsType::none);
    EXPECT_EQ(gun.secondStatNum, -1);
    h.StepSeconds(0.85f);
    EXPECT_FALSE(game::GlobalData::isToMove);
    h.StepSeconds(0.2f);
    EXPECT_TRUE(game::GlobalData::isToMove);  // GameController::DoPlay ran
}

TEST_F(AssemblySequenceTest, WeaponKindsWithoutAComponentOrNoneArmNothingAndStartNoFight) {
    // Every kind of the game has its weapon component; a number past the kinds stands for one without.
    for (int kind : {static_cast<int>(GunModule::none), static_cast<int>(GunModule::none) + 1}) {
        SCOPED_TRACE(kind);
        weapons->SetActive(true);
        assembler->SetThisWeapon(kind);
        h.StepSeconds(1.5f);
        EXPECT_TRUE(weapons->activeSelf());
        EXPECT_TRUE(robot.animator->GetBool("NoWeapon"));
        EXPECT_FALSE(game::GlobalData::isToMove);
    }
    EXPECT_TRUE(h.LogContains("no weapon component for kind 12"));
}

TEST_F(AssemblySequenceTest, GiftChoiceOffersOnlyItemsNotOwned) {
    for (const char* id : {"gun1", "gun2", "gun3", "gun4", "gun5", "gun6", "torso1", "torso2", "hand2"})
        assembler->giftBoxPartList.push_back({id, nullptr, {}});
    // The starter items gun1 and torso1 are owned: the first body part not owned is torso2 at index 7.
    EXPECT_EQ(assembler->GetRandomPartForGift(false, false), 7);
    EXPECT_EQ(assembler->GetRandomPartForGift(false, false), 7);
    EXPECT_EQ(assembler->GetRandomPartForGift(true, false), 1);
    for (int i = 0; i < 20; ++i) {
        const int pick = assembler->GetRandomPartForGift(true, true);
        EXPECT_GE(pick, 1);
        EXPECT_LE(pick, 5);
    }
    EXPECT_EQ(assembler->nonPurchasedProductList, (std::vector<int>{1, 2, 3, 4, 5}));
    for (const auto& gift : assembler->giftBoxPartList)
        if (!StoreManager::IsPurchased(gift.id)) StoreManager::GiveProduct(gift.id, 1);
    EXPECT_EQ(assembler->GetRandomPartForGift(false, false), -1);
    EXPECT_EQ(assembler->GetRandomPartForGift(true, true), -1);
    EXPECT_EQ(assembler->GetPartView("hand2"), assembler->partsViewList[1]->suitePartsList[1].get());
    EXPECT_EQ(assembler->GetPartView("gun1"), nullptr);  // weapon slots are not in the suit-set list
}

}  // namespace
}  // namespace combattest
