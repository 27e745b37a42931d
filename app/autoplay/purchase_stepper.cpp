/*
 * Plays one visit to the purchase page as a state machine, advanced by one Step per frame. The
 * usual path is Opening, WaitPage, Choosing, then Gliding and Swiping in turn until the item is
 * centred, then Tapping, Leaving and Done. frames_ counts the steps spent in the current state and
 * returns to 0 on each change, so the waits, the swipe and the key presses are all timed by it. A
 * failure goes through GiveUp, which still leaves the page if one is open. Reset must come before
 * another visit, because Done has no way out.
 */
#include "app/autoplay/purchase_stepper.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/autoplay/scene_reader.h"
#include "app/autoplay/shop_report.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/shop_ui_panel.h"
#include "game/economy/store_manager.h"
#include "game/screens/navigation.h"
#include "game/screens/scroll_snap_layout_group.h"
#include "game/screens/ui.h"
#include "game/screens/ui_menu.h"
#include "game/screens/ui_purchase.h"

namespace app::autoplay {
namespace {

constexpr int kPatience = 60 * 30;  // frames a state may wait for the page to answer before giving up
constexpr int kSettleFrames = 60;   // the loading image goes and the carousels lay themselves out
constexpr int kSwipeFrames = 16;    // a finger's quick swipe
constexpr int kHoldFrames = 3;      // still for a moment before lifting, as a careful swipe does
constexpr int kItemsPerSwipe = 2;   // a swipe across most of the band's width
constexpr int kMostSwipes = 12;     // a carousel that will not come round is left alone
constexpr int kEscapeEvery = 30;    // frames between Back key presses until the page goes
constexpr const char* kPurchaseButton = "PurchaseButton";

int Balance() {
    return game::StoreManager::GetBalance(std::string(game::StoreManager::DEFAULT_VIRTUAL_CURENCY));
}

// Either screen object can be the one that reports a load, and one that does not exist counts as
// not loading.
bool Loading() {
    return (game::Navigation::Instance && game::Navigation::Instance->isLoading) ||
           (game::UI::Instance && game::UI::Instance->isLoading);
}

bool ShopOpen() {
    const auto& shop = game::ShopUIPanel::Instance;
    return shop && shop->m_Panel && shop->m_Panel->activeInHierarchy();
}

// The first item that carries an ItemInfo speaks for the whole list; its key is where the list's
// chosen item is stored in the preferences.
std::string ListKey(const game::ScrollSnapLayoutGroup& group) {
    for (const auto& item : group.items)
        if (item)
            if (const auto* info = item->GetComponent<game::ItemInfo>()) return info->key;
    return {};
}

}  // namespace

// Buying comes before switching. With items a, b, c of which a and b are owned, a chosen and a
// price of 100, a balance of 100 gives index 2 (buy c), while a balance of 90 gives index 1
// (switch to b). With only a owned and 90 coins the result is -1.
int ItemToGoFor(const std::vector<std::string>& items, const std::vector<bool>& owned,
                const std::string& chosen, int balance, int price) {
    // The shorter length bounds both loops, so neither vector is read past its end.
    const int count = static_cast<int>(std::min(items.size(), owned.size()));
    if (balance >= price)
        for (int i = 0; i < count; ++i)
            if (!owned[i]) return i;
    for (int i = 0; i < count; ++i)
        if (owned[i] && items[i] != chosen) return i;
    return -1;
}

void PurchaseStepper::Reset() {
    tapper_.Reset();
    // The tapper works through the same input_, so it is reset first and this then lifts whatever
    // press remains, such as a half-made swipe.
    if (input_.isDown()) input_.Release();
    state_ = State::Opening;
    frames_ = 0;
    target_ = -1;
    item_.clear();
    swipes_ = 0;
    leftPage_ = false;
    gaveUp_ = false;
    // A visit can be cut short between the key's press and its release, and the engine would go on
    // seeing Back held.
    if (escapeDown_) input_.Key(engine::KeyCode::Escape, false);
    escapeDown_ = false;
}

// Visits 0, 2, 4 use the player list and 1, 3, 5 the stick list. Step looks the group up again
// each frame and target_ is an index into it, so the caller must pass the same visit number until
// the visit ends.
game::ScrollSnapLayoutGroup* PurchaseStepper::Group(int visit) const {
    const game::UIPurchase* page = game::UIPurchase::Instance.get();
    if (!page) return nullptr;
    return (visit % 2 == 0 ? page->playerGroup : page->stickGroup).get();
}

void PurchaseStepper::GiveUp(const char* why) {
    engine::Debug::Logf("autoplay: purchase page visit given up: {}", why);
    if (input_.isDown()) input_.Release();
    // Worked out before gaveUp_ is set, so the first failure on an open page goes to Leaving and
    // the Back key still closes it. Without a page there is nothing to leave and the visit is
    // done.
    state_ = game::UIPurchase::Instance && !gaveUp_ ? State::Leaving : State::Done;
    gaveUp_ = true;
    frames_ = 0;
}

bool PurchaseStepper::Step(int level, int visit) {
    // Returns before frames_ is advanced, so the frames a tap takes do not count towards any
    // state's time.
    if (tapper_.Busy()) return true;
    ++frames_;
    if (state_ != State::Done && state_ != State::Leaving && frames_ > kPatience) {
        GiveUp("the page did not answer");
        return state_ != State::Done;
    }
    game::ScrollSnapLayoutGroup* group = Group(visit);
    auto next = [this](State s) {
        state_ = s;
        frames_ = 0;
    };
    // Relies on the order of the State enumerators: the states between WaitPage and Leaving use
    // group without checking it again. A new state that needs the group must be declared inside
    // that range.
    if (state_ > State::WaitPage && state_ < State::Leaving && !group) {
        GiveUp("the page went away");
        return state_ != State::Done;
    }

    switch (state_) {
        case State::Opening: {
            // The button is pressed only from an idle menu; a load or an open shop panel is waited
            // out, within the patience limit above.
            if (!game::UIMenu::Instance || Loading() || ShopOpen()) return true;
            engine::Transform* button = game::UIMenu::Instance->transform()->Find(kPurchaseButton);
            const auto point = button ? SceneReader::ButtonPoint(button->gameObject()) : std::nullopt;
            if (!point) {
                GiveUp("the menu shows no purchase button");
                return state_ != State::Done;
            }
            tapper_.Tap(*point);
            next(State::WaitPage);
            return true;
        }
        case State::WaitPage:
            // frames_ counts again from the first frame the page stands laid out.
            if (!group || Loading() || !group->initializeDone || !group->gameObject()->activeInHierarchy())
                frames_ = 0;
            else if (frames_ >= kSettleFrames)
                next(State::Choosing);
            return true;
        case State::Choosing: {
            std::vector<std::string> names;
            std::vector<bool> owned;
            // Both vectors get an entry even for an empty slot, so the chosen index means the same
            // place in names, owned and group->items.
            for (const auto& item : group->items) {
                names.push_back(item ? item->name : std::string());
                owned.push_back(item && game::StoreManager::IsPurchased(item->name));
            }
            target_ = ItemToGoFor(names, owned, engine::Prefs::GetString(ListKey(*group)), Balance(),
                                  game::PurchaseManager::kItemPrice);
            if (target_ < 0) {
                GiveUp("nothing to buy or choose");
                return state_ != State::Done;
            }
            item_ = names[target_];
            next(State::Gliding);
            return true;
        }
        case State::Gliding: {
            // Wait for the glide to the centred item to end; then swipe on, or tap the item once it is there.
            const auto* content = group->scrollPanel.get();
            // The content slides left as higher items are centred: with items 300 units apart,
            // item 2 rests at x = -600. Within one unit of that counts as still.
            const float rest = -static_cast<float>(group->minItemNum * group->itemDistance);
            const bool still = content && std::abs(content->anchoredPosition().x - rest) < 1.f;
            // A drag is waited out, but a glide that never quite settles holds things up for fewer
            // than 120 frames.
            if (group->isDragging || (!still && frames_ < 120)) return true;
            if (group->minItemNum == target_) {
                next(State::Tapping);
                return true;
            }
            if (swipes_ >= kMostSwipes) {
                GiveUp("the carousel did not come round to the item");
                return true;
            }
            engine::Rect band;
            const auto* rect = dynamic_cast<const engine::RectTransform*>(group->transform());
            if (!rect || !engine::RectTransformUtility::ScreenRect(rect, band) || rect->rect().width <= 0) {
                GiveUp("the carousel is not on screen");
                return true;
            }
            // Spacing is in layout units and the finger moves in pixels. A band 720 units wide
            // that covers 1080 pixels gives 1.5 pixels per unit.
            const float pixelsPerUnit = band.width / rect->rect().width;
            // With item 1 centred and item 5 wanted, the difference of 4 is cut to 2 steps. At a
            // spacing of 200 and 1.5 pixels per unit dx is -600, so the finger goes from 300
            // pixels right of the centre to 300 left of it, which brings higher items in. The rest
            // is left to the next swipe.
            const int steps = std::clamp(target_ - group->minItemNum, -kItemsPerSwipe, kItemsPerSwipe);
            const float dx = -static_cast<float>(steps) * group->spacing * pixelsPerUnit;
            const engine::Vector2 centre{band.x + band.width / 2, band.y + band.height / 2};
            from_ = {centre.x - dx / 2, centre.y};
            to_ = {centre.x + dx / 2, centre.y};
            // The pointer is placed at the start before the press, so the jump there is not part
            // of the drag.
            input_.MoveTo(from_);
            input_.Press(from_);
            ++swipes_;
            next(State::Swiping);
            return true;
        }
        case State::Swiping:
            // Frame 8 is halfway and frame 16 reaches to_; frames 17 and 18 hold still and the
            // finger lifts on frame 19.
            if (frames_ <= kSwipeFrames) {
                input_.MoveTo(engine::Vector2::Lerp(from_, to_, static_cast<float>(frames_) / kSwipeFrames));
                return true;
            }
            if (frames_ < kSwipeFrames + kHoldFrames) return true;
            input_.Release();
            // Back to Gliding, which measures where the carousel came to rest and decides between
            // another swipe and the tap.
            next(State::Gliding);
            return true;
        case State::Tapping: {
            // Only the first frame taps. The tapper then holds Step back while it is busy, so
            // frame 2 comes after the tap has finished and the outcome is read below.
            if (frames_ == 1) {
                // The centred item's own button: it buys the item when it is not owned, then chooses it.
                const auto point = SceneReader::ButtonPoint(group->items[target_].get());
                if (!point) {
                    GiveUp("the item is not on screen");
                    return true;
                }
                // Read before the tap so the price reported is the coins that really went: 250
                // before and 150 after gives 100, and an item already owned gives 0.
                balanceBefore_ = Balance();
                tapper_.Tap(*point);
                return true;
            }
            const std::string key = ListKey(*group);
            // Both must hold before the purchase is reported: the item is owned and it is the
            // list's stored choice.
            if (game::StoreManager::IsPurchased(item_) && engine::Prefs::GetString(key) == item_)
                say_(PurchaseLine(level, item_, key, balanceBefore_ - Balance(), Balance()));
            else
                engine::Debug::Logf("autoplay: {} was not bought or chosen", item_);
            next(State::Leaving);
            return true;
        }
        case State::Leaving:
            // The Back key closes an open pop-up first, then leaves the page with a scene reload.
            if (escapeDown_) {
                input_.Key(engine::KeyCode::Escape, false);
                escapeDown_ = false;
                return true;
            }
            // A load that starts while the page still exists is taken as the page being left.
            if (Loading() && game::UIPurchase::Instance) {
                leftPage_ = true;
                next(State::Done);
                return false;
            }
            if (!game::UIPurchase::Instance) {
                next(State::Done);
                return false;
            }
            // Presses on frames 1, 31, 61 and so on, since one press may only close a pop-up.
            if (frames_ % kEscapeEvery == 1) {
                input_.Key(engine::KeyCode::Escape, true);
                escapeDown_ = true;
            }
            if (frames_ > kPatience) next(State::Done);
            return true;
        case State::Done:
            return false;
    }
    return false;
}

}  // namespace app::autoplay
