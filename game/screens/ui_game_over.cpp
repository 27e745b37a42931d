/*
 * Settles a finished level in one pass from OnStart. The level's coins are worked out first and
 * stored in collectableCoins, and the payment, the panel's text and the video bonus then read that
 * one number. ShowGameOverMenu splits into win and loss; a win also starts the countdown and, on a
 * normal level, the gift box. The rest arrives later through tween and video callbacks, which hold
 * a Ref to the page and do nothing once it is gone. Gift progress lives in the preferences, so it
 * survives the scene reload that ends the page.
 */
#include "game/screens/ui_game_over.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/particles/particle_system.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/common_view.h"
#include "game/control/camera_controller.h"
#include "game/control/controller.h"
#include "game/control/level_controller.h"
#include "game/control/player_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/control/robot_spawn_controller.h"
#include "game/economy/store_manager.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/economy/ui_purchase_page_currency.h"
#include "game/foundation/global_data.h"
#include "game/screens/navigation.h"
#include "game/screens/pop_up.h"
#include "game/screens/score_manager.h"
#include "game/screens/ui.h"
#include "game/screens/ui_game_over_score.h"
#include "game/services/ad_service.h"
#include "game/services/analytics_service.h"
#include "game/services/incentive_pop_up.h"
#include "game/services/incentive_service.h"

namespace game {
namespace {

constexpr const char* kNoVideo = "Ad isn't available right now.";

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// For a Ref to a GameObject both overloads match equally well, and the language then picks the
// plain function above. Component types come here, and the object carrying the component is
// switched, not the component alone.
template <typename T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

int StoredCoins() {
    return StoreManager::GetBalance(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY));
}

// Pays coins and shows the new balance: the labels were written before the payment.
void PayCoins(int amount) {
    StoreManager::GiveProduct(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY), amount);
    // The balance is read back from the store instead of being added up, so the labels show what
    // was really stored.
    UIPurchasePageCurrency::UpdateCurrency(StoredCoins());
    UIGamePlayCurrency::UpdateCurrency(StoredCoins());
}

// Null when either link is missing. Callers must test it and choose their own fallback, such as 0
// coins or a lost level.
LevelController* Levels() {
    return Controller::self ? Controller::self->levelController.get() : nullptr;
}

bool IsBossLevel() {
    const LevelController* levels = Levels();
    // A missing controller or level view counts as a normal level, which means no boss coins.
    return levels && levels->currentLevelView && levels->currentLevelView->isThisBossLevel;
}

bool IsTutorialLevel() {
    return Controller::self && Controller::self->robotSpawnController &&
           Controller::self->robotSpawnController->isThisTurorialLevel;
}

// Parts the player's robot carries at the end of the level (none without a robot).
int CarriedParts() {
    if (!Controller::self || !Controller::self->playerController) return 0;
    const auto& robot = Controller::self->playerController->mainPlayerCommonView;
    return robot ? static_cast<int>(robot->collectedPartsList.size()) : 0;
}

// Callers multiply in 64 bits and narrow only here, so the product cannot wrap first. For example
// 3 * 1,000,000,000 exceeds the int range and becomes 2,147,483,647, while a negative amount
// becomes 0.
int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, INT_MAX));
}

// A free function, so that the reward pop-up can call it on closing even if the page no longer
// exists.
void ReloadScene() {
    if (!Navigation::Instance) {
        engine::Debug::LogError("UIGameOver: no scene navigation to reload the scene; the page stays");
        return;
    }
    Navigation::Instance->LoadScene(0, true);
}

void ReportLevelFinish(bool isWin) {
    const LevelController* levels = Levels();
    const int levelNo = AnalyticsService::analyticslevelNo;
    AnalyticsService::LevelFinish(
        levelNo, "level" + std::to_string(levelNo), AnalyticsService::analyticsIsRandomLevel,
        AnalyticsService::analyticsLevelType, isWin, levels ? levels->levelPlayTime : 0.f);
}

}  // namespace

UIGameOver::UIGameOver() {
    // The page manager waits for this handler's answer; without it a swap away from this page
    // would never place the next one.
    OnMessage("OnUIDisabling", &UIGameOver::OnUIDisabling);
}

void UIGameOver::OnCreate() {
    if (!Instance) Instance = this;
    // Only a missing key is written. Resetting it for each new page would wipe the progress of
    // earlier wins.
    if (!engine::Prefs::HasKey(SUITE_UNLOCK_PERCENT_KEY))
        engine::Prefs::SetFloat(SUITE_UNLOCK_PERCENT_KEY, 0);
}

void UIGameOver::OnStart() {
    // The panels are switched off before ShowGameOverMenu, which turns on the ones this result
    // needs; hiding them afterwards would undo that.
    SetShown(CoinCollectPanel, false);
    LevelController* levels = Levels();
    // Seven carried parts give 5 * 7 = 35 coins, or 235 on a boss level.
    const int64_t coins = int64_t{kCoinsPerPart} * CarriedParts() + (IsBossLevel() ? kBossLevelCoins : 0);
    // Has to happen before ShowGameOverMenu, which pays and displays this value. It is set on a
    // loss too, but not paid there.
    if (levels) levels->collectableCoins = Saturated(coins);
    SetShown(glow, false);
    if (UI::Instance && UI::Instance->UICanvas && Controller::self && Controller::self->cameraController)
        UI::Instance->UICanvas->worldCamera = Controller::self->cameraController->mainCam;
    // While this is set, UIButton::Play refuses to start a fight.
    GlobalData::isGameOver = true;
    SetShown(chaseBoxPanel, false);
    SetShown(giftSkin, false);
    UIPurchasePageCurrency::UpdateCurrency(StoredCoins());
    UIGamePlayCurrency::UpdateCurrency(StoredCoins());
    ShowGameOverMenu();
    ShowFreeGiftWhenDue();
    if (CoinCollectPanel_WatchAd)
        CoinCollectPanel_WatchAd->onClick.AddListener(this, &UIGameOver::Get3xBonusAddButtonClick);
}

void UIGameOver::ShowFreeGiftWhenDue() {
    if (!freeGift) return;
    if (!IncentiveService::Instance) {
        engine::Debug::LogWarning(
            "UIGameOver: no incentive service to tell whether the free gift is due; hidden");
        freeGift->SetActive(false);
        return;
    }
    freeGift->SetActive(IncentiveService::Instance->IsToShowFreeGift());
}

// Meant to run once per page: on a win a further call would pay and report the level again,
// advance the gift box and add a second listener to the continue button.
void UIGameOver::ShowGameOverMenu() {
    SetShown(failed, false);
    SetShown(win, false);
    UIGameOverScore::UpdateCurrentScore(ScoreManager::score);
    UIPurchasePageCurrency::UpdateCurrency(StoredCoins());
    const LevelController* levels = Levels();
    if (!levels) engine::Debug::LogError("UIGameOver: no level controller; the level counts as lost");
    engine::Ref<UIGameOver> self(this);
    auto next = [self] {
        if (self) self->GoToNextLevel();
    };
    if (levels && levels->isSuccess) {
        PayCoins(levels->collectableCoins);
        ReportLevelFinish(true);
        OnLevelSuccess();
        OpenCoinCollectPanel(false, next);
        // Boss and tutorial wins neither advance the gift progress nor draw a part.
        if (!IsBossLevel() && !IsTutorialLevel()) OpenGiftBox();
    } else {
        ReportLevelFinish(false);
        OnLevelFailed();
        OpenCoinCollectPanel(true, next);
    }
}

void UIGameOver::OnLevelSuccess() {
    SetShown(win, true);
    SetShown(confettiParticle, true);
}

void UIGameOver::OnLevelFailed() {
    SetShown(failed, true);
    SetShown(retryButton, true);
}

void UIGameOver::OpenCoinCollectPanel(bool isLost, std::function<void()> OnContinueCallBack) {
    SetShown(CoinCollectPanel, true);
    // AddListener adds to what the button already does, so each call with a callback makes one
    // more action run per click.
    if (CoinCollectPanel_ContinueButton && OnContinueCallBack)
        CoinCollectPanel_ContinueButton->onClick.AddListener(std::move(OnContinueCallBack));
    const LevelController* levels = Levels();
    if (CoinCollectPanel_CoinText)
        CoinCollectPanel_CoinText->text = "+" + std::to_string(levels ? levels->collectableCoins : 0);
    if (isLost) {
        SetShown(CoinCollectPanel_LoadingImg, false);
        // The bonus video button sits under the same parent, so a loss hides that offer together
        // with the amount.
        if (CoinCollectPanel_CoinText && CoinCollectPanel_CoinText->transform()->parent())
            CoinCollectPanel_CoinText->transform()->parent()->gameObject()->SetActive(false);
        SetShown(CoinCollectPanel_ContinueButton, true);
        return;
    }
    // Hidden until the countdown completes. The paths below must each end in showContinue, or the
    // player would be left without this way out.
    SetShown(CoinCollectPanel_ContinueButton, false);
    engine::Ref<UIGameOver> self(this);
    auto showContinue = [self] {
        if (self) SetShown(self->CoinCollectPanel_ContinueButton, true);
    };
    if (!CoinCollectPanel_LoadingImg) {
        // Without the ring there is nothing to count down on; continue must still come.
        engine::Debug::LogWarning("UIGameOver: no countdown ring; continue is shown at once");
        showContinue();
        return;
    }
    // Filled by code, so the countdown starts from a full ring whatever value the template was
    // saved with.
    CoinCollectPanel_LoadingImg->SetFillAmount(1);
    engine::tween::FillAmount(CoinCollectPanel_LoadingImg.get(), 0, kCountdownSeconds)
        .SetLink(this)
        .OnComplete(showContinue);
}

void UIGameOver::Get3xBonusAddButtonClick() {
    // Once paid, the bonus is gone from this page (the reward pop-up may be closed without reloading).
    if (bonusGranted_) return;
    // Asked first because the service runs the callback only when a video is ready; without this
    // test a press with no video would get no response.
    if (AdService::Instance && AdService::Instance->IsVideoAvailable()) {
        AnalyticsService::VideoAdsAvailable("rewarded", "get_bonus_coin", "success");
        AnalyticsService::VideoAdsStarted("rewarded", "get_bonus_coin", "start");
        engine::Ref<UIGameOver> self(this);
        AdService::Instance->ShowVideoAd([self](bool) {
            if (self) self->OnBonusVideoRewarded();
        });
        return;
    }
    AnalyticsService::VideoAdsAvailable("rewarded", "get_bonus_coin", "not_available");
    if (PopUp::Instance)
        PopUp::Instance->Open(kNoVideo, kNoVideo, "OK", "", false, {}, {});
    else
        engine::Debug::LogWarning("UIGameOver: no video and no dialog to say so");
}

void UIGameOver::OnBonusVideoRewarded() {
    // Repeats the check made on the press: two presses before the first reward would both pass
    // that one, and only this one limits the payment to once.
    if (bonusGranted_) return;
    // Set before anything is paid, so a callback arriving during the steps below already finds the
    // bonus taken.
    bonusGranted_ = true;
    SetShown(CoinCollectPanel_WatchAd, false);
    AnalyticsService::VideoAdsWatched("rewarded", "get_bonus_coin", "watched");
    const LevelController* levels = Levels();
    // A level worth 35 coins pays 105 here, on top of the 35 already paid for the win, 140 in
    // total. Without a level controller the amount is 0.
    const int amount = Saturated(int64_t{kBonusFactor} * (levels ? levels->collectableCoins : 0));
    PayCoins(amount);
    if (!IncentivePopUp::Instance) {
        engine::Debug::LogWarning("UIGameOver: no reward pop-up to show the bonus; the page stays");
        // The coins are already paid at this point; the player leaves through the continue button
        // instead.
        return;
    }
    IncentivePopUp::Instance->Open(std::to_string(amount) + " COINS!", "OK", false,
                                   [](bool) { ReloadScene(); });
}

void UIGameOver::OpenGiftBox() {
    RobotAssembleController* assembler =
        Controller::self ? Controller::self->robotAssembleController.get() : nullptr;
    if (!assembler) {
        engine::Debug::LogError("UIGameOver: no assembly controller to draw a gift part; no gift box");
        return;
    }
    // A negative index and one past the end mean different things: the first is the normal case of
    // nothing left to give, the second is a mismatch with the gift list and is logged.
    const int index = assembler->GetRandomPartForGift(false, false);
    if (index < 0) return;  // every gift part is owned: no bar, the progress stays
    if (index >= static_cast<int>(assembler->giftBoxPartList.size())) {
        engine::Debug::LogErrorf("UIGameOver: gift part {} is not in the gift list; no gift box", index);
        return;
    }
    const PartForGiftBox& entry = assembler->giftBoxPartList[index];
    // Copied, because the callback below runs after the fill tween and must not depend on a
    // reference into the assembler's list.
    const std::string partId = entry.id;
    // An entry without a picture keeps the page's own.
    if (giftSkin && entry.image) giftSkin->sprite = entry.image;
    float last = StoredGiftProgress();
    // The bar starts at the old progress, so the tween shows the step just earned.
    if (chaseBoxFillupImage) chaseBoxFillupImage->SetFillAmount(last);
    // From 0 the first qualifying win stores 0.5 and gives nothing; the second stores 1 and hands
    // out the part. A stored 1 found here comes from a page that went away before its bar was
    // full: the step is skipped and the gift is given this time.
    if (last < 1) {
        last = std::min(1.f, std::max(0.f, last + kGiftStep));
        // Saved before the tween starts, so leaving the page during the animation does not lose
        // the step.
        engine::Prefs::SetFloat(SUITE_UNLOCK_PERCENT_KEY, last);
    }
    SetShown(chaseBoxPanel, true);
    engine::Ref<UIGameOver> self(this);
    auto filled = [self, last, partId] {
        // last is the progress after this win, copied into the callback. Below 1 the bar has
        // simply moved and no part is due.
        if (!self || last < 1) return;
        StoreManager::GiveProduct(partId, 1);
        // The progress returns to 0 only together with the handout, so an interrupted fill still
        // owes the part.
        engine::Prefs::SetFloat(SUITE_UNLOCK_PERCENT_KEY, 0);
        self->StartRoutine(self->StartBoxOpenSequence(kBoxOpenWait));
    };
    if (!chaseBoxFillupImage) {
        filled();  // no bar to fill: the gift still comes
        return;
    }
    engine::tween::FillAmount(chaseBoxFillupImage.get(), last, kGiftFillSeconds)
        .SetLink(this)
        .OnComplete(filled);
}

// With the waits used here the part appears 0.1 + 1.5 = 1.6 s after the handout and finishes its
// zoom at about 2.3 s.
engine::Routine UIGameOver::StartBoxOpenSequence(float watiTime) {
    co_await engine::Wait(watiTime);
    if (skinBoxOpenParticleSystem) skinBoxOpenParticleSystem->Play();
    co_await engine::Wait(kBoxParticleSeconds);
    SetShown(skinBox, false);
    SetShown(giftSkin, true);
    SetShown(glow, true);
    // Only the zoom needs the picture; the burst, the closed box and the glow have been dealt with
    // by now.
    if (!giftSkin) co_return;
    engine::Transform* picture = giftSkin->transform();
    // Shrunk in the same step that shows the picture, with no wait in between, so it is not seen
    // at full size before the zoom.
    picture->SetLocalScale(engine::Vector3(1, 1, 1) * kRevealStartScale);
    // OutBack runs past the target scale and settles back on it; kRevealOvershoot sets how far.
    engine::tween::Scale(picture, engine::Vector3(1, 1, 1), kRevealSeconds)
        .SetEase(engine::Ease::OutBack, kRevealOvershoot);
}

void UIGameOver::GoToNextLevel() {
    ReloadScene();
}

void UIGameOver::OnUIDisabling(const engine::MessageArg& answer) {
    // Answers inside the message itself, so a page swap continues without waiting. The callback is
    // tested because a message may carry none.
    if (auto isHidden = engine::ArgCallback(answer)) isHidden(true);
}

// Gives OpenGiftBox a usable number whatever the preferences hold. A missing key is the normal
// first case and reads as 0 without a warning.
float UIGameOver::StoredGiftProgress() {
    const engine::Prefs::Kind kind = engine::Prefs::KindOf(SUITE_UNLOCK_PERCENT_KEY);
    if (kind == engine::Prefs::Kind::None) return 0;
    const float stored = engine::Prefs::GetFloat(SUITE_UNLOCK_PERCENT_KEY, 0);
    // The finite test matters because NaN would pass through std::clamp unchanged.
    if (kind == engine::Prefs::Kind::Float && std::isfinite(stored) && stored >= 0 && stored <= 1)
        return stored;
    // A stored float of 1.5 reads as 1 and -0.2 as 0; NaN, infinity or a value of another kind
    // reads as 0. The preference is not corrected here, but OpenGiftBox overwrites it when it
    // saves the next step or the reset.
    const float sane =
        kind == engine::Prefs::Kind::Float && std::isfinite(stored) ? std::clamp(stored, 0.f, 1.f) : 0;
    engine::Debug::LogWarningf("UIGameOver: stored \"{}\" holds {}; read as {}", SUITE_UNLOCK_PERCENT_KEY,
                               engine::Prefs::Describe(SUITE_UNLOCK_PERCENT_KEY), sane);
    return sane;
}

}  // namespace game
