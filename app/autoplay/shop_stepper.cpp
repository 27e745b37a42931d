/*
 * Plays one shop visit as a state machine that Step advances frame by frame, reading the live
 * panel and queueing at most one tap per call. Opening and WaitOpen bring the shop up, Choosing
 * fixes place_, Going and Unlocking work towards that card, and Closing and WaitClosed leave. Only
 * the card's position is kept between frames; Card() looks the card up again each time. A finished
 * visit stays in Done until Reset starts another.
 */
#include "app/autoplay/shop_stepper.h"

#include <vector>

#include "app/autoplay/scene_reader.h"
#include "engine/core/core.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/ui/button.h"
#include "game/economy/coin_system.h"
#include "game/economy/shop_menu_buttons.h"
#include "game/economy/shop_ui_panel.h"
#include "game/economy/store_item_card_view.h"
#include "game/screens/navigation.h"
#include "game/screens/pop_up.h"
#include "game/screens/ui_menu.h"
#include "game/services/ad_service.h"

namespace app::autoplay {
namespace {

using game::ShopUIPanelStates;

// That is 1800 counted frames. Step returns before counting while a tap is being lifted or is
// settling, so the real wait can be longer.
constexpr int kPatience = 60 * 30;  // frames a state may wait for the shop to answer before giving up
constexpr ShopUIPanelStates kTabOrder[] = {ShopUIPanelStates::TORSO, ShopUIPanelStates::LEG,
                                           ShopUIPanelStates::HAND, ShopUIPanelStates::HEAD,
                                           ShopUIPanelStates::WEAPON};

// TORSO, like a state not named here, takes the default branch. The reference points into the
// panel, so use it only while the panel lives.
const std::vector<game::ShopDataPtr>& Rows(const game::ShopUIPanel& panel, ShopUIPanelStates state) {
    switch (state) {
        case ShopUIPanelStates::LEG:
            return panel._DataForLeg;
        case ShopUIPanelStates::HAND:
            return panel._DataForHand;
        case ShopUIPanelStates::HEAD:
            return panel._DataForHead;
        case ShopUIPanelStates::WEAPON:
            return panel._DataForWeapons;
        default:
            return panel._DataForTorso;
    }
}

const engine::Ref<game::ShopMenuButtons>& TabOf(const game::ShopUIPanel& panel, ShopUIPanelStates state) {
    switch (state) {
        case ShopUIPanelStates::LEG:
            return panel.m_LegBtn;
        case ShopUIPanelStates::HAND:
            return panel.m_HandBtn;
        case ShopUIPanelStates::HEAD:
            return panel.m_HeadBtn;
        case ShopUIPanelStates::WEAPON:
            return panel.m_WeaponBtn;
        default:
            return panel.m_TorsoBtn;
    }
}

template <typename T>
std::optional<engine::Vector2> PointOf(const engine::Ref<T>& component) {
    // A missing component and a button without a usable point both give nullopt, so callers skip
    // the tap and look again on a later step.
    return component ? SceneReader::ButtonPoint(component->gameObject()) : std::nullopt;
}

bool VideoOffered() {
    return game::AdService::Instance && game::AdService::Instance->IsVideoAvailable();
}

int Coins() {
    return game::CoinSystem::Instance().Coins();
}

// A price equal to the balance is enough: 500 coins buy a card costing 500. Anything not sold for
// coins counts as a video card, which needs videos left to watch: 2 of 3 qualifies, 3 of 3 does
// not.
bool Sellable(const game::ShopCardInfo& card, int coins, bool videoOffered) {
    if (!card.IsLocked || card.Rarity == game::ShopCardInfoRarity::RARE) return false;
    if (card.PurchaseType == game::ShopCardInfoPurchaseType::COIN) return card.Cost <= coins;
    return videoOffered && card.MaxAdsNeedsToWatch > card.AdWatched;
}

}  // namespace

std::optional<ShopCardPlace> FirstAffordableCard(game::ShopUIPanel& panel, int coins, bool videoOffered) {
    for (ShopUIPanelStates state : kTabOrder) {
        const auto& rows = Rows(panel, state);
        // The longest row sets the page count: rows of 4, 7 and 2 cards give pages 0, 1 and 2,
        // since 6 is still below 7.
        size_t longest = 0;
        for (const auto& row : rows)
            if (row) longest = std::max(longest, row->Info.size());
        for (size_t page = 0; page * 3 < longest; ++page)
            for (int r = 0; r < std::min(3, static_cast<int>(rows.size())); ++r)
                for (size_t c = 0; c < 3; ++c) {
                    // ShopCardPlace reverses this sum: page 1, column 2 gives index 5, and 5 / 3
                    // and 5 % 3 give 1 and 2 back.
                    const size_t d = page * 3 + c;
                    // Shorter rows run out before the last page, and a row may be null; neither
                    // ends the search.
                    if (!rows[r] || d >= rows[r]->Info.size()) continue;
                    if (Sellable(rows[r]->Info[d], coins, videoOffered))
                        return ShopCardPlace{state, r, static_cast<int>(d)};
                }
    }
    return std::nullopt;
}

// place_, row_ and the two "before" values keep their old contents, because Choosing and Going
// write them again before they are read.
void ShopStepper::Reset() {
    tapper_.Reset();
    state_ = State::Opening;
    frames_ = 0;
    unlocks_ = 0;
    gaveUp_ = false;
}

// The pointer leads into the panel's own rows, so fetch it again on each step instead of storing
// it. Only upper bounds are tested, as FirstAffordableCard never yields a negative row or index.
game::ShopCardInfo* ShopStepper::Card() const {
    const game::ShopUIPanel* panel = game::ShopUIPanel::Instance.get();
    if (!panel) return nullptr;
    const auto& rows = Rows(*panel, place_.state);
    if (place_.row >= static_cast<int>(rows.size()) || !rows[place_.row]) return nullptr;
    auto& cards = rows[place_.row]->Info;
    return place_.index < static_cast<int>(cards.size()) ? &cards[place_.index] : nullptr;
}

void ShopStepper::GiveUp(const char* why) {
    engine::Debug::Logf("autoplay: shop visit given up: {}", why);
    const game::ShopUIPanel* panel = game::ShopUIPanel::Instance.get();
    const bool open = panel && panel->m_Panel && panel->m_Panel->activeInHierarchy();
    // Closed once more if it can be; a shop that will not close either is left as it is.
    state_ = open && !gaveUp_ ? State::Closing : State::Done;
    // A second failure in the same visit goes straight to Done. frames_ must restart too, or
    // Closing would begin over the limit and be given up on the next step.
    gaveUp_ = true;
    frames_ = 0;
}

void ShopStepper::Report(int level) {
    const game::ShopCardInfo* card = Card();
    if (!card) return;
    ShopUnlock u;
    u.level = level;
    u.row = row_;
    u.item = card->StoreID;
    u.balance = Coins();
    // The price is what really left the balance, not the card's listed cost: 900 before and 650
    // after reports 250.
    u.price = balanceBefore_ - u.balance;
    u.videosWatched = card->AdWatched;
    u.videosNeeded = card->MaxAdsNeedsToWatch;
    u.unlocked = !card->IsLocked;
    say_(ShopLine(u));
    // This counts reported changes, so a video that leaves the card locked counts as well.
    ++unlocks_;
}

bool ShopStepper::Step(int level) {
    // Busy also lifts the finger, so it has to run on every step before a state may tap again.
    if (tapper_.Busy()) return true;
    ++frames_;
    game::ShopUIPanel* panel = game::ShopUIPanel::Instance.get();
    const bool open = panel && panel->m_Panel && panel->m_Panel->activeInHierarchy();
    auto next = [this](State s) {
        state_ = s;
        frames_ = 0;
    };
    // A missing panel is tolerated only while Opening, when the shop may not exist yet. The result
    // is still true if GiveUp chose Closing, because the back button remains to be pressed.
    if (state_ != State::Done && ((state_ != State::Opening && !panel) || frames_ > kPatience)) {
        GiveUp(panel ? "the shop did not answer" : "the shop went away");
        return state_ != State::Done;
    }

    switch (state_) {
        case State::Opening: {
            // The menu is ready for a finger once its scene's fade has gone and the shop has its rows.
            const bool loading = game::Navigation::Instance && game::Navigation::Instance->isLoading;
            if (!panel || !game::UIMenu::Instance || loading || panel->_DataForTorso.empty()) return true;
            const auto button = PointOf(game::UIMenu::Instance->m_ShopButton);
            if (!button) return true;
            tapper_.Tap(*button);
            next(State::WaitOpen);
            return true;
        }
        case State::WaitOpen:
            if (open) next(State::Choosing);
            return true;
        case State::Choosing: {
            // The choice is made once per visit, so at most one card is unlocked even when the
            // coins would pay for more.
            const auto place = FirstAffordableCard(*panel, Coins(), VideoOffered());
            if (!place) {
                engine::Debug::Logf("autoplay: the shop sells nothing for {} coins", Coins());
                next(State::Closing);
                return true;
            }
            place_ = *place;
            // The row cannot be null here, since FirstAffordableCard passes over null rows.
            row_ = Rows(*panel, place_.state)[place_.row]->NameofData;
            next(State::Going);
            return true;
        }
        case State::Going: {
            // Through the card's tab, then its page, then the card itself, then the unlock button.
            std::optional<engine::Vector2> point;
            // Each step compares the panel with the target and makes one tap towards it, so a tap
            // that had no effect is simply repeated. frames_ is not reset between these taps, so
            // the whole walk shares one patience limit.
            if (panel->m_CurrentState != place_.state) {
                point = PointOf(TabOf(*panel, place_.state));
            } else if (panel->m_CurrentPage != place_.page()) {
                // Pages turn one at a time: going from page 0 to page 2 takes two steps with a tap
                // in each.
                point = PointOf(panel->m_CurrentPage < place_.page() ? panel->m_PageNxtBtn
                                                                     : panel->m_PagePrevBtn);
            } else if (panel->m_CurrentCardIdx != place_.row * 3 + place_.column()) {
                // The panel numbers cards by their slot on the page, not by data index: index 7 in
                // row 1 is page 2, column 1, slot 1 * 3 + 1 = 4.
                const auto& views = panel->m_allcardVieds;
                if (place_.row < static_cast<int>(views.size()) &&
                    place_.column() < static_cast<int>(views[place_.row].CardViews.size()))
                    point = PointOf(views[place_.row].CardViews[place_.column()]);
            } else {
                const game::ShopCardInfo* card = Card();
                if (!card || !card->IsLocked) {
                    next(State::Closing);
                    return true;
                }
                // A video card waits for a video to be offered; the button would only say there is none.
                if (card->PurchaseType == game::ShopCardInfoPurchaseType::ADS && !VideoOffered()) return true;
                point = PointOf(panel->m_UnlockButton);
                if (point) {
                    // Both values are taken before the press, since Unlocking detects a change
                    // against watchedBefore_ and Report works out the price from balanceBefore_.
                    balanceBefore_ = Coins();
                    watchedBefore_ = card->AdWatched;
                    tapper_.Tap(*point);
                    next(State::Unlocking);
                    return true;
                }
            }
            if (point) tapper_.Tap(*point);
            return true;
        }
        case State::Unlocking: {
            // A video runs over the shop first; the card counts it as the video starts.
            if (engine::RewardedVideoSdk::IsShowing()) return true;
            // An open pop-up is answered before the card is judged, and tapped again after
            // settling if it is still there.
            if (game::PopUp::Instance && game::PopUp::Instance->isOpen) {
                if (const auto ok = SceneReader::ButtonPoint(game::PopUp::Instance->submit.get()))
                    tapper_.Tap(*ok);
                return true;
            }
            const game::ShopCardInfo* card = Card();
            if (!card) {
                GiveUp("the chosen card went away");
                return true;
            }
            // Either sign is enough: a coin card shows a purchase by unlocking, a video card may
            // only move its watched count.
            const bool changed = card->AdWatched != watchedBefore_ || !card->IsLocked;
            if (changed) Report(level);
            const bool videoCard = card->PurchaseType == game::ShopCardInfoPurchaseType::ADS;
            // A card needing three videos passes here after the first and second, each with its
            // own report, and goes on to Closing after the third unlocks it.
            if (card->IsLocked && videoCard && changed) {
                next(State::Going);  // the next video of the same card, once one is offered again
                return true;
            }
            // A coin card gets no such grace: the tap's release and ten settling frames have
            // already passed when this state first looks. If unchanged, it closes the shop without
            // a report.
            if (!changed && frames_ < 60 && videoCard) return true;  // the service may still be starting it
            next(State::Closing);
            return true;
        }
        case State::Closing:
            if (!open) {
                next(State::Done);
                return false;
            }
            // With no point for the back button nothing is tapped, but WaitClosed still follows
            // and returns here for another try.
            if (const auto back = PointOf(panel->m_BackButton)) tapper_.Tap(*back);
            next(State::WaitClosed);
            return true;
        case State::WaitClosed:
            if (!open) {
                next(State::Done);
                return false;
            }
            // On the 31st counted frame with the shop still open, the back button is tried again.
            if (frames_ > 30) next(State::Closing);
            return true;
        case State::Done:
            return false;
    }
    return false;
}

}  // namespace app::autoplay
