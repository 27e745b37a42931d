/*
 * Drives the assembly sequence and then starts the fight. Each accepted SetThisPart advances
 * showIndx, which decides what opens next: another body slot, the weapon panel, or the menu's play
 * button. SetThisWeapon turns a weapon kind into a component on the robot and launches a routine
 * that begins play after a delay. The remaining methods are lookups that leave the sequence alone:
 * weapon models by kind, parts by id, and a gift the player lacks.
 */
#include "game/control/robot_assemble_controller.h"

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "game/combat/boomerang_gun_handler.h"
#include "game/combat/claws_gun_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/crossbow_gun_handler.h"
#include "game/combat/granade_launcher_gun_handler.h"
#include "game/combat/gun_view.h"
#include "game/combat/hook_gun_handler.h"
#include "game/combat/laser_gun_handler.h"
#include "game/combat/missile_gun_handler.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/combat/poison_strike_gun_handler.h"
#include "game/combat/shark_launcher_gun_handler.h"
#include "game/combat/shot_gun_handler.h"
#include "game/combat/si_fi_gun_handler.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/economy/store_manager.h"
#include "game/screens/ui.h"
#include "game/screens/ui_menu.h"

namespace game {

using engine::Debug;

namespace {
constexpr int kGiftWeaponCount = 6;  // gift weapons lead the gift list
constexpr int kWeaponSlot = 4;

// Adds the weapon component of a kind to the robot and initialises it; false for a kind without one.
template <typename Handler>
bool AddAndInitialize(engine::GameObject& robot) {
    robot.AddComponent<Handler>()->InitializeAttackHandler();
    return true;
}

// The other kinds get their components with their weapons.
bool AddWeaponComponent(engine::GameObject& robot, GunModule kind) {
    // The template needs a handler type at compile time, so the run-time kind is mapped to one
    // case by case. A kind without a case here falls to default, and SetThisWeapon then arms
    // nothing.
    switch (kind) {
        case GunModule::laserGun:
            return AddAndInitialize<LaserGunHandler>(robot);
        case GunModule::sifiGun:
            return AddAndInitialize<SiFiGunHandler>(robot);
        case GunModule::poisonStrike:
            return AddAndInitialize<PoisonStrikeGunHandler>(robot);
        case GunModule::shotGun:
            return AddAndInitialize<ShotGunHandler>(robot);
        case GunModule::crossbow:
            return AddAndInitialize<CrossbowGunHandler>(robot);
        case GunModule::missile:
            return AddAndInitialize<MissileGunHandler>(robot);
        case GunModule::granadeLauncher:
            return AddAndInitialize<GranadeLauncherGunHandler>(robot);
        case GunModule::sharkLauncher:
            return AddAndInitialize<SharkLauncherGunHandler>(robot);
        case GunModule::hook:
            return AddAndInitialize<HookGunHandler>(robot);
        case GunModule::claws:
            return AddAndInitialize<ClawsGunHandler>(robot);
        case GunModule::boomerang:
            return AddAndInitialize<BoomerangGunHandler>(robot);
        default:
            return false;
    }
}
}  // namespace

void RobotAssembleController::ShowPanels(bool parts, bool weapons) {
    // Both panels are set in one call so that neither keeps an earlier state; (false, false) hides
    // both. Either holder may be unset.
    if (partisHolder) partisHolder->SetActive(parts);
    if (weaponHolder) weaponHolder->SetActive(weapons);
}

void RobotAssembleController::InitilaizeNextAssemble() {
    ShowPanels(true, false);
    if (partsViewList.empty()) Debug::LogError("RobotAssembleController: no part slots to show");
    // Each view shows the same body slot, so the player picks one slot's part from among the suit
    // sets. An empty list is only logged, and the panel stays open.
    for (auto& view : partsViewList)
        if (view) view->ShowSuitePart(showIndx);
}

void RobotAssembleController::SetThisPart(int setNo, int partIndx) {
    if (!robotCView) {
        Debug::LogError("RobotAssembleController: SetThisPart without an assembly robot");
        return;
    }
    CommonView& robot = *robotCView;
    robot.PlayAssembleParticle(partIndx);
    const auto& generations = robot.generationalPartsList;
    const int gen = robot.currentGeneration;
    // The order of these tests matters: each index is proved in range before the next vector is
    // subscripted with it, and || stops at the first failure. A generation of -1, for example,
    // ends here before generations[gen] is evaluated. Returning leaves showIndx unchanged, so the
    // same slot stays open.
    if (gen < 0 || gen >= static_cast<int>(generations.size()) || setNo < 0 ||
        setNo >= static_cast<int>(generations[gen].genSuitPart.size()) || partIndx < 0 ||
        partIndx >= static_cast<int>(generations[gen].genSuitPart[setNo].suitPartList.size())) {
        Debug::LogErrorf("RobotAssembleController: the assembly robot has no suit part {} in set {}",
                         partIndx, setNo);
        return;
    }
    if (auto& suitPart = generations[gen].genSuitPart[setNo].suitPartList[partIndx])
        suitPart->SetActive(true);
    // The suit set is recorded, not the part. Entries follow the order of choice: starting from an
    // empty list, choosing sets 2, 0, 1, 2 for slots 0 to 3 gives {2, 0, 1, 2}.
    robot.assembledPartIndx.push_back(setNo);

    // The step is taken before the comparison, so the branches see the next slot. After slot 2 the
    // value is 3 and the last body slot opens; after slot 3 it is 4 and the weapon panel opens;
    // above 4 both panels close and the play button appears.
    ++showIndx;
    if (showIndx < kWeaponSlot) {
        InitilaizeNextAssemble();
    } else if (showIndx == kWeaponSlot) {
        ShowPanels(false, true);
    } else {
        ShowPanels(false, false);
        if (UIMenu::Instance && UIMenu::Instance->playButton)
            UIMenu::Instance->playButton->gameObject()->SetActive(true);
    }
}

void RobotAssembleController::SetThisWeapon(int weaponType) {
    if (weaponType == static_cast<int>(GunModule::none)) return;
    if (!robotCView) {
        Debug::LogError("RobotAssembleController: SetThisWeapon without an assembly robot");
        return;
    }
    // Adding the component doubles as the validity test: a number outside the known kinds reaches
    // the switch's default and gives false. The weapon panel is then still open and no fight is
    // scheduled, so another choice can follow.
    if (!AddWeaponComponent(*robotCView->gameObject(), static_cast<GunModule>(weaponType))) {
        Debug::LogErrorf("RobotAssembleController: no weapon component for kind {}; nothing armed",
                         weaponType);
        return;
    }
    if (robotCView->playerAnim) robotCView->playerAnim->SetBool("NoWeapon", false);
    ShowPanels(false, false);
    // The delay runs in a routine, so this call returns without waiting for it.
    StartRoutine(StartFightAfterWeapon());
}

engine::Routine RobotAssembleController::StartFightAfterWeapon() {
    co_await engine::Wait(1);
    // A page opened meanwhile (the purchase page) stays: the fight starts only from the menu page.
    if (UI::Instance &&
        (!UIMenu::Instance || UI::Instance->currentActivePage.get() != UIMenu::Instance->gameObject())) {
        Debug::Log("RobotAssembleController: the menu page is no longer shown; no fight started");
        co_return;
    }
    if (Controller::self && Controller::self->gameController)
        Controller::self->gameController->DoPlay();
    else
        Debug::LogError("RobotAssembleController: no game controller to start the fight");
}

// The flags choose the range and the way of picking. With ten entries and isGetGun false, indices
// 6 to 9 are searched; if only 6 is owned, isGetRandomParts false returns 7, while true draws from
// 7, 8 and 9.
int RobotAssembleController::GetRandomPartForGift(bool isGetGun, bool isGetRandomParts) {
    nonPurchasedProductList.clear();
    const int size = static_cast<int>(giftBoxPartList.size());
    const int begin = isGetGun ? 0 : kGiftWeaponCount;
    // The minimum keeps the weapon search inside a list of fewer than six entries. For body parts
    // such a list makes begin at least as large as end, so the loop is skipped and the result is
    // -1.
    const int end = isGetGun ? std::min(kGiftWeaponCount, size) : size;
    for (int i = begin; i < end; ++i) {
        if (StoreManager::IsPurchased(giftBoxPartList[i].id)) continue;
        if (!isGetRandomParts) return i;
        nonPurchasedProductList.push_back(i);
    }
    // This must come before the draw, since an empty list offers no index to pick.
    if (nonPurchasedProductList.empty()) return -1;
    return nonPurchasedProductList[engine::Random::Range(0,
                                                         static_cast<int>(nonPurchasedProductList.size()))];
}

Part* RobotAssembleController::GetPartView(const std::string& partID) const {
    for (const auto& view : partsViewList) {
        if (!view) continue;
        for (const auto& part : view->suitePartsList)
            if (part && part->partID == partID) return part.get();
    }
    return nullptr;
}

// The result is a position in weaponList, not the enum's value, so the order of that list and
// these cases must change together.
int RobotAssembleController::WeaponIndex(int gunType) {
    // weaponList keeps the missile pod and the grenade launcher ahead of the claws.
    switch (static_cast<GunModule>(gunType)) {
        case GunModule::laserGun:
            return 0;
        case GunModule::shotGun:
            return 1;
        case GunModule::hook:
            return 2;
        case GunModule::missile:
            return 3;
        case GunModule::granadeLauncher:
            return 4;
        case GunModule::claws:
            return 5;
        case GunModule::crossbow:
            return 6;
        case GunModule::boomerang:
            return 7;
        case GunModule::sifiGun:
            return 8;
        case GunModule::sharkLauncher:
            return 9;
        case GunModule::poisonStrike:
            return 10;
        default:
            return -1;
    }
}

GunView* RobotAssembleController::GetWeapon(int gunType) const {
    const int index = WeaponIndex(gunType);
    // An unmapped kind, a short list and an empty entry all end in the same null. The poison
    // strike maps to 10, for instance, so a list of ten entries has no model for it.
    if (index < 0 || index >= static_cast<int>(weaponList.size()) || !weaponList[index]) {
        engine::Debug::LogError("Returning NULL!!");
        return nullptr;
    }
    return weaponList[index].get();
}

GunView* RobotAssembleController::GetWeapon(GunModule gunType) const {
    return GetWeapon(static_cast<int>(gunType));
}

}  // namespace game
