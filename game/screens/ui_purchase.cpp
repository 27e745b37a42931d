/*
 * Connects two carousels and the coin counter to the purchase manager. At the start each carousel
 * moves to its stored choice and is then listened to; selecting an owned item passes it to
 * PurchaseManager::Select. The manager's OnSelectItem event leads back here, and when it reports
 * too little currency the coin pop-up opens, the counter shakes and a sound plays. Subscription
 * ids are kept so that OnDisable and OnDestroy can release them.
 */
#include "game/screens/ui_purchase.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/economy/ui_purchase_page_currency.h"
#include "game/screens/scroll_snap_layout_group.h"
#include "game/screens/sound_manager.h"
#include "game/services/analytics_service.h"
#include "game/services/incentive_pop_up.h"

namespace game {

namespace {

constexpr float kShakeX = 9;        // counter's sideways swing
constexpr float kShakeStep = 0.1f;  // seconds per swing

}  // namespace

UIPurchase::UIPurchase() {
    OnMessage("OnUIDisabling", &UIPurchase::OnUIDisabling);
}

void UIPurchase::OnCreate() {
    if (!Instance) Instance = this;
}

void UIPurchase::OnEnable() {
    AnalyticsService::Report(AnalyticsService::PURCHASE_SCENE);
    // Paired with OnDisable, so a disabled page does not react to the manager's event; enabling it
    // subscribes again.
    selectSubscription_ = PurchaseManager::OnSelectItem.Subscribe(
        this, [this](ItemInfo& info, bool notEnough) { OnSelectItem(info, notEnough); });
}

void UIPurchase::OnDisable() {
    PurchaseManager::OnSelectItem.Unsubscribe(selectSubscription_);
    // Cleared so that OnDestroy does not pass the released id a second time.
    selectSubscription_ = 0;
}

void UIPurchase::OnStart() {
    const int balance = StoreManager::GetBalance(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY));
    UIGamePlayCurrency::UpdateCurrency(balance);
    UIPurchasePageCurrency::UpdateCurrency(balance);
    if (!playerGroup || !stickGroup)
        engine::Debug::LogErrorf("UIPurchase: the {} carousel is missing",
                                 !playerGroup ? "characters" : "sticks");
    // Both carousels are positioned before the subscriptions below, so a selection raised by this
    // move does not reach the handlers and store the choice again.
    SetPositions(playerGroup.get());
    SetPositions(stickGroup.get());
    if (playerGroup) playerGroup->gameObject()->SetActive(true);
    if (stickGroup) stickGroup->gameObject()->SetActive(true);
    // Made once at the start and kept until OnDestroy, unlike the manager's subscription, which
    // follows enabling and disabling.
    if (playerGroup)
        playerSubscription_ = playerGroup->OnSelect.Subscribe(
            this, [this](engine::GameObject* item) { Player_ScrollSnapLayoutGroup_OnSelect(item); });
    if (stickGroup)
        stickSubscription_ = stickGroup->OnSelect.Subscribe(
            this, [this](engine::GameObject* item) { Stick_ScrollSnapLayoutGroup_OnSelect(item); });
}

// The handlers capture this page, so they must be removed before it goes; a carousel that is
// already gone is skipped.
void UIPurchase::OnDestroy() {
    if (playerGroup) playerGroup->OnSelect.Unsubscribe(playerSubscription_);
    if (stickGroup) stickGroup->OnSelect.Unsubscribe(stickSubscription_);
    PurchaseManager::OnSelectItem.Unsubscribe(selectSubscription_);
}

// Moves a carousel to the item whose object name equals the stored choice. The preference key is
// read from the first item alone, so the items of one carousel must share it. With items a, b and
// c and "b" stored, it moves to b; if no name matches, the carousel stays where it is.
void UIPurchase::SetPositions(ScrollSnapLayoutGroup* slg) {
    if (!slg) return;
    if (slg->items.empty() || !slg->items.front()) {
        engine::Debug::LogErrorf("UIPurchase: carousel '{}' has no items", slg->gameObject()->name);
        return;
    }
    const ItemInfo* first = slg->items.front()->GetComponent<ItemInfo>();
    if (!first) {
        engine::Debug::LogErrorf("UIPurchase: the first item of '{}' has no ItemInfo",
                                 slg->gameObject()->name);
        return;
    }
    const std::string chosen = engine::Prefs::GetString(first->key);
    for (const auto& item : slg->items) {
        if (item && item->name == chosen) {
            slg->MoveTo(item.get());
            return;
        }
    }
}

// The object's name doubles as the purchase id, so renaming a carousel item changes what counts as
// owned. An item not yet bought is ignored silently: browsing past it leaves the stored choice
// alone.
void UIPurchase::SelectOwned(engine::GameObject* item) {
    if (!item || !StoreManager::IsPurchased(item->name)) return;
    ItemInfo* info = item->GetComponent<ItemInfo>();
    if (!info) {
        engine::Debug::LogErrorf("UIPurchase: carousel item '{}' has no ItemInfo", item->name);
        return;
    }
    if (!PurchaseManager::Instance) {
        engine::Debug::LogError("UIPurchase: no PurchaseManager in the scene; the choice is not stored");
        return;
    }
    PurchaseManager::Instance->Select(info, true);
}

void UIPurchase::Player_ScrollSnapLayoutGroup_OnSelect(engine::GameObject* item) {
    SelectOwned(item);
}

void UIPurchase::Stick_ScrollSnapLayoutGroup_OnSelect(engine::GameObject* item) {
    SelectOwned(item);
}

void UIPurchase::OnSelectItem(ItemInfo& /*info*/, bool notEnoughCurrency) {
    // A selection with enough currency needs nothing from this page.
    if (notEnoughCurrency) NotEnoughVC();
}

void UIPurchase::NotEnoughVC() {
    if (IncentivePopUp::Instance) IncentivePopUp::Instance->OpenCoinPopUp();
    // A running shake is stopped first, so two sequences do not move the counter at once when the
    // event repeats quickly.
    if (notEnoughCurrencySequence.IsPlaying()) notEnoughCurrencySequence.Kill(false);
    if (coinRoot) {
        engine::Transform* root = coinRoot.get();
        notEnoughCurrencySequence = engine::tween::Sequence();
        // The moves run one after another to x = -9, 9 and 0, taking 0.3 s in total. The targets
        // are absolute, so a shake cut off midway causes no drift: the next one still ends at 0,
        // which must be the counter's resting position.
        notEnoughCurrencySequence.Append(engine::tween::LocalMoveX(root, -kShakeX, kShakeStep))
            .Append(engine::tween::LocalMoveX(root, kShakeX, kShakeStep))
            .Append(engine::tween::LocalMoveX(root, 0, kShakeStep));
    } else {
        engine::Debug::LogWarning("UIPurchase: no coin counter to shake");
    }
    // Played even when there is no counter to shake.
    if (SoundManager::Instance)
        SoundManager::Instance->PlaySound(SoundManager::Instance->notEnoughVC, 0, 0, 1, 1);
}

void UIPurchase::OnUIDisabling(const engine::MessageArg& answer) {
    // Answers within the same call, so the code hiding the page need not wait for an animation.
    if (auto isHidden = engine::ArgCallback(answer)) isHidden(true);
}

}  // namespace game
