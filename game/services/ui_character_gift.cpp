/*
 * Runs the gift panel as two timed routines, the arrival started by OnEnable and the opening
 * started by a tap. The isToClose flag links them to the buttons: OpenGiftBox clears it and
 * Opening sets it again at its end, so taps and Back are ignored in between. Scene references used
 * here directly are checked before use.
 */
#include "game/services/ui_character_gift.h"

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/foundation/actions.h"
#include "game/screens/score_manager.h"
#include "game/screens/sound_manager.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Takes a pointer to member, so the sound is looked up only once a SoundManager is known to exist.
void Play(SoundManager::Source SoundManager::*source) {
    if (SoundManager::Instance)
        SoundManager::Instance->PlaySound(SoundManager::Instance.get()->*source, 0, 0, 1, 1);
}

// The coin counter the panel covers while it is shown.
void ShowCoinCounter(bool shown) {
    if (ScoreManager::Instance) SetShown(ScoreManager::Instance->rubyParent, shown);
}

}  // namespace

void UICharacterGift::OnEnable() {
    Instance = this;
    StartRoutine(Showing());
    ShowCoinCounter(false);
}

void UICharacterGift::OnDisable() {
    // Another panel may have been enabled before this one is disabled; its registration must
    // survive.
    if (Instance.get() == this) Instance = nullptr;
}

engine::Routine UICharacterGift::Showing() {
    SetShown(UIGiftBox, true);
    // Not awaited: the squash begins after 0.17 s, just before the 0.2 s slide ends.
    StartRoutine(Actions::Move(UICar, {0, 0, 0}, 0.2f));
    co_await engine::Wait(0.17f);
    co_await Actions::ZoomTo(UICar, {0.9f, 1, 0}, 0.1f);
    co_await Actions::ZoomTo(UICar, {1, 1, 0}, 0.1f);
}

void UICharacterGift::OpenGiftBox() {
    if (!isToClose) return;
    // Cleared before the routine starts, so a second tap cannot start another opening.
    isToClose = false;
    StartRoutine(Opening());
}

engine::Routine UICharacterGift::Opening() {
    SetShown(UIBackButton, false);
    SetShown(UIUseCoinButton, false);
    if (UIGiftBox) UIGiftBox->transform()->SetParent(transform(), true);
    // A short move to x = 20 before the car leaves to -850.
    co_await Actions::Move(UICar, {20, 0, 0}, 0.2f);
    // The box's move and growth run alongside the car's exit; all three take 0.2 s, so awaiting
    // the car covers them.
    StartRoutine(Actions::Move(UIGiftBox, {0, 0, 0}, 0.2f));
    StartRoutine(Actions::ZoomTo(UIGiftBoxHolder, {1.5f, 1.5f, 0}, 0.2f));
    co_await Actions::Move(UICar, {-850, 0, 0}, 0.2f);
    if (UIGiftBoxAnimator) UIGiftBoxAnimator->SetTrigger(kOpenTrigger);
    co_await engine::Wait(1);
    Play(&SoundManager::celebrate);
    if (particle) particle->Play();
    SetShown(UIGiftBox, false);
    SetShown(UIBackButton, true);
    isToClose = true;
    isFinished = true;
}

void UICharacterGift::Back() {
    if (!isToClose) return;
    Play(&SoundManager::button);
    if (info) {
        if (PurchaseManager::Instance)
            PurchaseManager::Instance->Select(info.get(), true);
        else
            engine::Debug::LogWarning("UICharacterGift: no purchase manager to select the gift's item");
    }
    ShowCoinCounter(true);
}

}  // namespace game
