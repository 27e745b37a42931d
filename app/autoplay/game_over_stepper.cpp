#include "app/autoplay/game_over_stepper.h"

#include <optional>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/screens/pop_up.h"
#include "game/screens/ui_game_over.h"
#include "game/services/ad_service.h"
#include "game/services/incentive_pop_up.h"

namespace app::autoplay {
namespace {

constexpr int kSettleFrames = 10;  // a tap's pop-up or dialog zooms in meanwhile

// The centre of a shown, interactable button on the screen, as a player would aim at it.
std::optional<engine::Vector2> ButtonPoint(const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    const auto* button = object->GetComponent<engine::Button>();
    if (button && !button->interactable()) return std::nullopt;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(object->transform());
    engine::Rect r;
    if (!rect || !engine::RectTransformUtility::ScreenRect(rect, r) || r.width <= 0 || r.height <= 0)
        return std::nullopt;
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(engine::Screen::width) ||
        centre.y >= static_cast<float>(engine::Screen::height))
        return std::nullopt;
    return centre;
}

template <typename T>
std::optional<engine::Vector2> ButtonPoint(const engine::Ref<T>& component) {
    return component ? ButtonPoint(component->gameObject()) : std::nullopt;
}

// The open dialog's or reward pop-up's button to answer it with.
std::optional<engine::Vector2> OpenDialogAnswer() {
    if (game::PopUp::Instance && game::PopUp::Instance->isOpen)
        return ButtonPoint(game::PopUp::Instance->submit.get());
    const auto& reward = game::IncentivePopUp::Instance;
    if (reward && reward->isOpen && reward->buttonTextValue && reward->buttonTextValue->transform()->parent())
        return ButtonPoint(reward->buttonTextValue->transform()->parent()->gameObject());
    return std::nullopt;
}

}  // namespace

void GameOverStepper::Reset() {
    if (input_.isDown()) input_.Release();
    bonusTaken_ = false;
    settleFrames_ = 0;
}

void GameOverStepper::Tap(engine::Vector2 screen) {
    input_.MoveTo(screen);
    input_.Press(screen);
    settleFrames_ = kSettleFrames;
}

bool GameOverStepper::Step() {
    if (input_.isDown()) {
        input_.Release();
        return true;
    }
    if (settleFrames_ > 0) {
        --settleFrames_;
        return true;
    }
    if (const auto answer = OpenDialogAnswer()) {
        Tap(*answer);
        return true;
    }
    const game::UIGameOver* page = game::UIGameOver::Instance.get();
    if (!page) return false;
    const bool videoOffered = game::AdService::Instance && game::AdService::Instance->IsVideoAvailable();
    if (takeBonus_ && !bonusTaken_ && videoOffered) {
        if (const auto bonus = ButtonPoint(page->CoinCollectPanel_WatchAd)) {
            bonusTaken_ = true;
            Tap(*bonus);
            return true;
        }
    }
    if (const auto next = ButtonPoint(page->CoinCollectPanel_ContinueButton)) {
        Tap(*next);
        return true;
    }
    return false;
}

}  // namespace app::autoplay
