#pragma once
// A timed offer to watch a video: an 8 s countdown ring, a skip button once less than 0.6 of it remains,
// and scene-bound events for the video's start and end and for the offer's close. With no video ready a
// press says so and the countdown starts again, so the offer never hangs without its skip button.
#include "engine/core/core.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Image;
}

namespace game {

class UIVideoOffer : public engine::Behaviour {
    ENGINE_COMPONENT(UIVideoOffer)
public:
    static constexpr const char* kNoVideoText = "NO VIDEO IS READY. TRY AGAIN IN A MOMENT.";

    float deltaTime = 1;                         // remaining fraction of the countdown
    engine::Ref<engine::Image> fillImage;        // the countdown ring
    engine::Ref<engine::GameObject> skipButton;  // shown once less than 0.6 remains
    engine::UIEvent<> onVideoStarted, onVideoFinished, onVideoNotFinished, onClosed;
    bool isRunning = true;  // the countdown runs

    // The watch button: with a video ready, stops the countdown and shows it; otherwise the dialog says
    // none is ready and the countdown starts over.
    void Click();
    // The close or skip button: stops the countdown and raises onClosed.
    void Close();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Restart();
};

}  // namespace game
