/*
 * Shows a general box or a coin box on a shared canvas over a fading panel, with routines running
 * the animation. Open keeps the caller's callback in isSubmitClicked; ButtonAction and Cancel take
 * it out before closing, so one press uses it up. closing_ counts the close routines under way,
 * and both of those methods ignore presses while it is above zero.
 */
#include "game/services/incentive_pop_up.h"

#include <utility>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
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
const engine::Vector3 kClosedScale{0, 0, 0};

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

void IncentivePopUp::OnCreate() {
    if (Instance) return;
    Instance = this;
    SetCanvasActive(false);
    UseMainCamera();
}

void IncentivePopUp::OnUpdate() {
    // A desktop player has a keyboard: the shortcut is for development runs only.
    if (engine::Application::isDevelopmentBuild && engine::Input::GetKeyDown(engine::KeyCode::C))
        OpenCoinPopUp();
}

void IncentivePopUp::SetCanvasActive(bool active) {
    if (canvas) canvas->gameObject()->SetActive(active);
}

void IncentivePopUp::UseMainCamera() {
    // Open and OpenCoinPopUp repeat this, so the canvas follows a main camera that has changed
    // since creation.
    if (canvas) canvas->worldCamera = engine::Camera::main();
}

engine::Ref<engine::GameObject> IncentivePopUp::BoxInUse(bool isCoinPopUp) const {
    return isCoinPopUp ? coinPopUpBox : popUpBox;
}

void IncentivePopUp::Open(const std::string& detailsText, const std::string& buttonText,
                          bool isToActiveCharacterHolder, Callback isButtonClicked) {
    if (characterImage) characterImage->gameObject()->SetActive(false);
    UseMainCamera();
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->popUp, 0, 0, 1, 1);
    // Replaces a callback still kept from an earlier Open, which is then not run.
    isSubmitClicked = std::move(isButtonClicked);
    if (details) details->text = detailsText;
    // Text is the default content. Resetting both objects undoes an earlier Open that showed the
    // character holder; ActiveCharacterHolder then swaps them if asked.
    SetActive(characterHolder, false);
    if (details) details->gameObject()->SetActive(true);
    if (isToActiveCharacterHolder) ActiveCharacterHolder();
    if (!buttonText.empty() && buttonTextValue) buttonTextValue->text = buttonText;
    StartRoutine(StartToOpen(false));
}

void IncentivePopUp::OpenCoinPopUp() {
    UseMainCamera();
    StartRoutine(StartToOpen(true));
}

engine::Routine IncentivePopUp::StartToOpen(bool isCoinPopUp) {
    const engine::Ref<engine::GameObject> box = BoxInUse(isCoinPopUp);
    SetCanvasActive(true);
    StartRoutine(Actions::FadeTo(panel, kPanelAlpha, kStepSeconds));
    // Both boxes shrink to nothing first, so the chosen one grows from zero even if it was left at
    // full size.
    for (const auto& b : {popUpBox, coinPopUpBox})
        if (b) b->transform()->SetLocalScale(kClosedScale);
    SetActive(box, true);
    SetActive(BoxInUse(!isCoinPopUp), false);
    co_await Actions::ZoomTo(box, kOvershoot, kStepSeconds);
    // Settling from 1.1 back to 1 is started but not awaited, so isOpen turns true after about 0.2
    // s rather than 0.4 s.
    StartRoutine(Actions::ZoomTo(box, {1, 1, 1}, kStepSeconds));
    isOpen = true;
}

engine::Routine IncentivePopUp::StartToClose(Callback isClicked, bool isCoinPopUp) {
    // The pop-up the kept callback belongs to is closing: it is not run again by a later close.
    isSubmitClicked = {};
    // Held through both zoom steps to block further presses. It is a counter because Close does
    // not check it, so two closes can overlap.
    ++closing_;
    const engine::Ref<engine::GameObject> box = BoxInUse(isCoinPopUp);
    StartRoutine(Actions::FadeTo(panel, 0, kStepSeconds));
    co_await Actions::ZoomTo(box, kOvershoot, kStepSeconds);
    co_await Actions::ZoomTo(box, kClosedScale, kStepSeconds);
    // The canvas is off and the counter lowered before the callback runs, so a pop-up opened from
    // the callback is not hidden again by this routine.
    SetCanvasActive(false);
    isOpen = false;
    --closing_;
    if (isClicked) isClicked(true);
    if (showedCharacter) engine::Destroy(showedCharacter.get());
}

void IncentivePopUp::ButtonAction() {
    if (closing_ > 0) return;
    // Taken out here because StartToClose clears the field; the local copy is the one that runs.
    Callback onClick = std::exchange(isSubmitClicked, {});
    // With cancelAnimation set, the callback runs at the press and the close is given none, so it
    // is not called twice. Otherwise it waits until the box has shrunk away.
    if (cancelAnimation) {
        if (onClick) onClick(true);
        StartRoutine(StartToClose({}, false));
    } else {
        StartRoutine(StartToClose(std::move(onClick), false));
    }
}

void IncentivePopUp::Cancel(bool isCoinPopUp) {
    if (closing_ > 0) return;
    StartRoutine(StartToClose(std::exchange(isSubmitClicked, {}), isCoinPopUp));
}

void IncentivePopUp::Close(Callback isClicked) {
    // Drops the callback kept by Open; only isClicked is run, once the animation ends.
    StartRoutine(StartToClose(std::move(isClicked), false));
}

void IncentivePopUp::ActiveCharacterHolder() {
    SetActive(characterHolder, true);
    if (details) details->gameObject()->SetActive(false);
}

void IncentivePopUp::OpenWithoutAnimation() {
    // Sets the end state of an opening directly; the texts and the kept callback stay as they
    // were.
    SetCanvasActive(true);
    if (panel) panel->color.a = kPanelAlpha;
    if (popUpBox) popUpBox->transform()->SetLocalScale({1, 1, 0});
    isOpen = true;
}

void IncentivePopUp::FadePanel(float alpha) {
    // For a target of 1 the panel is made clear first, so the fade has its full range; for other
    // targets its alpha is left as it stands.
    if (alpha == 1 && panel) panel->color.a = 0;
    StartRoutine(Actions::FadeTo(panel, alpha, kStepSeconds));
}

}  // namespace game
