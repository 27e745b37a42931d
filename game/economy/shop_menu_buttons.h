#pragma once
// A category tab of the shop: two looks (selected, not selected) and the action its button runs.
#include <functional>

#include "engine/core/core.h"

namespace game {

class ShopMenuButtons : public engine::Behaviour {
    ENGINE_COMPONENT(ShopMenuButtons)
public:
    engine::Ref<engine::GameObject> m_Selected;    // the look while its category is shown
    engine::Ref<engine::GameObject> m_DeSelected;  // the look otherwise
    std::function<void()> OnClickObservers;        // set by the panel

    // Shows m_Selected when v, m_DeSelected when not.
    void Selected(bool v);

protected:
    // Adds a listener to its own button that runs OnClickObservers when set.
    void OnStart() override;
};

}  // namespace game
