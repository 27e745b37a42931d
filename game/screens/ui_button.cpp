/*
 * Translates button presses into calls on the scene's shared objects: page manager, game
 * controller, sound, video, rewards and analytics. The actions keep no progress of their own, and
 * one whose target is absent does nothing or logs it. Video actions hand the service a function
 * built in the constructor, and the reward is given inside that function, after its granted
 * argument has been checked. GiveCoin and FreeGift pay directly.
 */
#include "game/screens/ui_button.h"

#include <string>

#include "engine/services/service_settings.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/player_controller.h"
#include "game/economy/store_manager.h"
#include "game/foundation/global_data.h"
#include "game/screens/navigation.h"
#include "game/screens/sound_manager.h"
#include "game/screens/ui.h"
#include "game/screens/ui_game_over.h"
#include "game/screens/ui_menu.h"
#include "game/screens/ui_purchase.h"
#include "game/screens/ui_sound.h"
#include "game/services/ad_service.h"
#include "game/services/analytics_service.h"
#include "game/services/incentive_pop_up.h"
#include "game/services/incentive_service.h"

namespace game {
namespace {

// Takes a pointer to member so that the source is read only after Instance has been tested.
// Sound(&SoundManager::unlock) plays Instance's unlock source, and without a sound manager it does
// nothing.
void Sound(SoundManager::Source SoundManager::*source) {
    if (SoundManager::Instance)
        SoundManager::Instance->PlaySound(SoundManager::Instance.get()->*source, 0, 0, 1, 1);
}

void ButtonSound() {
    Sound(&SoundManager::button);
}

// Null when the controller or its game controller is absent, so callers must test the result.
GameController* Flow() {
    return Controller::self ? Controller::self->gameController.get() : nullptr;
}

void PayCoins(int amount) {
    StoreManager::GiveProduct(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY), amount);
}

// Callers pay before they come here, so a missing pop-up costs the player the announcement, not
// the coins. In that case onClosed is not called.
void OpenReward(std::string_view text, const std::function<void(bool)>& onClosed) {
    if (!IncentivePopUp::Instance) {
        engine::Debug::LogWarningf("UIButton: no reward pop-up in the scene to announce '{}'", text);
        return;
    }
    IncentivePopUp::Instance->Open(std::string(text), "OK", false, onClosed);
}

void AskForVideo(const std::function<void(bool)>& onGranted) {
    if (!AdService::Instance) {
        engine::Debug::LogWarning("UIButton: no video service in the scene; no video asked for");
        // onGranted is not called on this path, so neither coins nor a revive follow.
        return;
    }
    AdService::Instance->ShowVideoAd(onGranted);
}

// The purchase page is the page on screen.
bool PurchasePageShown() {
    return static_cast<bool>(UIPurchase::Instance);
}

}  // namespace

UIButton::UIButton() {
    // Must be assigned before coinsOnVideo_, which copies it when the lambda is created; a copy
    // taken earlier would be an empty function.
    doNothing_ = [](bool) {};
    reviveOnVideo_ = [](bool granted) {
        if (!granted) return;
        // Looked up when the video ends, not when the button is pressed, since the game controller
        // may have gone in the meantime.
        if (GameController* flow = Flow()) flow->DoRevive();
    };
    coinsOnVideo_ = [doNothing = doNothing_](bool granted) {
        if (!granted) return;
        PayCoins(kRewardCoins);
        OpenReward(kRewardText, doNothing);
    };
    afterSoundToggle_ = [](bool isSound) {
        ButtonSound();
        UISound::UpdateSoundIcon(isSound);
    };
}

void UIButton::Play() {
    // A refused press is silent; only a missing game controller is logged.
    if (GlobalData::isInGamePlay || GlobalData::isGameOver || PurchasePageShown()) return;
    if (GameController* flow = Flow())
        flow->DoPlay();
    else
        engine::Debug::LogError("UIButton: no game controller to start the fight");
}

void UIButton::Home() {
    if (Navigation::Instance) Navigation::Instance->LoadScene(0, true);
}

void UIButton::NextLevel() {
    if (UIGameOver::Instance)
        UIGameOver::Instance->GoToNextLevel();
    else
        engine::Debug::LogWarning("UIButton: NextLevel without a game-over page");
}

void UIButton::Replay() {
    // Both buttons take the same path: the page just reloads the scene, and the choice of level is
    // not made here.
    NextLevel();
}

void UIButton::Back() {
    if (Navigation::Instance) Navigation::Instance->Back();
}

void UIButton::Revive() {
    if (GameController* flow = Flow()) flow->DoRevive();
}

// Ends in the same DoRevive as Revive, but only after a granted video.
void UIButton::Skip() {
    AskForVideo(reviveOnVideo_);
}

void UIButton::DoBoost() {
    if (Controller::self && Controller::self->playerController)
        Controller::self->playerController->DoReleaseBoost();
}

void UIButton::Purchase() {
    if (!UI::Instance) {
        engine::Debug::LogError("UIButton: no page manager to show the purchase page");
        return;
    }
    // The two flags destroy the current page and fade the loading image in. Show itself logs an
    // empty template and drops the request while another swap runs.
    UI::Instance->Show(UI::Instance->purchaseTemplate.get(), true, true);
}

void UIButton::PurchasePopUp() {
    if (IncentivePopUp::Instance) IncentivePopUp::Instance->OpenCoinPopUp();
}

void UIButton::WatchAd() {
    ButtonSound();
    // Read once, before the video is requested, so hiding the box and choosing the event below
    // agree about the page the press came from.
    const bool fromGameOver = static_cast<bool>(UIGameOver::Instance);
    if (fromGameOver && UIGameOver::Instance->watchAd) UIGameOver::Instance->watchAd->SetActive(false);
    AskForVideo(coinsOnVideo_);
    // Counts the press: it is sent whether or not the video is later granted.
    AnalyticsService::Report(fromGameOver ? AnalyticsService::COIN_VIDEO_TAKEN_FROM_GAMEOVER
                                          : AnalyticsService::COIN_VIDEO_OFFERED_FROM_PURCHASE_PAGE);
}

void UIButton::GiveCoin() {
    PayCoins(kRewardCoins);
    OpenReward(kRewardText, doNothing_);
}

void UIButton::FreeGift() {
    // Checked again on the press, because the page decides only once, at its start, whether the
    // gift box is visible.
    if (IncentiveService::Instance && !IncentiveService::Instance->IsToShowFreeGift()) {
        engine::Debug::LogWarning("UIButton: the free gift is not due yet; nothing given");
        return;
    }
    AnalyticsService::Report(AnalyticsService::FREE_GIFT_TAKEN);
    PayCoins(kRewardCoins);
    OpenReward(kRewardText, doNothing_);
    // These two stamps close the gift until it is next due; without them the check above would let
    // the same gift be taken again.
    IncentiveService::SaveCurrentTime(IncentiveService::DAILY_OFFER_TIME);
    IncentiveService::SetFlagToFirstTimeOffer();
    Sound(&SoundManager::unlock);
    // The page does not re-evaluate its gift box after its start, so the box has to be switched
    // off here.
    if (UIGameOver::Instance && UIGameOver::Instance->freeGift)
        UIGameOver::Instance->freeGift->SetActive(false);
}

void UIButton::ToggleSound() {
    if (SoundManager::Instance) SoundManager::Instance->ToggleSound(afterSoundToggle_);
}

void UIButton::Settings() {
    if (UIMenu::Instance) UIMenu::Instance->OpenSettingsButton();
    ButtonSound();
}

void UIButton::CloseSettingsButton() {
    if (UIMenu::Instance) UIMenu::Instance->CloseSettingsButton();
}

void UIButton::ShowHome() {
    if (UIMenu::Instance) UIMenu::Instance->ShowHome();
}

void UIButton::Like() {
    // Reported ahead of the address check, so the click counts even when there is no page to open.
    AnalyticsService::Report(AnalyticsService::FB_LIKE_CLICKED);
    ButtonSound();
    const std::string& address = engine::ServiceSettings::Current().socialPageUrl;
    if (address.empty()) {
        engine::Debug::LogWarning("UIButton: no social page address in the settings; nothing opened");
        return;
    }
    engine::Application::OpenURL(address);
}

void UIButton::Share() {
    AnalyticsService::Report(AnalyticsService::SHARE_BUTTON_CLICKED);
    ButtonSound();
}

void UIButton::Rate() {
    AnalyticsService::Report(AnalyticsService::RATE_CLICKED);
    ButtonSound();
}

void UIButton::UnlockItem(int /*isBall*/) {
    AnalyticsService::Report(AnalyticsService::CHARACTER_UNLOCK_OFFER_TAKEN);
}

void UIButton::UnlockItem() {
    UnlockItem(0);
}

void UIButton::Achievements() {
    ButtonSound();
}
void UIButton::Leaderboard() {
    ButtonSound();
}
void UIButton::More() {
    ButtonSound();
}
void UIButton::Rank() {
    ButtonSound();
}
void UIButton::OpenFreeGiftPanel() {
    ButtonSound();
}
void UIButton::OpenCharacterGiftPanel() {
    ButtonSound();
}
void UIButton::PlayButtonSound() {
    ButtonSound();
}

void UIButton::DeactiveButton(engine::GameObject* g) {
    // Switches the whole object off, not just its ability to be clicked. A binding without an
    // object is ignored.
    if (g) g->SetActive(false);
}

// Has the same effect as DeactiveButton; a change to one probably belongs in the other.
void UIButton::DisableButton(engine::GameObject* b) {
    if (b) b->SetActive(false);
}

}  // namespace game
