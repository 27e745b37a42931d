/*
 * Grants a card's item in three steps: ownership is stored, then announced, then the assembly
 * screen is redrawn. The redraw finds the weapon views by searching the scene, and the views of
 * other steps through the controller's list.
 */
#include "game/economy/shop_card_info.h"

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/combat/part.h"
#include "game/combat/parts_view.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/economy/store_manager.h"

namespace game {
namespace {

constexpr int kWeaponStep = 4;  // the assembly's weapon step

}  // namespace

void ShopCardInfo::UnlockOnStoreManager() const {
    // Stored before the event is raised, so a listener that reads the preferences already finds
    // the item owned.
    engine::Prefs::SetInt(StoreID, 1);
    StoreManager::OnPurchaseComplete.Invoke(StoreID, true);
    UpdateAssemplyPart();
}

void ShopCardInfo::UpdateAssemplyPart() {
    if (!Controller::self || !Controller::self->robotAssembleController) return;
    RobotAssembleController& assembler = *Controller::self->robotAssembleController;
    if (assembler.showIndx == kWeaponStep) {
        std::vector<engine::Ref<PartsView>> views;
        for (PartsView* view : engine::GameObject::FindObjectsOfType<PartsView>()) views.emplace_back(view);
        for (const auto& view : views) {
            if (!view || view->suitePartsList.empty()) continue;
            const engine::Ref<Part>& first = view->suitePartsList.front();
            // The weapon step passes 0, not showIndx, and skips views whose first part is of
            // another type.
            if (first && first->thisPartType == Part::PartType::weapon) view->ShowSuitePart(0);
        }
        return;
    }
    // Copied: showing a part may touch the controller's lists.
    const std::vector<engine::Ref<PartsView>> views = assembler.partsViewList;
    for (const auto& view : views)
        if (view) view->ShowSuitePart(assembler.showIndx);
}

}  // namespace game
