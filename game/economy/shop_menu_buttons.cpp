/*
 * Keeps a tab's two looks opposite and forwards its button's clicks to OnClickObservers, read at
 * click time so that the panel may set it later.
 */
#include "game/economy/shop_menu_buttons.h"

#include "engine/ui/button.h"

namespace game {

void ShopMenuButtons::Selected(bool v) {
    if (m_Selected) m_Selected->SetActive(v);
    if (m_DeSelected) m_DeSelected->SetActive(!v);
}

void ShopMenuButtons::OnStart() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<ShopMenuButtons> self(this);
    button->onClick.AddListener([self] {
        if (self && self->OnClickObservers) self->OnClickObservers();
    });
}

}  // namespace game
