#include "game/screens/ui_page.h"

namespace game {

void UIPage::OnStart() {
    SendMessage("OnUIEnable");
}

void UIPage::Hide(std::function<void(bool)> isFinished) {
    if (SendMessage("OnUIDisabling", engine::MessageArg(isFinished))) return;
    // Nobody on the page can answer: waiting would keep the loading image up for ever.
    engine::Debug::LogWarningf("UIPage: nothing on '{}' handles \"OnUIDisabling\"; hidden without an answer",
                               gameObject()->name);
    if (isFinished) isFinished(true);
}

}  // namespace game
