/*
 * Polls the label each frame but moves the icon only when the character count changes: 3
 * characters at textSize 10 give x = -40.
 */
#include "game/screens/ui_score.h"

namespace game {

void UIScore::OnUpdate() {
    if (!icon || !text) return;
    const int count = text->characterCount();
    if (count == length) return;
    length = count;
    x = -(count + 1) * textSize;
    icon->SetLocalPosition({x - xOffset, icon->localPosition().y, 0});
}

}  // namespace game
