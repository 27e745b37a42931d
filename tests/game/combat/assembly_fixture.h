/*
 * Builds a part-assembly screen on top of the combat arena and lets tests work it by screen
 * position. LoadAssembly creates the camera, robot, controller and slots inside the arena's scene
 * callback, then hands the controller to the game's controller singleton. DragUp projects a part's
 * world position through that camera, so it needs LoadAssembly to have run. Shown and Worn read
 * the outcome of a drag: the part a slot view currently holds up, and whether a suit object on the
 * robot is active.
 */
#pragma once
// An assembly screen for tests: a camera looking along +z at a row of part slots (one per suit set, four
// parts each, ids torso1.., hand1.. by set), a weapon slot, the assembly robot with as many suit sets, and
// the assembly controller; parts are dragged through the pointer as a player would.
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/control/robot_assemble_controller.h"
#include "game/foundation/y_rotation.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/support/ui_input.h"

namespace combattest {

// SlotHome centres the row for three sets, at x -2, 0 and 2; a fourth would land at x 4 and leave
// the row off centre.
inline constexpr int kTestSuitSets = 3;
// The order matters: the index is cast to Part::PartType and is also the position in suitPartList
// that Worn reads.
inline const char* const kSlotNames[4] = {"torso", "hand", "leg", "helmet"};

// A part object as the game builds one: collider, spin, trail and glow.
inline game::Part* MakePart(const std::string& id, game::Part::PartType type, engine::Transform* parent,
                            const Vector3& position) {
    GameObject* obj = GameObject::Create(id, parent);
    obj->transform()->SetPosition(position);
    auto* collider = obj->AddComponent<engine::BoxCollider>();
    // Slots stand 2 apart, so a box 0.8 wide leaves a gap of 1.2 and a press on one slot's centre
    // cannot touch its neighbour.
    collider->size = {0.8f, 0.8f, 0.8f};
    obj->AddComponent<game::YRotation>();
    auto* part = obj->AddComponent<game::Part>();
    part->partID = id;
    part->thisPartType = type;
    part->trailObj = GameObject::Create("Trail", obj->transform());
    auto* glow = GameObject::Create("Glow", obj->transform())->AddComponent<engine::ParticleSystem>();
    glow->main.playOnAwake = false;
    part->freePartParticle = glow;
    return part;
}

class AssemblyTest : public CombatTest {
protected:
    // Loads the arena with the assembly screen; more() adds to the scene.
    void LoadAssembly(const std::function<void()>& more = {}) {
        LoadArena(0, [this, more] {
            GameObject* camObj = GameObject::Create("Main Camera");
            camObj->tag = "MainCamera";
            camObj->transform()->SetPosition({0, 1.5f, -10});
            cam = camObj->AddComponent<engine::Camera>();
            cam->fieldOfView = 60;

            // Yaw 180 turns the robot towards the camera, and z 6 puts it behind the row of parts
            // at z 0.
            robot = MakeRobot("AssemblyRobot", {0, 0, 6}, 180, true);
            // As many suit sets as slots, each a part object per body slot.
            auto& gen = robot.hub->generationalPartsList[0];
            // Starts at 1 because MakeRobot already supplies set 0.
            for (int s = 1; s < kTestSuitSets; ++s) {
                game::SuitPart suit;
                for (const char* slot : kSlotNames)
                    suit.suitPartList.push_back(GameObject::Create(
                        std::string("Suit") + std::to_string(s) + slot, gen.robotHolder->transform()));
                gen.genSuitPart.push_back(suit);
            }
            // Set 0 is switched off too, so a suit object found active later was put on after this
            // point.
            for (auto& suit : gen.genSuitPart)
                for (auto& obj : suit.suitPartList) obj->SetActive(false);

            GameObject* controllerObj = GameObject::Create("RobotAssembleController");
            assembler = controllerObj->AddComponent<game::RobotAssembleController>();
            assembler->robotCView = robot.hub;
            parts = GameObject::Create("PartisHolder");
            weapons = GameObject::Create("WeaponHolder");
            assembler->partisHolder = parts;
            assembler->weaponHolder = weapons;
            for (int s = 0; s < kTestSuitSets; ++s) {
                GameObject* slotObj = GameObject::Create("Slot" + std::to_string(s), parts->transform());
                auto* view = slotObj->AddComponent<game::PartsView>();
                // The same number indexes genSuitPart in Worn, which ties slot s to suit set s.
                view->suitSet = s;
                view->lockObj = GameObject::Create("Lock", slotObj->transform());
                view->particleHolder = GameObject::Create("Glow", slotObj->transform());
                view->statText =
                    GameObject::Create("Stats", slotObj->transform())->AddComponent<engine::Text>();
                for (int slot = 0; slot < 4; ++slot) {
                    // Ids count from 1 while sets count from 0: set 0 with slot 2 gives "leg1",
                    // set 2 with slot 3 gives "helmet3". The four parts of a slot share one
                    // position.
                    auto* part =
                        MakePart(kSlotNames[slot] + std::to_string(s + 1),
                                 static_cast<game::Part::PartType>(slot), slotObj->transform(), SlotHome(s));
                    part->thisPartStatType = game::Part::PartStatsType::health;
                    // Gives 10, 20 and 30, so a stat value alone tells which set it came from.
                    part->statNum = 10 * (s + 1);
                    view->suitePartsList.push_back(part);
                }
                assembler->partsViewList.push_back(view);
            }
            GameObject* weaponSlot = GameObject::Create("WeaponSlot", weapons->transform());
            // Kept out of partsViewList, so Shown cannot reach it; tests use weaponView instead.
            weaponView = weaponSlot->AddComponent<game::PartsView>();
            weaponView->lockObj = GameObject::Create("Lock", weaponSlot->transform());
            // SlotHome(1) is also the place of the middle suit slot. The weapon holder is switched
            // off below, so the two do not compete for a press while the suit parts are up.
            auto* gun = MakePart("gun1", game::Part::PartType::weapon, weaponSlot->transform(), SlotHome(1));
            gun->thieWeaponType = game::GunModule::laserGun;
            gun->thisPartStatType = game::Part::PartStatsType::damage;
            gun->statNum = 7;
            gun->secondThisPartStatType = game::Part::PartStatsType::speed;
            gun->secondStatNum = 3;
            weaponView->suitePartsList.push_back(gun);
            weapons->SetActive(false);
            // Runs last, so the extra scene code can use or change everything built above.
            if (more) more();
        });
        // Has to follow LoadArena, because the callback is what fills assembler.
        game::Controller::self->robotAssembleController = assembler;
    }

    static Vector3 SlotHome(int set) { return {-2.f + 2.f * set, 0, 0}; }

    engine::Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Presses on the part's object and drags it straight up to world height y, then lets go.
    void DragUp(const game::Part& part, float y, int frames = 8) {
        // The press goes to where the part is now, not to its slot's home. Keeping x and z while
        // changing y makes the drag purely vertical in the world; frames sets how many steps the
        // move is spread over.
        test::UiInput input(h);
        const Vector3 at = part.transform()->position();
        input.Press(ScreenOf(at));
        input.MoveTo(ScreenOf({at.x, y, at.z}), frames);
        input.Release();
    }

    game::Part& Shown(int set) {
        // set runs from 0 to kTestSuitSets - 1. The result follows the view's current index, so
        // call again after a drag instead of keeping the reference.
        auto& view = *assembler->partsViewList[set];
        return *view.suitePartsList[view.currentActivePartIndx];
    }
    bool Worn(int set, int slot) const {
        return robot.hub->generationalPartsList[0].genSuitPart[set].suitPartList[slot]->activeSelf();
    }

    engine::Ref<engine::Camera> cam;
    TestRobot robot;
    engine::Ref<game::RobotAssembleController> assembler;
    engine::Ref<GameObject> parts;
    engine::Ref<GameObject> weapons;
    engine::Ref<game::PartsView> weaponView;
};

}  // namespace combattest
