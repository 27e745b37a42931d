#pragma once
// The reward pop-up ("50 COINS!" and the like, with one button) and its coin variant, the panel that opens
// when coins are short. Both boxes share one canvas, hidden until opened; opening and closing are short
// zooms. The reward pop-up's callback runs with true once, after the close its button started. The
// component sits on an object that stays active; the canvas is switched on and off.
#include <functional>
#include <string>

#include "engine/core/core.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace game {

class IncentivePopUp : public engine::Behaviour {
    ENGINE_COMPONENT(IncentivePopUp)
public:
    using Callback = std::function<void(bool)>;

    // The scene's reward pop-up; the first one created wins while it lives.
    static inline engine::Ref<IncentivePopUp> Instance;

    engine::Ref<engine::Canvas> canvas;               // its object is on only while the pop-up is shown
    engine::Ref<engine::Image> panel;                 // the backdrop, faded between 0 and 0.7
    engine::Ref<engine::GameObject> popUpBox;         // the reward box
    engine::Ref<engine::GameObject> coinPopUpBox;     // the coin variant's box
    engine::Ref<engine::Text> buttonTextValue;        // the reward box's button caption
    engine::Ref<engine::GameObject> characterHolder;  // shown instead of the details when asked
    engine::Ref<engine::GameObject> watchAd;          // no code touches it
    engine::Ref<engine::Text> details;                // the details text
    engine::Ref<engine::GameObject> showedCharacter;  // destroyed at the end of every close when present
    engine::Ref<engine::Image> characterImage;        // hidden at every open
    bool isOpen = false;                              // from the last step of an open to the end of a close
    bool cancelAnimation = false;                     // the button calls back before the pop-up closes
    Callback isSubmitClicked;  // the callback of the last Open, until it has been handed to a close

    // Opens the reward box with details and (when not empty) a new button caption; callback runs with true
    // after the pop-up's button closes it.
    void Open(const std::string& details, const std::string& buttonTextValue, bool isToActiveCharacterHolder,
              Callback isButtonClicked);
    // Opens the coin variant; no sound, no text, the kept callback stays.
    void OpenCoinPopUp();
    // The reward box's button. Ignored while a close runs.
    void ButtonAction();
    // A close button of the given box: closes with the kept callback. Ignored while a close runs.
    void Cancel(bool isCoinPopUp);
    // The close routine of the given box: isClicked (may be empty) runs with true at its end. The kept
    // callback is dropped: the pop-up it belonged to is closing.
    engine::Routine StartToClose(Callback isClicked, bool isCoinPopUp);
    // Starts the reward box's close routine with isClicked.
    void Close(Callback isClicked);
    bool IsOpen() const { return isOpen; }
    // Shows the holder and hides the details text.
    void ActiveCharacterHolder();
    // Shows the reward box at once, fully open.
    void OpenWithoutAnimation();
    // Fades the backdrop to alpha over 0.2 s (from 0 when alpha is exactly 1).
    void FadePanel(float alpha);

    // The open routine of the given box.
    engine::Routine StartToOpen(bool isCoinPopUp);

protected:
    void OnCreate() override;
    // Development runs only: the key C opens the coin variant.
    void OnUpdate() override;

private:
    void SetCanvasActive(bool active);
    void UseMainCamera();
    engine::Ref<engine::GameObject> BoxInUse(bool isCoinPopUp) const;

    int closing_ = 0;  // close routines running: the buttons are ignored meanwhile
};

}  // namespace game
