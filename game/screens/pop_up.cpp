/*
 * Shows one dialog at a time and reports which button ended it. Open stores both callbacks, fills
 * the box and shows it, either at once or through StartToOpen. Submit and Cancel take out their
 * own callback, drop the other and go through Close to StartToClose, which calls what it was given
 * once the canvas is off. isClosing_ guards that stretch, so a second press cannot start another
 * close. The revive box shares the canvas, the callbacks and isOpen with the message box.
 */
#include "game/screens/pop_up.h"

#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/actions.h"
#include "game/screens/sound_manager.h"

namespace game {
namespace {

constexpr float kPanelAlpha = 0.7f;
constexpr float kStepSeconds = 0.2f;
const engine::Vector3 kOvershoot{1.1f, 1.1f, 0};
const engine::Vector3 kOpenScale{1, 1, 0};
const engine::Vector3 kClosedScale{0, 0, 0};

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

void PopUp::OnCreate() {
    if (Instance) return;
    Instance = this;
    SetCanvasActive(false);
}

void PopUp::SetCanvasActive(bool active) {
    if (canvas) canvas->gameObject()->SetActive(active);
}

void PopUp::PlaySound(bool popUpSound) {
    if (!SoundManager::Instance) return;
    SoundManager& sound = *SoundManager::Instance;
    sound.PlaySound(popUpSound ? sound.popUp : sound.button, 0, 0, 1, 1);
}

void PopUp::Open(const std::string& /*title*/, const std::string& detailsText, const std::string& submitText,
                 const std::string& cancelText, bool withoutAnimation, Callback onSubmit, Callback onCancel) {
    SetActive(revivePopUp, false);
    SetActive(popUpBox, true);
    PlaySound(true);
    isSubmitClicked = std::move(onSubmit);
    isCancelClicked = std::move(onCancel);
    if (details) details->text = detailsText;
    cancelAnimation = withoutAnimation;
    // Both buttons go off first, so one shown by the previous dialog does not linger when its new
    // caption is empty.
    SetActive(submit, false);
    SetActive(cancel, false);
    if (!submitText.empty()) {
        if (submitTextValue) submitTextValue->text = submitText;
        SetActive(submit, true);
    }
    if (!cancelText.empty()) {
        if (cancelTextValue) cancelTextValue->text = cancelText;
        SetActive(cancel, true);
    }
    if (cancelAnimation)
        OpenWithoutAnimation();
    else
        StartRoutine(StartToOpen());
}

engine::Routine PopUp::StartToOpen() {
    SetCanvasActive(true);
    // Not awaited, so the backdrop dims while the box grows; the awaited zoom below is what delays
    // isOpen.
    StartRoutine(Actions::FadeTo(panel, kPanelAlpha, kStepSeconds));
    if (popUpBox) popUpBox->transform()->SetLocalScale(kClosedScale);
    co_await Actions::ZoomTo(popUpBox, kOvershoot, kStepSeconds);
    StartRoutine(Actions::ZoomTo(popUpBox, kOpenScale, kStepSeconds));
    isOpen = true;
}

void PopUp::OpenWithoutAnimation() {
    SetCanvasActive(true);
    if (panel) panel->color.a = kPanelAlpha;
    if (popUpBox) popUpBox->transform()->SetLocalScale(kOpenScale);
    isOpen = true;
}

void PopUp::Submit() {
    if (isClosing_) return;
    PlaySound(false);
    // A dialog's callback runs once: it is taken out before it is handed on.
    Callback onSubmit = std::exchange(isSubmitClicked, {});
    isCancelClicked = {};
    // With cancelAnimation the callback runs while the box still shows, and the Close after it has
    // none left to call.
    if (cancelAnimation) {
        if (onSubmit) onSubmit(true);
        Close();
    } else {
        Close(std::move(onSubmit));
    }
}

void PopUp::Cancel() {
    if (isClosing_) return;
    PlaySound(false);
    Callback onCancel = std::exchange(isCancelClicked, {});
    isSubmitClicked = {};
    Close(std::move(onCancel));
}

void PopUp::Close(Callback isClicked) {
    // The revive box's active state tells which box is up. Open switches it off for that reason:
    // left on, it would send Close down this branch, which skips the zoom.
    if (revivePopUp && revivePopUp->activeSelf()) {
        SetActive(revivePopUp, false);
        SetCanvasActive(false);
        isOpen = false;
        if (isClicked) isClicked(true);
        return;
    }
    if (isClosing_) return;
    StartRoutine(StartToClose(std::move(isClicked)));
}

engine::Routine PopUp::StartToClose(Callback isClicked) {
    isClosing_ = true;
    // The backdrop fades alongside the first of the two 0.2 s zooms, so the box shrinks away after
    // the dimming has gone.
    StartRoutine(Actions::FadeTo(panel, 0, kStepSeconds));
    co_await Actions::ZoomTo(popUpBox, kOvershoot, kStepSeconds);
    co_await Actions::ZoomTo(popUpBox, kClosedScale, kStepSeconds);
    SetCanvasActive(false);
    isOpen = false;
    isClosing_ = false;
    // Called after both flags are lowered, so a callback may Open the next dialog without this
    // routine closing it afterwards.
    if (isClicked) isClicked(true);
}

void PopUp::OpenRevivePopUp(Callback onSubmit, Callback onCancel) {
    SetActive(popUpBox, false);
    SetCanvasActive(true);
    SetActive(revivePopUp, true);
    isSubmitClicked = std::move(onSubmit);
    isCancelClicked = std::move(onCancel);
    isOpen = true;
}

void PopUp::FadePanel(float alpha) {
    if (alpha == 1 && panel) panel->color.a = 0;
    StartRoutine(Actions::FadeTo(panel, alpha, kStepSeconds));
}

}  // namespace game
