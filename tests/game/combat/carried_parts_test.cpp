// The hidden copies of its worn suit parts that a robot carries from the fight's start, dropped at its death
// like collected parts.
#include <string>
#include <vector>

#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/control/robot_assemble_controller.h"
#include "tests/game/combat/assembly_fixture.h"

namespace combattest {
namespace {

class CarriedPartsTest : public AssemblyTest {
protected:
    void SetUp() override {
        AssemblyTest::SetUp();
        LoadAssembly();
        robot.hub->collectedPartHolder =
            GameObject::Create("CollectedPartHolder", robot.root->transform())->transform();
        // The glow child on layer 5 shows whether a copy's layer is reset on its children too and
        // not just on its root.
        for (auto& view : assembler->partsViewList)
            for (auto& part : view->suitePartsList) GameObject::Create("Glow", part->transform())->layer = 5;
    }
    std::vector<std::string> CarriedIds() const {
        std::vector<std::string> ids;
        // A destroyed part reads as (gone), so it shows up as a mismatch in the comparison and is
        // not dereferenced.
        for (const auto& part : robot.hub->collectedPartsList) ids.push_back(part ? part->partID : "(gone)");
        return ids;
    }
};

TEST_F(CarriedPartsTest, ARobotCarriesAHiddenSmallCopyOfEachWornPartInSetOrder) {
    // Each index picks the suit set for its slot, and part names count from 1: torso 1 gives
    // torso2, leg 2 gives leg3. The carried list is ordered by set and then by slot, so hand1 of
    // set 0 comes first, then torso2 and helmet2 of set 1, then leg3.
    robot.hub->assembledPartIndx = {1, 0, 2, 1};  // torso, hand, leg, helmet
    robot.hub->UpdateGeneration(true);
    // With false the call carries nothing; the list is filled on true.
    robot.hub->UpdateCollectedPartList(false);
    EXPECT_TRUE(robot.hub->collectedPartsList.empty());

    robot.hub->UpdateCollectedPartList(true);
    EXPECT_EQ(CarriedIds(), (std::vector<std::string>{"hand1", "torso2", "helmet2", "leg3"}));
    for (const auto& part : robot.hub->collectedPartsList) {
        SCOPED_TRACE(part->partID);
        EXPECT_EQ(part->transform()->parent(), robot.hub->collectedPartHolder.get());
        EXPECT_FALSE(part->gameObject()->activeSelf());
        EXPECT_FALSE(part->isInStore);
        EXPECT_FALSE(part->isMoveToTargetPlayer);
        EXPECT_EQ(part->targetPlayerCommonView, robot.hub);
        EXPECT_EQ(part->transform()->localScale(), Vector3(0.3f, 0.3f, 0.3f));
        EXPECT_EQ(part->gameObject()->layer, 0);
        for (engine::Transform* child : part->transform()->children())
            EXPECT_EQ(child->gameObject()->layer, 0);
        const game::Part* source = assembler->GetPartView(part->partID);
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source, part.get());  // a copy: the assembly screen keeps its own
        EXPECT_NE(source->transform()->parent(), robot.hub->collectedPartHolder.get());
    }
}

TEST_F(CarriedPartsTest, WithoutTheAssemblySlotsNothingIsCarriedAndTheGapIsReported) {
    robot.hub->assembledPartIndx = {0, 0, 0, 0};
    robot.hub->UpdateGeneration(true);
    // Slots 0 and 1, torso and hand, remain. A missing slot is logged and skipped, so the other
    // parts are still carried.
    assembler->partsViewList[0]->suitePartsList.resize(2);  // the leg and helmet parts of set 0 are missing
    robot.hub->UpdateCollectedPartList(true);
    EXPECT_EQ(CarriedIds(), (std::vector<std::string>{"torso1", "hand1"}));
    EXPECT_TRUE(h.LogContains("no assembly part for suit set 0 slot 2"));

    game::Controller::self->robotAssembleController = nullptr;
    // Without the controller the call logs and adds nothing; the count of 2 is left from the call
    // before.
    robot.hub->UpdateCollectedPartList(true);
    EXPECT_EQ(robot.hub->collectedPartsList.size(), 2u);
    EXPECT_TRUE(h.LogContains("cannot carry its worn parts without the assembly controller"));
}

}  // namespace
}  // namespace combattest
