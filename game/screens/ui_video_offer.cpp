/*
 * Counts deltaTime down from 1 while isRunning holds and raises onClosed when it runs out. A press
 * stops the count, then either restarts it because no video is ready or hands over to the ad
 * service, whose answer picks the finished or the not-finished event. Enabling the object starts
 * the offer anew.
 */
#include "game/screens/ui_video_offer.h"

#include "engine/ui/image.h"
#include "game/screens/pop_up.h"
#include "game/screens/sound_manager.h"
#include "game/services/ad_service.h"

namespace game {

namespace {
constexpr float kCountdownRate = 0.125f;  // of the ring per second: 8 s in all
// Falling from 1 at 0.125 per second, the fraction passes 0.6 after about 3.2 s.
constexpr float kSkipBelow = 0.6f;

void ButtonSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->button, 0, 0, 1, 1);
}
}  // namespace

void UIVideoOffer::OnEnable() {
    Restart();
}

void UIVideoOffer::Restart() {
    deltaTime = 1;
    isRunning = true;
    if (skipButton) skipButton->SetActive(false);
    if (fillImage) fillImage->SetFillAmount(deltaTime);
}

void UIVideoOffer::OnUpdate() {
    if (!isRunning) return;
    if (deltaTime > 0) {
        deltaTime -= engine::Time::deltaTime * kCountdownRate;
        if (deltaTime < kSkipBelow && skipButton) skipButton->SetActive(true);
        if (fillImage) fillImage->SetFillAmount(deltaTime);
    } else {
        // Cleared before the event, so the next frame does not raise onClosed again.
        isRunning = false;
        onClosed.Invoke();
    }
}

void UIVideoOffer::Click() {
    isRunning = false;
    if (!AdService::Instance || !AdService::Instance->IsVideoAvailable()) {
        // The video service would never call back: say so, and give the offer its full time again.
        ButtonSound();
        if (PopUp::Instance) PopUp::Instance->Open("", kNoVideoText, "OK", "", false, {}, {});
        Restart();
        return;
    }
    // The service can answer inside ShowVideoAd, so raising this first keeps the start event ahead
    // of the finish event.
    onVideoStarted.Invoke();
    ButtonSound();
    // The answer may come after this offer is gone; the Ref then tests false and no event is
    // raised.
    engine::Ref<UIVideoOffer> self(this);
    AdService::Instance->ShowVideoAd([self](bool granted) {
        if (!self) return;
        if (granted)
            self->onVideoFinished.Invoke();
        else
            self->onVideoNotFinished.Invoke();
    });
}

void UIVideoOffer::Close() {
    isRunning = false;
    onClosed.Invoke();
}

}  // namespace game
