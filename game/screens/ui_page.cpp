#include "game/screens/ui_page.h"

namespace game {

void UIPage::OnStart() {
    SendMessage("OnUIEnable");
}

void UIPage::Hide(std::function<void(bool)> isFinished) {
    SendMessage("OnUIDisabling", engine::MessageArg(std::move(isFinished)));
}

}  // namespace game
