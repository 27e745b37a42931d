/*
 * Exercises the life of a Part in two settings. In the assembly screen the pointer drags a shown
 * part: above a certain height it is chosen and worn and the next slots appear, below it the part
 * goes home, and a part not yet owned stays locked. In the arena a killed robot drops the parts it
 * carried; they wait on the ground and fly to the killer, or lie free for any robot to touch if
 * that receiver is dead. Each setting has its own fixture, and tests step frames until a drag, a
 * drop or a flight has run its course.
 */
#include "game/combat/part.h"

#include "game/economy/store_manager.h"

#include "tests/game/combat/assembly_fixture.h"

namespace combattest {
namespace {

using game::Part;

class PartDragTest : public AssemblyTest {
protected:
    void SetUp() override {
        AssemblyTest::SetUp();
        LoadAssembly();
        // Opens the first group of slots, the torsos, so Shown(0) is torso1 at the start of each
        // test. The extra frame lets the new slots settle before a pointer touches them.
        assembler->InitilaizeNextAssemble();
        h.Step();
    }
};

TEST_F(PartDragTest, PartDraggedAboveTheLineIsChosenBeforeRelease) {
    Part& torso = Shown(0);
    ASSERT_EQ(torso.partID, "torso1");
    test::UiInput input(h);
    const Vector3 home = torso.transform()->position();
    input.Press(ScreenOf(home));
    // 3.6 is above the line that decides the choice. The glide test below lets go at 3.0 and is
    // not chosen, so the line lies between the two.
    input.MoveTo(ScreenOf({home.x, 3.6f, home.z}), 6);
    // Chosen while the pointer is still held: the robot wears it and the slots moved on to the hands.
    EXPECT_TRUE(torso.isSelected);
    EXPECT_FALSE(torso.gameObject()->activeSelf());
    EXPECT_TRUE(Worn(0, 0));
    EXPECT_EQ(robot.hub->assembledPartIndx, std::vector<int>{0});
    // One step on from 0: choosing the torso alone opens the group of hands.
    EXPECT_EQ(assembler->showIndx, 1);
    EXPECT_EQ(Shown(0).partID, "hand1");
    EXPECT_TRUE(h.LogContains("PartsView: SelectThisPart"));
    // Comes after the checks on purpose, as the choice must not depend on letting go.
    input.Release();
}

TEST_F(PartDragTest, DragKeepsDepthAndHeightBoundsAndStopsTheSpin) {
    Part& torso = Shown(0);
    const Vector3 home = torso.transform()->position();
    test::UiInput input(h);
    input.Press(ScreenOf(home));
    // The pointer asks for a height of -3, which is below the range of the drag: the part stops at
    // -0.6. It follows sideways by 1 and keeps its z, since a screen point alone carries no depth.
    input.MoveTo(ScreenOf({home.x + 1, -3, home.z}), 4);
    EXPECT_TRUE(torso.isDragging);
    EXPECT_FALSE(torso.yRot->enabled());
    EXPECT_FLOAT_EQ(torso.transform()->position().y, -0.6f);
    EXPECT_FLOAT_EQ(torso.transform()->position().z, home.z);
    EXPECT_NEAR(torso.transform()->position().x, home.x + 1, 0.05f);
    input.Release();
    EXPECT_TRUE(torso.yRot->enabled());
    EXPECT_FALSE(torso.isDragging);
}

TEST_F(PartDragTest, PartLetGoBelowTheLineGlidesHomeAndSnaps) {
    Part& torso = Shown(0);
    const Vector3 home = torso.transform()->position();
    DragUp(torso, 3.0f);
    EXPECT_FALSE(torso.isSelected);
    EXPECT_GT(torso.transform()->position().y, 1.f);  // on its way, not teleported
    // Compares for exact equality, which holds only if the glide ends by setting the home position
    // itself rather than creeping ever closer to it.
    ASSERT_TRUE(h.StepUntil([&] { return torso.transform()->position() == home; }, 120));
    EXPECT_FALSE(torso.isSelected);
    EXPECT_EQ(assembler->showIndx, 0);
    EXPECT_FALSE(Worn(0, 0));
}

TEST_F(PartDragTest, LockedPartShowsTheLockAndCannotBeChosen) {
    auto& view = *assembler->partsViewList[1];  // torso2 is not a starter item
    Part& locked = *view.suitePartsList[0];
    EXPECT_FALSE(locked.gameObject()->activeSelf());
    EXPECT_TRUE(view.lockObj->activeSelf());
    EXPECT_FALSE(view.statText->enabled());
    EXPECT_TRUE(view.particleHolder->activeSelf());

    // A press where the locked part would stand hits nothing.
    DragUp(locked, 3.8f);
    h.Step(3);
    EXPECT_FALSE(locked.isSelected);
    EXPECT_EQ(assembler->showIndx, 0);
    EXPECT_FALSE(Worn(1, 0));

    // Once owned, the same body slot shows it, ready to be chosen.
    game::StoreManager::GiveProduct("torso2", 1);
    // Refreshes the slot after the part was given; this is what exchanges the lock for the part.
    view.ShowSuitePart(0);
    EXPECT_TRUE(locked.gameObject()->activeSelf());
    EXPECT_FALSE(view.lockObj->activeSelf());
    h.Step();
    DragUp(locked, 3.8f);
    EXPECT_TRUE(Worn(1, 0));
    EXPECT_EQ(robot.hub->assembledPartIndx, std::vector<int>{1});
}

// Two stats of a part and the text they should produce. Each stat that is not none gives one line,
// health first in the example "HP 20" and damage second in "DMG 5", with a line break only between
// two lines.
struct StatsCase {
    Part::PartStatsType first;
    int firstNum;
    Part::PartStatsType second;
    int secondNum;
    const char* text;
};

TEST_F(PartDragTest, StatsTextIsBuiltAfreshAtEveryRefresh) {
    const StatsCase cases[] = {
        {Part::PartStatsType::health, 20, Part::PartStatsType::damage, 5, "HP 20\nDMG 5"},
        {Part::PartStatsType::speed, 4, Part::PartStatsType::none, 0, "SP 4"},
        {Part::PartStatsType::none, 0, Part::PartStatsType::speed, 3, "SP 3"},
        {Part::PartStatsType::none, 0, Part::PartStatsType::none, 0, ""},
    };
    auto& view = *assembler->partsViewList[0];
    Part& torso = *view.suitePartsList[0];
    // The cases run on the same part one after another, so text left from an earlier case would
    // show in a later one. In the third case only the second stat is set, which must give "SP 3"
    // without a leading line break.
    for (const StatsCase& c : cases) {
        torso.thisPartStatType = c.first;
        torso.statNum = c.firstNum;
        torso.secondThisPartStatType = c.second;
        torso.secondStatNum = c.secondNum;
        // Two refreshes in a row: neither the previous part's stats nor a repeated line survive.
        view.ShowSuitePart(0);
        view.ShowSuitePart(0);
        EXPECT_EQ(view.statText->text, c.text) << "first stat " << static_cast<int>(c.first);
    }
}

TEST_F(PartDragTest, MissingSlotDataIsLoggedNotDereferenced) {
    auto& view = *assembler->partsViewList[0];
    // Three gaps are tried in turn: a part index past the end of a slot, an empty list of slots,
    // and a set that does not exist. Each is logged, and the robot ends up with no part recorded.
    view.ShowSuitePart(7);
    EXPECT_TRUE(h.LogContains("has no part at index 7"));
    assembler->partsViewList.clear();
    assembler->InitilaizeNextAssemble();
    EXPECT_TRUE(h.LogContains("no part slots to show"));
    assembler->SetThisPart(5, 0);
    EXPECT_TRUE(h.LogContains("has no suit part 0 in set 5"));
    EXPECT_TRUE(robot.hub->assembledPartIndx.empty());
}

}  // namespace
}  // namespace combattest

namespace combattest {
namespace {

using game::Part;

// A victim carrying two parts, its killer and a bystander; the victim's death clip drops the parts.
class PartDropTest : public CombatTest {
protected:
    // Called by each test rather than from SetUp, because the last test loads the arena many times
    // over. It appends to carried, so that list has to be cleared before another call.
    void Load() {
        LoadArena(0, [this] {
            victim = MakeRobot("victim", {0, 0, 0});
            killer = MakeRobot("killer", {5, 0, 0});
            bystander = MakeRobot("bystander", {-5, 0, 3});
            victim.hub->collectedPartHolder =
                GameObject::Create("Holder", victim.root->transform())->transform();
            for (int i = 0; i < 2; ++i) {
                Part* part = MakePart("torso" + std::to_string(i + 1), Part::PartType::torso,
                                      victim.hub->collectedPartHolder.get(), {0, 1, 0});
                // A carried part is inactive; it becomes visible only when it is dropped.
                part->gameObject()->SetActive(false);
                victim.hub->collectedPartsList.push_back(part);
                // A second set of references, kept by the test because the drop empties the
                // victim's own list.
                carried.push_back(part);
            }
        });
    }

    // Kills the victim by the killer; true once its death clip has dropped the parts.
    bool KillVictimAndDrop() {
        // 300 is far above full health, so one hit kills, and it names the killer as the receiver
        // of the parts.
        victim.health->ReduceHealth(killer.hub.get(), 300, {0, 1, -3}, false);
        // The drop and the hiding of the robot come from the same event of the clip, so the root
        // going inactive serves as the sign that the parts are out. The result is false if that
        // does not happen within 180 frames.
        return h.StepUntil([&] { return !victim.root->activeSelf(); }, 180);
    }

    static bool Carries(const TestRobot& r, const Part* part) {
        for (auto& p : r.hub->collectedPartsList)
            if (p.get() == part) return true;
        return false;
    }

    TestRobot victim, killer, bystander;
    std::vector<engine::Ref<Part>> carried;
};

TEST_F(PartDropTest, DroppedPartsLieOnTheGroundAroundTheVictimThenFlyToTheKiller) {
    Load();
    ASSERT_TRUE(KillVictimAndDrop());
    // The parts scatter around the ragdoll's body, which may have moved away from the root by the
    // time of the drop.
    const Vector3 centre = victim.ragdollBody->transform()->position();
    for (auto& part : carried) {
        ASSERT_TRUE(part);
        EXPECT_TRUE(part->gameObject()->activeSelf());
        const Vector3 at = part->transform()->position();
        EXPECT_FLOAT_EQ(at.y, 0);
        // Measured on the ground plane only; the small excess over 1 allows for rounding.
        EXPECT_LE(Vector3(at.x - centre.x, 0, at.z - centre.z).magnitude(), 1.0001f);
        EXPECT_EQ(part->gameObject()->layer, 0);
        EXPECT_TRUE(victim.hub->collectedPartsList.empty());
    }
    // Covers the wait on the ground as well as the flight. On arrival a part is hidden again, hung
    // under the killer's holder, and has its flight flag and trail switched off.
    ASSERT_TRUE(h.StepUntil([&] { return killer.hub->collectedPartsList.size() == 2; }, 200));
    for (auto& part : carried) {
        EXPECT_TRUE(Carries(killer, part.get()));
        EXPECT_FALSE(part->gameObject()->activeSelf());
        EXPECT_EQ(part->transform()->parent(), killer.hub->collectedPartHolder.get());
        EXPECT_FALSE(part->isMoveToTargetPlayer);
        EXPECT_FALSE(part->trailObj->activeSelf());
    }
    EXPECT_TRUE(bystander.hub->collectedPartsList.empty());
}

TEST_F(PartDropTest, EachDroppedPartWaitsItsOwnHalfToOneAndAHalfSecondsBeforeItFlies) {
    Load();
    ASSERT_TRUE(KillVictimAndDrop());
    // -1 marks a part that has not started yet.
    std::vector<float> startedAt(carried.size(), -1);
    const float dropTime = engine::Time::time;
    // The result is not checked, and need not be: a part that never started keeps its -1 and fails
    // the lower bound of 0.5 below.
    h.StepUntil(
        [&] {
            bool all = true;
            for (size_t i = 0; i < carried.size(); ++i) {
                // Only the first frame in which a part is seen flying is recorded; later frames
                // must not overwrite it while the other part is still waiting.
                if (startedAt[i] < 0 && carried[i]->isMoveToTargetPlayer)
                    startedAt[i] = engine::Time::time - dropTime;
                all = all && startedAt[i] >= 0;
            }
            return all;
        },
        200);
    for (float wait : startedAt) {
        EXPECT_GE(wait, 0.5f);
        // A start is noticed only once its frame is over, so the upper bound allows an extra 1/30
        // s.
        EXPECT_LE(wait, 1.5f + 1.f / 30);
    }
    // Equal times would mean that the parts share one wait instead of drawing one each.
    EXPECT_NE(startedAt[0], startedAt[1]);
}

TEST_F(PartDropTest, PartsOfAVictimWhoseKillerDiedLieFreeUntilARobotTouchesThem) {
    Load();
    victim.health->ReduceHealth(killer.hub.get(), 300, {0, 1, -3}, false);
    // The order matters: the victim is hit first, so its attacker is the killer, who then dies
    // before the clip drops the parts. At the drop the receiver is already dead.
    killer.health->ReduceHealth(bystander.hub.get(), 300, {5, 1, -3}, false);
    ASSERT_TRUE(h.StepUntil([&] { return !victim.root->activeSelf(); }, 180));
    h.Step(120);  // long past any flight
    for (auto& part : carried) {
        EXPECT_TRUE(part->isTouchToCollect);
        EXPECT_TRUE(part->col->isTrigger);
        EXPECT_TRUE(part->freePartParticle->isPlaying());
        EXPECT_FALSE(part->isMoveToTargetPlayer);
        EXPECT_FALSE(Carries(killer, part.get()));
    }
    // The bystander walks onto the first part: it flies in at once and is carried.
    const Vector3 at = carried[0]->transform()->position();
    // The robot is put straight onto the landing point, so the touch itself is what starts the
    // pick-up.
    bystander.root->transform()->SetPosition({at.x, 0, at.z});
    ASSERT_TRUE(h.StepUntil([&] { return Carries(bystander, carried[0].get()); }, 90));
    EXPECT_FALSE(carried[0]->freePartParticle->isPlaying());
    EXPECT_FALSE(carried[0]->isTouchToCollect);
    // Pick-up works per part: the one that was not touched stays free.
    EXPECT_FALSE(Carries(bystander, carried[1].get()));
    EXPECT_TRUE(carried[1]->isTouchToCollect);
}

// The receiver dies at every frame of a part's flight, the frame of arrival among them: the part never
// ends in a dead robot's list; it comes down on the ground, free for the next robot.
TEST_F(PartDropTest, PartWhoseReceiverDiesInFlightComesDownFreeOnTheGround) {
    bool passedArrival = false;
    // Each round repeats the same flight from the start and kills the receiver one frame later
    // than the round before. The sweep ends with the first round in which the part has arrived
    // before the kill.
    for (int frames = 0; frames <= 60 && !passedArrival; ++frames) {
        // The same seed gives the same wait and landing point in each round; otherwise the frame
        // count would refer to a different flight each time and some moments could be missed.
        engine::Random::InitState(7);
        // Drops the references from the previous round, so that carried[0] is a part of the arena
        // loaded next.
        carried.clear();
        Load();
        ASSERT_TRUE(KillVictimAndDrop());
        Part& part = *carried[0];
        // Counting starts when the part takes off, so zero frames means a receiver that dies right
        // at the take-off.
        ASSERT_TRUE(h.StepUntil([&] { return part.isMoveToTargetPlayer; }, 120));
        h.Step(frames);
        passedArrival = Carries(killer, &part);  // every frame of the flight was tried
        if (passedArrival) break;
        killer.health->ReduceHealth(bystander.hub.get(), 300, {5, 1, -3}, false);
        // Gives the part a few frames to notice the death and come down. When the kill falls just
        // before the arrival, that arrival would happen in these frames.
        h.Step(3);
        SCOPED_TRACE(frames);
        EXPECT_FALSE(Carries(killer, &part));
        EXPECT_TRUE(part.gameObject()->activeSelf());
        EXPECT_TRUE(part.isTouchToCollect);
        EXPECT_FALSE(part.isMoveToTargetPlayer);
        EXPECT_FALSE(part.trailObj->activeSelf());
        EXPECT_FLOAT_EQ(part.transform()->position().y, 0);
    }
    // If 60 frames were too few to reach the arrival, the last moments of the flight would have
    // gone untested, and this check reports it.
    EXPECT_TRUE(passedArrival);
}

}  // namespace
}  // namespace combattest
