#pragma once
// The scene's one modal dialog: a dimmed backdrop and a box with a message and up to two buttons (submit
// and cancel). The box zooms in, and zooms out again when a button is pressed; the pressed button's
// callback then runs with true, once. A second box on the same canvas, the revive box, opens at once
// without animation. The component sits on an object that stays active; the canvas is switched on and off.
#include <functional>
#include <string>

#include "engine/core/core.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace game {

class PopUp : public engine::Behaviour {
    ENGINE_COMPONENT(PopUp)
public:
    using Callback = std::function<void(bool)>;

    // The scene's dialog; the first one created wins while it lives.
    static inline engine::Ref<PopUp> Instance;

    engine::Ref<engine::Canvas> canvas;                          // its object is on while the dialog is shown
    engine::Ref<engine::Image> panel;                            // the backdrop; alpha 0.7 when open
    engine::Ref<engine::GameObject> popUpBox;                    // the message box
    engine::Ref<engine::GameObject> revivePopUp;                 // the revive box (nothing opens it)
    engine::Ref<engine::Image> reviveSliceImage;                 // no code reads it
    engine::Ref<engine::GameObject> submit, cancel;              // the two buttons
    engine::Ref<engine::Text> submitTextValue, cancelTextValue;  // their captions
    engine::Ref<engine::Text> details;                           // the message
    bool isOpen = false;                        // from the box's first settling step until it has closed
    bool cancelAnimation = false;               // open at once, and call the submit callback before closing
    Callback isSubmitClicked, isCancelClicked;  // the current dialog's callbacks, dropped once handed on

    // Shows the message box with the given details and captions; an empty caption hides its button.
    // `title` is not shown. Replaces a dialog already shown (its callbacks are lost).
    void Open(const std::string& title, const std::string& details, const std::string& submitTextValue,
              const std::string& cancelTextValue, bool cancelAnimation, Callback isSubmitClicked,
              Callback isCancelClicked);
    // The buttons: the button sound, then closing with the button's callback. Ignored while closing.
    void Submit();
    void Cancel();
    // Closes whichever box is open, then calls isClicked (when given) with true. A close asked while one
    // runs is ignored.
    void Close(Callback isClicked = {});
    bool IsOpen() const { return isOpen; }
    // Shows the revive box at once, keeping the two callbacks.
    void OpenRevivePopUp(Callback isSubmitClicked, Callback isCancelClicked);
    // Shows the message box at once, fully open.
    void OpenWithoutAnimation();
    // Fades the backdrop to alpha over 0.2 s (from 0 when alpha is exactly 1).
    void FadePanel(float alpha);

    // The zoomed opening and closing.
    engine::Routine StartToOpen();
    engine::Routine StartToClose(Callback isClicked);

protected:
    void OnCreate() override;

private:
    void SetCanvasActive(bool active);
    void PlaySound(bool popUpSound);

    bool isClosing_ = false;  // a zoomed close runs: the buttons and further closes are ignored
};

}  // namespace game
