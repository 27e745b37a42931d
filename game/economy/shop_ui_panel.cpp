/*
 * Shows one page of one category's cards and carries out unlocking by coins or video. OnStart
 * copies the card rows into working rows and wires the buttons; from then on tabs, page buttons
 * and cards lead to SyncUI, which reloads the rows from the preferences, settles page and
 * selection, and redraws. The unlock button goes through OnACrdClicked, and a video's result comes
 * back later in OnVideoWatched. Because each redraw reloads, a changed row must be saved before
 * SyncUI is called, or the change is lost.
 */
#include "game/economy/shop_ui_panel.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/economy/coin_system.h"
#include "game/economy/shop_menu_buttons.h"
#include "game/economy/store_item_card_view.h"
#include "game/economy/store_manager.h"
#include "game/screens/pop_up.h"
#include "game/services/ad_service.h"
#include "game/services/analytics_service.h"

namespace game {
namespace {

constexpr const char* kAdType = "rewarded";
constexpr const char* kPlacement = "unlock_skin";

constexpr ShopUIPanelStates kBodyStates[] = {ShopUIPanelStates::TORSO, ShopUIPanelStates::LEG,
                                             ShopUIPanelStates::HAND, ShopUIPanelStates::HEAD};
constexpr ShopUIPanelStates kAllStates[] = {ShopUIPanelStates::TORSO, ShopUIPanelStates::LEG,
                                            ShopUIPanelStates::HAND, ShopUIPanelStates::HEAD,
                                            ShopUIPanelStates::WEAPON};

// The longest row decides, rounded up: kColumns + 1 cards make 2 pages, exactly kColumns make 1,
// and no cards make 0.
int PagesOf(const std::vector<ShopDataPtr>& rows) {
    size_t longest = 0;
    for (const auto& row : rows)
        if (row) longest = std::max(longest, row->Info.size());
    return static_cast<int>((longest + ShopUIPanel::kColumns - 1) / ShopUIPanel::kColumns);
}

// A missing or null row counts as 0 cards, so testing an index against this count also guards the
// pointer.
int CardCount(const std::vector<ShopDataPtr>& rows, int r) {
    if (r < 0 || r >= static_cast<int>(rows.size()) || !rows[r]) return 0;
    return static_cast<int>(rows[r]->Info.size());
}

// The item of card (r, e); null where the item rows are shorter than the data rows.
const ShopItem* ItemAt(const std::vector<ShopItemRefs>& items, int r, int e) {
    if (r < 0 || r >= static_cast<int>(items.size())) return nullptr;
    const auto& row = items[r].ShopItems;
    return e >= 0 && e < static_cast<int>(row.size()) ? &row[e] : nullptr;
}

void LoadAndSave(const std::vector<ShopDataPtr>& rows) {
    // Hundreds of small writes on every panel start: one transaction instead of one each.
    engine::Prefs::Batch batch;
    for (const auto& row : rows) {
        if (!row) continue;
        row->Load();
        row->Save();
    }
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetActive(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

}  // namespace

void ShopUIPanel::OnCreate() {
    Instance = this;
}

std::vector<ShopDataPtr>& ShopUIPanel::WorkingRows(ShopUIPanelStates state) {
    switch (state) {
        case ShopUIPanelStates::LEG:
            return _DataForLeg;
        case ShopUIPanelStates::HAND:
            return _DataForHand;
        case ShopUIPanelStates::HEAD:
            return _DataForHead;
        case ShopUIPanelStates::WEAPON:
            return _DataForWeapons;
        default:
            return _DataForTorso;
    }
}

std::vector<ShopItemRefs>& ShopUIPanel::ItemRows(ShopUIPanelStates state) {
    switch (state) {
        case ShopUIPanelStates::LEG:
            return m_Legs;
        case ShopUIPanelStates::HAND:
            return m_Hands;
        case ShopUIPanelStates::HEAD:
            return m_Heads;
        case ShopUIPanelStates::WEAPON:
            return m_Weapons;
        default:
            return m_Torsos;
    }
}

engine::Ref<ShopMenuButtons>& ShopUIPanel::Tab(ShopUIPanelStates state) {
    switch (state) {
        case ShopUIPanelStates::LEG:
            return m_LegBtn;
        case ShopUIPanelStates::HAND:
            return m_HandBtn;
        case ShopUIPanelStates::HEAD:
            return m_HeadBtn;
        case ShopUIPanelStates::WEAPON:
            return m_WeaponBtn;
        default:
            return m_TorsoBtn;
    }
}

void ShopUIPanel::OnStart() {
    SetActive(m_Panel, false);
    m_PreviousShate = ShopUIPanelStates::WEAPON;

    // Each category copies its own rows: one with fewer rows than the torso reads nothing beyond them.
    const std::pair<std::vector<ShopDataPtr>*, std::vector<ShopDataPtr>*> categories[] = {
        {&m_DataForTorso, &_DataForTorso},     {&m_DataForLeg, &_DataForLeg},
        {&m_DataForHand, &_DataForHand},       {&m_DataForHead, &_DataForHead},
        {&m_DataForWeapons, &_DataForWeapons},
    };
    for (auto [assets, working] : categories) {
        working->clear();
        // A null row keeps its place, so row numbers still match the item rows and the card views.
        for (const auto& row : *assets) working->push_back(row ? row->Copy() : nullptr);
        LoadAndSave(*working);
    }

    engine::Ref<ShopUIPanel> self(this);
    for (ShopUIPanelStates state : kAllStates) {
        if (Tab(state))
            Tab(state)->OnClickObservers = [self, state] {
                if (self) self->SyncUI(state, 0, 0);
            };
    }
    if (m_BackButton)
        m_BackButton->onClick.AddListener([self] {
            if (self) self->Close();
        });
    if (m_UnlockButton)
        m_UnlockButton->onClick.AddListener([self] {
            if (self)
                self->OnACrdClicked(self->m_CurrentState, self->m_CurrentCardIdx, self->m_CurrentPage, false);
        });
    // Adds to the page SyncUI last settled and lets it clamp the result; the selection starts
    // again at the first place.
    auto turnPage = [self](int by) {
        if (!self) return;
        self->m_CurrentCardIdx = 0;
        self->m_CurrentPage += by;
        self->SyncUI(self->m_CurrentState, 0, self->m_CurrentPage);
    };
    if (m_PagePrevBtn) m_PagePrevBtn->onClick.AddListener([turnPage] { turnPage(-1); });
    if (m_PageNxtBtn) m_PageNxtBtn->onClick.AddListener([turnPage] { turnPage(1); });

    // Every card unlocked in the shop has its item owned.
    for (ShopUIPanelStates state : kAllStates)
        for (const auto& row : WorkingRows(state))
            if (row)
                for (const ShopCardInfo& card : row->Info)
                    if (!card.IsLocked) card.UnlockOnStoreManager();
}

void ShopUIPanel::Open() {
    SetActive(m_Panel, true);
    SyncUI(ShopUIPanelStates::TORSO, 0, 0);
}

void ShopUIPanel::Close() {
    SetActive(m_Panel, false);
    HideModels();  // they stand in the scene, outside the panel
}

int ShopUIPanel::GetBodyPartPageCounts() const {
    return PagesOf(_DataForTorso);
}

int ShopUIPanel::GetGunsPageCounts() const {
    return PagesOf(_DataForWeapons);
}

// The four body categories share the torso's page count; places beyond the rows of a shorter
// category are drawn as coming soon.
int ShopUIPanel::PageCount(ShopUIPanelStates state) const {
    return state == ShopUIPanelStates::WEAPON ? GetGunsPageCounts() : GetBodyPartPageCounts();
}

// Keeps the asked row when it has a card at d, else takes the lowest row that does. The final 0
// also means none was found, so the caller checks the count again.
int ShopUIPanel::GetValid_V_E_R_Idx(int row, int d, const std::vector<ShopDataPtr>& rows) const {
    if (CardCount(rows, row) > d) return row;
    for (int r = 0; r < kRows; ++r)
        if (CardCount(rows, r) > d) return r;
    return 0;
}

// Rarity plays no part here: a locked RARE card reads as coin or ad locked, so callers test for
// RARE themselves. An index outside the row reads as unlocked.
StoreItemCardViewStates ShopUIPanel::GetShoCardStateFromDataInfo(const ShopData& row, int dataIdx) {
    if (dataIdx < 0 || dataIdx >= static_cast<int>(row.Info.size())) return StoreItemCardViewStates::UNLOCKED;
    const ShopCardInfo& card = row.Info[dataIdx];
    if (!card.IsLocked) return StoreItemCardViewStates::UNLOCKED;
    return card.PurchaseType == ShopCardInfoPurchaseType::COIN ? StoreItemCardViewStates::COIN_LOCKED
                                                               : StoreItemCardViewStates::AD_LOCKED;
}

// cardIdx packs a place on the page as row * kColumns + column, and d is the card's index in its
// row across pages. Were kColumns 3, cardIdx 5 on page 1 would be row 1, column 2, d = 5; if row 1
// had 4 cards and row 0 had 6, the choice would move to row 0 and cardIdx become 2.
ShopCardInfo* ShopUIPanel::SelectedCard(ShopUIPanelStates state, int& cardIdx, int page, int& r, int& d) {
    std::vector<ShopDataPtr>& rows = WorkingRows(state);
    d = page * kColumns + cardIdx % kColumns;
    r = GetValid_V_E_R_Idx(cardIdx / kColumns, d, rows);
    if (r != cardIdx / kColumns) {
        cardIdx = r * kColumns + cardIdx % kColumns;
        // The unlock button passes m_CurrentCardIdx when pressed, so the moved choice is kept
        // there as well.
        m_CurrentCardIdx = cardIdx;
    }
    if (CardCount(rows, r) <= d) return nullptr;  // no row has a card in this place
    return &rows[r]->Info[d];
}

void ShopUIPanel::ShowUnlockByGameplayMessage(const ShopCardInfo* card) {
    const bool rare = card && card->Rarity == ShopCardInfoRarity::RARE;
    // Hides the button but never shows it, so it must run after the button is set from the lock.
    if (rare) SetActive(m_UnlockButton, false);
    SetActive(m_MsgUnlockByGameplay, rare && !StoreManager::IsPurchased(card->StoreID));
}

void ShopUIPanel::HideModels() {
    // Covers every category, since the model on show may belong to the tab just left.
    for (ShopUIPanelStates state : kAllStates)
        for (const ShopItemRefs& items : ItemRows(state))
            for (const ShopItem& item : items.ShopItems) SetActive(item.m_ItemModel, false);
}

void ShopUIPanel::SyncPageUI(ShopUIPanelStates state, int page) {
    const int n = PageCount(state);
    const bool paged = n > 1;
    // std::clamp needs its low bound no higher than its high one, and with n = 0 the range would
    // be 0 to -1.
    if (paged) page = std::clamp(page, 0, n - 1);
    SetActive(m_PagePrevBtn, paged && page != 0);
    SetActive(m_PageNxtBtn, paged && page + 1 != n);
    // With 3 pages and page 1, the first three dots are on and the second has its child shown;
    // with one page or none, all dots are hidden.
    for (int k = 0; k < static_cast<int>(m_AllPageIndicators.size()); ++k) {
        const auto& dot = m_AllPageIndicators[k];
        if (!dot) continue;
        dot->SetActive(paged && k < n);
        if (dot->transform()->childCount() > 0)
            dot->transform()->GetChild(0)->gameObject()->SetActive(paged && k == page);
    }
}

void ShopUIPanel::SyncUI(ShopUIPanelStates state, int cardIdx, int page) {
    m_CurrentState = state;
    m_CurrentCardIdx = cardIdx;
    for (ShopUIPanelStates s : kAllStates)
        if (Tab(s)) Tab(s)->Selected(false);
    SyncPageUI(state, page);
    const int pages = PageCount(state);
    // The page may arrive out of range, as after a page turn; it is brought into 0 to pages - 1,
    // and m_CurrentPage keeps the settled value.
    page = pages > 0 ? std::clamp(page, 0, pages - 1) : 0;
    m_CurrentPage = page;
    HideModels();
    if (Tab(state)) Tab(state)->Selected(true);
    std::vector<ShopDataPtr>& rows = WorkingRows(state);
    // Overwrites the cards in place with their stored values; the vectors are not resized, so
    // pointers to cards stay good.
    LoadAndSave(rows);

    SetActive(m_UnlockButton, false);
    int r = 0, d = 0;
    // May change cardIdx, so the views below highlight the card really chosen rather than the
    // empty place asked for.
    const ShopCardInfo* card = SelectedCard(state, cardIdx, page, r, d);
    if (m_allcardVieds.empty() || !card) {
        // The unlock button is already hidden; the views are still redrawn, so handlers left from
        // the previous page are replaced or cleared.
        SetActive(m_MsgUnlockByGameplay, false);
        SyncCardViews(state, cardIdx, page);
        m_PreviousShate = m_CurrentState;
        return;
    }
    SetActive(m_UnlockButton, card->IsLocked);
    ShowUnlockByGameplayMessage(card);
    if (m_UnlockButton) {
        // Too few coins disable the button only for a coin card: at cost 100, a balance of 100 can
        // press and 99 cannot. A video card stays pressable.
        const bool coinLocked =
            GetShoCardStateFromDataInfo(*rows[r], d) == StoreItemCardViewStates::COIN_LOCKED;
        m_UnlockButton->SetInteractable(!coinLocked || CoinSystem::Instance().Coins() >= card->Cost);
    }
    SyncCardViews(state, cardIdx, page);
    m_PreviousShate = m_CurrentState;
}

void ShopUIPanel::SyncCardViews(ShopUIPanelStates state, int cardIdx, int page) {
    for (const RowOFCardView& viewRow : m_allcardVieds)
        for (const auto& view : viewRow.CardViews)
            if (view) view->ShowCard(false);

    const std::vector<ShopDataPtr>& rows = WorkingRows(state);
    const std::vector<ShopItemRefs>& items = ItemRows(state);
    engine::Ref<ShopUIPanel> self(this);
    for (int vr = 0; vr < std::min(kRows, static_cast<int>(m_allcardVieds.size())); ++vr) {
        const auto& views = m_allcardVieds[vr].CardViews;
        for (int vc = 0; vc < std::min(kColumns, static_cast<int>(views.size())); ++vc) {
            StoreItemCardView* view = views[vc].get();
            if (!view) continue;
            const int e = page * kColumns + vc;
            // A place with no card (a short row, or a category with fewer rows) keeps the coming-soon look.
            if (e >= CardCount(rows, vr)) {
                view->OnStoreItemClickedObservers = nullptr;
                if (view->m_CardSelected) view->m_CardSelected->SetActive(false);  // nothing there to select
                continue;
            }
            const int viewIdx = vr * kColumns + vc;
            // The handler carries the category, place and page it was drawn for, so a click means
            // the card seen here; each redraw replaces it.
            view->OnStoreItemClickedObservers = [self, state, viewIdx, page] {
                if (self) self->OnACrdClicked(state, viewIdx, page, true);
            };
            const ShopCardInfo& card = rows[vr]->Info[e];
            StoreItemCardViewStates look = GetShoCardStateFromDataInfo(*rows[vr], e);
            if (card.Rarity == ShopCardInfoRarity::RARE)
                look = StoreManager::IsPurchased(card.StoreID) ? StoreItemCardViewStates::UNLOCKED
                                                               : StoreItemCardViewStates::RARE_LOCK;
            view->ShowCard(true);
            const ShopItem* item = ItemAt(items, vr, e);
            const bool selected = cardIdx == viewIdx;
            view->SyncUI(item ? item->m_ItemIcon : nullptr, selected, look, std::to_string(card.Cost),
                         std::to_string(card.AdWatched) + "/" + std::to_string(card.MaxAdsNeedsToWatch));
            // SyncUI hid every model first, so the selected card's is the only one left on.
            if (item) SetActive(item->m_ItemModel, selected);
        }
    }
}

// Reloads and resolves the card first, so the decision rests on stored values. A press on a card
// only selects it; the button's press goes on to unlock by the card's look.
void ShopUIPanel::OnACrdClicked(ShopUIPanelStates state, int cardIdx, int page, bool fromCard) {
    std::vector<ShopDataPtr>& rows = WorkingRows(state);
    LoadAndSave(rows);
    int r = 0, d = 0;
    ShopCardInfo* card = SelectedCard(state, cardIdx, page, r, d);
    if (!card) return;
    // A shared owner: the video callback keeps this row alive even if the working rows are
    // replaced meanwhile.
    ShopDataPtr row = rows[r];
    const StoreItemCardViewStates look = GetShoCardStateFromDataInfo(*row, d);
    ShowUnlockByGameplayMessage(card);

    if (fromCard) {
        row->Save();
        SyncUI(state, cardIdx, page);
        return;
    }
    // Rare cards open only when their item is granted in play; the button never sells them.
    if (card->Rarity == ShopCardInfoRarity::RARE && look != StoreItemCardViewStates::UNLOCKED) return;
    switch (look) {
        case StoreItemCardViewStates::UNLOCKED:
            row->Save();
            SyncUI(state, cardIdx, page);
            break;
        case StoreItemCardViewStates::AD_LOCKED: {
            engine::Ref<ShopUIPanel> self(this);
            ShowRewardAds([self, state, row, d, cardIdx, page](bool ok) {
                if (self) self->OnVideoWatched(state, row, d, cardIdx, page, ok);
            });
            break;
        }
        case StoreItemCardViewStates::COIN_LOCKED: {
            CoinSystem& coins = CoinSystem::Instance();
            // Checked again at the press, since the balance may have changed after the button was
            // drawn. A balance equal to the cost is enough and leaves 0.
            if (coins.Coins() < card->Cost) return;
            {
                engine::Prefs::Batch batch;  // a game killed in between keeps the coins or the item
                coins.Coins(coins.Coins() - card->Cost);
                card->IsLocked = false;
                // Ownership must be stored before row->Save(), because StoredLock gives 1 for an
                // item not yet owned, whatever IsLocked says.
                card->UnlockOnStoreManager();
                row->Save();
            }
            SyncUI(state, cardIdx, page);
            break;
        }
        default:
            break;
    }
}

void ShopUIPanel::OnVideoWatched(ShopUIPanelStates state, ShopDataPtr row, int d, int cardIdx, int page,
                                 bool ok) {
    if (!ok || !row || d >= static_cast<int>(row->Info.size())) return;
    ShopCardInfo& card = row->Info[d];
    // The unlock falls on the video that completes the count: with 3 needed and 2 watched, this
    // one makes 3 and unlocks; with 0 watched it only makes 1.
    if (card.MaxAdsNeedsToWatch == card.AdWatched + 1) {
        ++card.AdWatched;
        card.IsLocked = false;
        card.UnlockOnStoreManager();
    } else {
        ++card.AdWatched;
    }
    // SyncUI reloads the row, so without this save the new count would be replaced by the old one.
    row->Save();
    SyncUI(state, cardIdx, page);
}

void ShopUIPanel::ShowRewardAds(const std::function<void(bool)>& OnComplete) {
    // The video service calls back only when a video is ready, so it is asked first.
    if (AdService::Instance && AdService::Instance->IsVideoAvailable()) {
        AnalyticsService::VideoAdsAvailable(kAdType, kPlacement, "success");
        AnalyticsService::VideoAdsStarted(kAdType, kPlacement, "start");
        AdService::Instance->ShowVideoAd([OnComplete](bool) {
            AnalyticsService::VideoAdsWatched(kAdType, kPlacement, "watched");
            if (OnComplete) OnComplete(true);
        });
        return;
    }
    AnalyticsService::VideoAdsAvailable(kAdType, kPlacement, "not_available");
    if (PopUp::Instance)
        PopUp::Instance->Open("", "Ad isn't available right now.", "OK", "", false, {}, {});
    else
        engine::Debug::LogWarning("ShopUIPanel: no video and no dialog to say so");
    // Reports false so that OnVideoWatched counts nothing and leaves the card as it was.
    if (OnComplete) OnComplete(false);
}

}  // namespace game
