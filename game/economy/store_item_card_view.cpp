/*
 * Draws one shop card by switching its parts on and off and filling in its icons and texts. SyncUI
 * is the full redraw and goes through Sprite and SyncState, while ShowCard separately swaps the
 * content for the coming-soon look. A tap travels from the card's own button to the callback
 * stored on the card, which is looked up at tap time, so it can be replaced without touching the
 * listener.
 */
#include "game/economy/store_item_card_view.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Parts left unset are skipped, so a card may lack some of them.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Toggles the image's whole game object, not just the drawing of the image.
void Show(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

}  // namespace

void StoreItemCardView::OnStart() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<StoreItemCardView> self(this);
    // The listener checks its own reference first, so a tap arriving after the card is gone does
    // nothing.
    button->onClick.AddListener([self] {
        if (self && self->OnStoreItemClickedObservers && self->m_ParentObj && self->m_ParentObj->activeSelf())
            self->OnStoreItemClickedObservers();
    });
}

void StoreItemCardView::ShowCard(bool show) {
    gameObject()->SetActive(true);
    Show(m_ParentObj, show);
    Show(m_ComingSoonObj, !show);
}

void StoreItemCardView::Sprite(const engine::SpritePtr& sprite) {
    if (m_ItemIcon) m_ItemIcon->sprite = sprite;
    if (m_ItemIconUnlocked) m_ItemIconUnlocked->sprite = sprite;
}

void StoreItemCardView::SyncState(StoreItemCardViewStates state) {
    // All badges go off first, because the same view is redrawn for different items and would keep
    // the last one's badge.
    for (const auto* badge : {&m_Choosed, &m_Priced, &m_WatchAd, &m_RareLock, &m_Footer}) Show(*badge, false);
    const engine::Ref<engine::GameObject>* badge = nullptr;
    switch (state) {
        case StoreItemCardViewStates::UNLOCKED:
            Show(m_ItemIconUnlocked, true);
            Show(m_ItemIcon, false);
            // Returns before the footer is switched on, so an unlocked card shows neither footer
            // nor badge.
            return;
        case StoreItemCardViewStates::COIN_LOCKED:
            badge = &m_Priced;
            break;
        case StoreItemCardViewStates::AD_LOCKED:
            badge = &m_WatchAd;
            break;
        case StoreItemCardViewStates::RARE_LOCK:
            badge = &m_RareLock;
            break;
        case StoreItemCardViewStates::CURRENT:
            badge = &m_Choosed;
            break;
        default:
            // Any other look leaves the badges off and the icons as they were.
            return;
    }
    Show(m_Footer, true);
    Show(*badge, true);
    Show(m_ItemIconUnlocked, false);
    Show(m_ItemIcon, true);
}

void StoreItemCardView::SyncUI(const engine::SpritePtr& sprite, bool selected, StoreItemCardViewStates state,
                               const std::string& coins, const std::string& videos) {
    Sprite(sprite);
    SyncState(state);
    if (m_CoinTxt) m_CoinTxt->text = coins;
    if (m_AdsTxt) m_AdsTxt->text = videos;
    Show(m_CardSelected, selected);
}

}  // namespace game
