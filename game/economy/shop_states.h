#pragma once
// The shop panel's category tabs and the looks of its card views.
namespace game {

// The category shown; the order differs from Part::PartType.
enum class ShopUIPanelStates { TORSO = 0, LEG = 1, HAND = 2, HEAD = 3, WEAPON = 4 };
// The look of a card view; the panel never passes CURRENT.
enum class StoreItemCardViewStates {
    UNLOCKED = 0,
    COIN_LOCKED = 1,
    AD_LOCKED = 2,
    RARE_LOCK = 3,
    CURRENT = 4
};

}  // namespace game
