#pragma once
// The parts shop: a panel over the menu with five category tabs (torso, leg, hand, head, weapon), each
// with three rows of cards (VIP, EPIC, RARE from top to bottom) shown three per row per page. Tapping a
// card selects it and shows its model; the unlock button pays for the selected card with coins or counts
// a rewarded video towards it. An unlock marks the item owned and refreshes the assembly screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render_state/sprite.h"
#include "game/economy/shop_data.h"
#include "game/economy/shop_states.h"

namespace engine {
class Button;
}

namespace game {

class ShopMenuButtons;
class StoreItemCardView;

// One item's preview: its 3D model in the scene and its icon.
struct ShopItem {
    engine::Ref<engine::GameObject> m_ItemModel;
    engine::SpritePtr m_ItemIcon;
};

// The items of one data row, card for card.
struct ShopItemRefs {
    std::string s;  // a label
    std::vector<ShopItem> ShopItems;
};

// One row of three card views.
struct RowOFCardView {
    std::string s;  // a label
    std::vector<engine::Ref<StoreItemCardView>> CardViews;
};

// A page dot; child 0 is its current-page mark.
class ShopPageIndicator : public engine::Behaviour {
    ENGINE_COMPONENT(ShopPageIndicator)
};

class ShopUIPanel : public engine::Behaviour {
    ENGINE_COMPONENT(ShopUIPanel)
public:
    static constexpr int kColumns = 3;  // cards per row and page
    static constexpr int kRows = 3;     // VIP, EPIC, RARE

    // The last panel created; the menu's shop button opens it.
    static inline engine::Ref<ShopUIPanel> Instance;

    // The rows as designed, three per category in rarity order; never changed.
    std::vector<ShopDataPtr> m_DataForTorso, m_DataForLeg, m_DataForHand, m_DataForHead, m_DataForWeapons;
    engine::Ref<engine::GameObject> m_Panel;  // shown while the shop is open
    engine::Ref<ShopMenuButtons> m_TorsoBtn, m_LegBtn, m_HandBtn, m_HeadBtn, m_WeaponBtn;
    engine::Ref<engine::GameObject> m_ItemDisplay;  // no code touches it
    // One item row per data row of the same category, in the same order.
    std::vector<ShopItemRefs> m_Torsos, m_Legs, m_Hands, m_Heads, m_Weapons;
    std::vector<RowOFCardView> m_allcardVieds;  // three view rows of three views
    engine::Ref<engine::Button> m_BackButton, m_UnlockButton;
    std::vector<engine::Ref<engine::GameObject>> m_AllPageIndicators;
    engine::Ref<engine::Button> m_PagePrevBtn, m_PageNxtBtn;
    engine::Ref<engine::GameObject> m_MsgUnlockByGameplay;  // for a selected RARE card not owned
    // Working copies made at start; every read and write goes to these.
    std::vector<ShopDataPtr> _DataForTorso, _DataForLeg, _DataForHand, _DataForHead, _DataForWeapons;
    ShopUIPanelStates m_CurrentState = ShopUIPanelStates::TORSO;
    ShopUIPanelStates m_PreviousShate = ShopUIPanelStates::WEAPON;  // nothing reads it
    int m_CurrentCardIdx = 0;                                       // row x 3 + column
    int m_CurrentPage = 0;

    // Shows the panel on the torso category, card 0, page 0.
    void Open();
    // Hides the panel and the item models; the working copies stay.
    void Close();
    // Redraws the panel for a category, a selected card and a page.
    void SyncUI(ShopUIPanelStates state, int cardIdx, int page);
    // Page buttons and dots.
    void SyncPageUI(ShopUIPanelStates state, int page);
    // Pages of the body-part categories (from the longest torso row) and of the weapons.
    int GetBodyPartPageCounts() const;
    int GetGunsPageCounts() const;
    // `row` when it has a card at data index d, else the first row that has one, else 0.
    int GetValid_V_E_R_Idx(int row, int d, const std::vector<ShopDataPtr>& rows) const;
    // Unlocked, COIN_LOCKED for a locked coin card, AD_LOCKED for any other locked card.
    static StoreItemCardViewStates GetShoCardStateFromDataInfo(const ShopData& row, int dataIdx);
    // A card tap (fromCard) selects the card; the unlock button acts on the selected card.
    void OnACrdClicked(ShopUIPanelStates state, int cardIdx, int page, bool fromCard);
    // Asks for a rewarded video: OnComplete(true) as it starts; with none ready the dialog tells the player
    // and OnComplete(false) runs.
    void ShowRewardAds(const std::function<void(bool)>& OnComplete);

protected:
    void OnCreate() override;
    // Working copies, controls, and the grant of every unlocked card's item.
    void OnStart() override;

private:
    std::vector<ShopDataPtr>& WorkingRows(ShopUIPanelStates state);
    std::vector<ShopItemRefs>& ItemRows(ShopUIPanelStates state);
    engine::Ref<ShopMenuButtons>& Tab(ShopUIPanelStates state);
    int PageCount(ShopUIPanelStates state) const;
    // The card a selection lands on: data index d of row r, the row moved to one that has a card there.
    // Null when no row of the category has one.
    ShopCardInfo* SelectedCard(ShopUIPanelStates state, int& cardIdx, int page, int& r, int& d);
    void ShowUnlockByGameplayMessage(const ShopCardInfo* card);
    void HideModels();
    void SyncCardViews(ShopUIPanelStates state, int cardIdx, int page);
    void OnVideoWatched(ShopUIPanelStates state, ShopDataPtr row, int d, int cardIdx, int page, bool ok);
};

}  // namespace game
