/*
 * Checks that GetWeapon turns a gun kind, passed as enum or as int, into an entry of weaponList,
 * and that it returns null and logs a message when no entry fits. The fixture creates the
 * controller while the scene loads and fills its list with GunView templates, which TearDown
 * clears again. The tests compare returned pointers with list entries, so the order of the list is
 * the contract being checked.
 */
#include "game/control/robot_assemble_controller.h"

#include <gtest/gtest.h>

#include "game/combat/gun_view.h"
#include "tests/support/harness.h"

namespace gametest {
namespace {

using game::GunModule;
using game::GunView;
using game::RobotAssembleController;

// Eleven distinct model templates, each named by its position in the list.
class WeaponListTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] {
            assemble = engine::GameObject::Create("Assemble")->AddComponent<RobotAssembleController>();
            for (int i = 0; i < 11; ++i) {
                auto* model = engine::Templates::Create("TestWeaponModel_" + std::to_string(i));
                assemble->weaponList.push_back(model->AddComponent<GunView>());
            }
        });
    }
    void TearDown() override { engine::Templates::Clear(); }

    test::Harness h;
    engine::Ref<RobotAssembleController> assemble;
};

TEST_F(WeaponListTest, EveryKindFindsItsModelByTheListOrder) {
    // The list holds the missile pod and the grenade launcher before the claws.
    const struct {
        GunModule kind;
        int index;
    } table[] = {
        {GunModule::laserGun, 0},      {GunModule::shotGun, 1},         {GunModule::hook, 2},
        {GunModule::missile, 3},       {GunModule::granadeLauncher, 4}, {GunModule::claws, 5},
        {GunModule::crossbow, 6},      {GunModule::boomerang, 7},       {GunModule::sifiGun, 8},
        {GunModule::sharkLauncher, 9}, {GunModule::poisonStrike, 10},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        EXPECT_EQ(assemble->GetWeapon(row.kind), assemble->weaponList[row.index].get());
        EXPECT_EQ(assemble->GetWeapon(static_cast<int>(row.kind)), assemble->weaponList[row.index].get());
    }
    EXPECT_FALSE(h.LogContains("Returning NULL!!"));
}

TEST_F(WeaponListTest, NoneAndOutsideValuesReturnNothingWithTheMessage) {
    for (int value : {static_cast<int>(GunModule::none), -1, 12, 1000}) {
        // Without this, the message logged for the previous value would satisfy the check for this
        // one.
        engine::Debug::ClearLines();
        SCOPED_TRACE(value);
        EXPECT_EQ(assemble->GetWeapon(value), nullptr);
        EXPECT_TRUE(h.LogContains("Returning NULL!!"));
    }
}

TEST_F(WeaponListTest, AShortListReturnsNothingInsteadOfReadingPastIt) {
    // Five entries leave the indices 0 to 4: granadeLauncher at 4 is the last kind found, claws at
    // 5 the first one past the end. The found kind goes first because the log is not cleared in
    // between.
    assemble->weaponList.resize(5);
    EXPECT_EQ(assemble->GetWeapon(GunModule::granadeLauncher), assemble->weaponList[4].get());
    EXPECT_FALSE(h.LogContains("Returning NULL!!"));
    EXPECT_EQ(assemble->GetWeapon(GunModule::claws), nullptr);
    EXPECT_TRUE(h.LogContains("Returning NULL!!"));
}

}  // namespace
}  // namespace gametest
