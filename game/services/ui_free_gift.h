#pragma once
// Marks the free-gift objects of a page; no fields, no behaviour.
#include "engine/core/core.h"

namespace game {

class UIFreeGift : public engine::Behaviour {
    ENGINE_COMPONENT(UIFreeGift)
};

}  // namespace game
