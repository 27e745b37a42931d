// The driver's view of the game's own scene: the parts it would drag and the stick it would hold, tried
// with real input the way a player's finger would.
#include "app/autoplay/scene_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/autoplay/assembly_stepper.h"
#include "app/autoplay/input_injector.h"
#include "game/combat/common_view.h"
#include "game/combat/parts_view.h"
#include "game/control/game_joystick.h"
#include "tests/content/pages/page_scene_fixture.h"
#include "tests/support/ui_input.h"

namespace {

using app::autoplay::PartChoice;
using app::autoplay::SceneReader;

std::vector<std::string> Ids(const std::vector<PartChoice>& choices) {
    std::vector<std::string> ids;
    for (const PartChoice& c : choices) ids.push_back(c.part->partID);
    return ids;
}

class SceneReaderTest : public pagetest::PageSceneTest {};

TEST_F(SceneReaderTest, OnlyOwnedShownPartsAreOfferedAndDraggingToTheirAimChoosesThem) {
    StartAt(1);
    h.Step(2);
    // A first launch owns the first set only; the locks of the others hide their parts.
    EXPECT_EQ(Ids(SceneReader::ChoosableParts()), std::vector<std::string>{"torso1"});

    game::StoreManager::GiveProduct("torso3", 1);
    game::StoreManager::GiveProduct("hand5", 1);
    assembler().InitilaizeNextAssemble();  // the slots show what is owned now
    const auto torsos = SceneReader::ChoosableParts();
    ASSERT_EQ(Ids(torsos), (std::vector<std::string>{"torso1", "torso3"}));

    test::UiInput input(h);
    input.Press(torsos[1].screen);
    input.MoveTo(torsos[1].chooseScreen, 8);
    input.Release();
    EXPECT_EQ(assembler().robotCView->assembledPartIndx, std::vector<int>{2});
    // The next slot is offered at once, and a part being chosen is never offered twice.
    EXPECT_EQ(Ids(SceneReader::ChoosableParts()), (std::vector<std::string>{"hand1", "hand5"}));
}

TEST_F(SceneReaderTest, TheSeedChoosesWhichOwnedPartsTheRobotWears) {
    std::vector<std::vector<int>> worn;
    for (uint32_t seed : {1u, 2u, 3u, 1u}) {
        SCOPED_TRACE(seed);
        StartAt(1);
        for (const char* id : {"torso2", "torso3", "hand2", "hand3", "leg2", "leg3", "helmet2", "helmet3"})
            if (!game::StoreManager::IsPurchased(id)) game::StoreManager::GiveProduct(id, 1);
        assembler().InitilaizeNextAssemble();
        app::autoplay::InputInjector hands;
        std::mt19937 rng(seed);
        app::autoplay::AssemblyStepper stepper(hands, rng);
        ASSERT_TRUE(h.StepUntil(
            [&] {
                stepper.Step();
                return game::GlobalData::isToMove;  // the fight is asked for a second after the weapon
            },
            600));
        EXPECT_EQ(stepper.partsChosen(), 5);
        worn.push_back(assembler().robotCView->assembledPartIndx);
        ASSERT_EQ(worn.back().size(), 4u);
        for (int set : worn.back()) EXPECT_LT(set, 3);  // owned sets only
    }
    EXPECT_EQ(worn[0], worn[3]);  // a replay wears the same suit
    EXPECT_TRUE(worn[0] != worn[1] || worn[1] != worn[2]);
}

TEST_F(SceneReaderTest, TheStickPointsPressAndFullyDeflectTheFightPagesStick) {
    StartAt(1);
    EXPECT_FALSE(SceneReader::Stick());  // no stick on the assembly screen
    ASSERT_TRUE(EnterFight());
    h.Step(30);  // the loading image fades out
    const auto stick = SceneReader::Stick();
    ASSERT_TRUE(stick);
    auto* joystick = engine::GameObject::FindObjectOfType<game::GameJoystick>();
    ASSERT_TRUE(joystick);

    test::UiInput input(h);
    input.Press(stick->centre);
    EXPECT_TRUE(joystick->isTakingInput);
    const engine::Vector2 directions[] = {{1, 0}, {0, 1}, {-0.6f, -0.8f}};
    for (const engine::Vector2 d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y);
        input.MoveTo(stick->centre + d * (stick->radius * 0.9f));
        const engine::Vector2 read = joystick->Direction();
        EXPECT_NEAR(read.x, d.x * 0.9f, 0.08f);
        EXPECT_NEAR(read.y, d.y * 0.9f, 0.08f);
    }
    input.Release();
    EXPECT_FALSE(joystick->isTakingInput);
}

}  // namespace
