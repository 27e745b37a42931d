/*
 * Runs one assembly slot from binding its parts to passing on the player's choice. At start the
 * parts are tied to the slot and a weapon part is shown at once, while suit parts wait for a
 * ShowSuitePart call. Showing hides the whole list first, then reveals either the part with its
 * stats or the lock, depending on what StoreManager reports as purchased. A selection goes to the
 * assembly controller and then refreshes the menu's stats. Controller and menu are looked up on
 * each use, so a scene without one of them loses just that step.
 */
#include "game/combat/parts_view.h"

#include "engine/ui/text.h"
#include "game/combat/part.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/store_manager.h"
#include "game/screens/ui_menu.h"

namespace game {

namespace {

// A null result means the stat has no line of its own; StatsText relies on this to leave it out.
const char* StatPrefix(Part::PartStatsType type) {
    switch (type) {
        case Part::PartStatsType::health:
            return "HP ";
        case Part::PartStatsType::damage:
            return "DMG ";
        case Part::PartStatsType::speed:
            return "SP ";
        case Part::PartStatsType::none:
            break;
    }
    return nullptr;
}

const char* GunModuleName(GunModule kind) {
    // Indexed by the enum's value, so the order here must follow GunModule, ending with none. The
    // bounds test below turns a value outside that range into "unknown" instead of reading past
    // the array.
    static const char* const names[] = {"laserGun", "shotGun",         "hook",         "claws",
                                        "missile",  "granadeLauncher", "crossbow",     "boomerang",
                                        "sifiGun",  "sharkLauncher",   "poisonStrike", "none"};
    const int i = static_cast<int>(kind);
    return i >= 0 && i <= static_cast<int>(GunModule::none) ? names[i] : "unknown";
}

RobotAssembleController* Assembler(const char* forWhat) {
    // Callers must test the result, since a scene without the controller gives null after logging;
    // forWhat serves the log message alone.
    if (Controller::self && Controller::self->robotAssembleController)
        return Controller::self->robotAssembleController.get();
    engine::Debug::LogErrorf("PartsView: no assembly controller in the scene to take the {}", forWhat);
    return nullptr;
}

bool IsTutorialLevel() {
    return Controller::self && Controller::self->robotSpawnController &&
           Controller::self->robotSpawnController->isThisTurorialLevel;
}

}  // namespace

void PartsView::OnStart() {
    for (size_t i = 0; i < suitePartsList.size(); ++i) {
        Part* part = suitePartsList[i].get();
        // Empty entries are allowed and skipped, but they still count in the index, which is the
        // number ShowSuitePart expects.
        if (!part) continue;
        part->SetPartView(this);
        if (part->thisPartType == Part::PartType::weapon) ShowSuitePart(static_cast<int>(i));
    }
}

std::string PartsView::StatsText(const Part& part) {
    std::string text;
    if (const char* first = StatPrefix(part.thisPartStatType)) text = first + std::to_string(part.statNum);
    if (const char* second = StatPrefix(part.secondThisPartStatType)) {
        // The line break goes in only after a first line. With none as first stat and speed 3 as
        // second, the text is just "SP 3".
        if (!text.empty()) text += "\n";
        text += second + std::to_string(part.secondStatNum);
    }
    return text;
}

void PartsView::ShowSuitePart(int indx) {
    // Hiding comes before the index check, so a bad index or an empty entry leaves no part
    // visible, while the lock, the text and currentActivePartIndx stay as they were.
    for (auto& part : suitePartsList)
        if (part) part->gameObject()->SetActive(false);
    if (indx < 0 || indx >= static_cast<int>(suitePartsList.size()) || !suitePartsList[indx]) {
        engine::Debug::LogErrorf("PartsView: slot '{}' has no part at index {}", gameObject()->name, indx);
        return;
    }
    Part& part = *suitePartsList[indx];
    if (StoreManager::IsPurchased(part.partID)) {
        ToggleParticle(true);
        if (lockObj) lockObj->SetActive(false);
        part.gameObject()->SetActive(true);
        if (statText) {
            statText->SetEnabled(true);
            statText->text = StatsText(part);
        }
    } else {
        if (statText) statText->SetEnabled(false);
        ToggleParticle(true);
        if (lockObj) lockObj->SetActive(true);
    }
    // The index is stored for a locked part as well, so it tells what the slot stands at, not what
    // the player owns.
    currentActivePartIndx = indx;
}

void PartsView::ToggleParticle(bool isPlay) {
    engine::Debug::Log("PartsView: ToggleParticle");
    // On the tutorial level the swap hint is switched on with the glow, for locked parts too;
    // switching the glow off leaves the hint as it is.
    if (isPlay && IsTutorialLevel() && UIMenu::Instance && UIMenu::Instance->swapTutorial)
        UIMenu::Instance->swapTutorial->SetActive(true);
    if (particleHolder) particleHolder->SetActive(isPlay);
}

void PartsView::SelectThisPart(Part* selectedPart) {
    engine::Debug::Log("PartsView: SelectThisPart");
    if (!selectedPart) return;
    // A part missing from this slot's list is neither hidden nor reported, yet its stats still
    // reach the menu below. The body slot is passed as the number of the part type, for example 2
    // for a leg.
    for (auto& part : suitePartsList) {
        if (part.get() != selectedPart) continue;
        part->gameObject()->SetActive(false);
        if (RobotAssembleController* assembler = Assembler("part"))
            assembler->SetThisPart(suitSet, static_cast<int>(selectedPart->thisPartType));
    }
    if (UIMenu::Instance)
        UIMenu::Instance->UpdateStat(selectedPart->thisPartStatType, selectedPart->statNum,
                                     selectedPart->secondThisPartStatType, selectedPart->secondStatNum);
}

void PartsView::SelectThisWeapon(GunModule weaponType, Part* selectedPart) {
    engine::Debug::Logf("PartsView: SelectThisWeapon: {}", GunModuleName(weaponType));
    // The weapon is handed on even when selectedPart is null; only the stats depend on the part
    // object.
    if (RobotAssembleController* assembler = Assembler("weapon"))
        assembler->SetThisWeapon(static_cast<int>(weaponType));
    if (selectedPart) {
        // This changes the part itself, not just the menu call: StatsText builds a single line for
        // this weapon from now on.
        selectedPart->secondThisPartStatType = Part::PartStatsType::none;
        selectedPart->secondStatNum = -1;
        if (UIMenu::Instance)
            UIMenu::Instance->UpdateStat(selectedPart->thisPartStatType, selectedPart->statNum,
                                         Part::PartStatsType::none, -1);
    }
}

}  // namespace game
