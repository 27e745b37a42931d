/*
 * Plays the game-over page one frame at a time: each Step either waits or queues one release or
 * tap. The order of its checks is the order of priority: a tap still in progress, a pointer left
 * down, an open dialog, a reward pop-up in motion, then the page's gift, bonus and continue
 * buttons. Two flags keep the gift and the bonus to one press each until Reset clears them.
 */
#include "app/autoplay/game_over_stepper.h"

#include <optional>

#include "app/autoplay/scene_reader.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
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

// A null reference gives no point; the test must come first because gameObject() is called through
// the reference.
template <typename T>
std::optional<engine::Vector2> ButtonPoint(const engine::Ref<T>& component) {
    return component ? SceneReader::ButtonPoint(component->gameObject()) : std::nullopt;
}

// The open dialog's or reward pop-up's button to answer it with.
std::optional<engine::Vector2> OpenDialogAnswer() {
    if (game::PopUp::Instance && game::PopUp::Instance->isOpen)
        return SceneReader::ButtonPoint(game::PopUp::Instance->submit.get());
    // The pop-up is reached through its label: the label's parent object is taken as the button to
    // press.
    const auto& reward = game::IncentivePopUp::Instance;
    if (reward && reward->isOpen && reward->buttonTextValue && reward->buttonTextValue->transform()->parent())
        return SceneReader::ButtonPoint(reward->buttonTextValue->transform()->parent()->gameObject());
    return std::nullopt;
}

}  // namespace

// The takeBonus_ and takeFreeGift_ choices outlive a reset; only the record of what was pressed is
// cleared.
void GameOverStepper::Reset() {
    tapper_.Reset();
    if (input_.isDown()) input_.Release();
    bonusTaken_ = false;
    freeGiftTaken_ = false;
}

bool GameOverStepper::Step() {
    if (tapper_.Busy()) return true;
    if (input_.isDown()) {  // a press left by the fight
        input_.Release();
        return true;
    }
    // Answered before the page is looked up, so a dialog is dealt with even when no game-over page
    // exists.
    if (const auto answer = OpenDialogAnswer()) {
        tapper_.Tap(*answer, kSettleFrames);
        return true;
    }
    // A reward pop-up zooming in or out covers the page and would take the next tap: wait for it.
    const auto& reward = game::IncentivePopUp::Instance;
    if (reward && !reward->isOpen && reward->canvas && reward->canvas->gameObject()->activeInHierarchy())
        return true;
    const game::UIGameOver* page = game::UIGameOver::Instance.get();
    if (!page) return false;
    if (takeFreeGift_ && !freeGiftTaken_) {
        if (const auto gift = SceneReader::ButtonPoint(page->freeGift.get())) {
            // Set before the tap is queued, so later steps move on to the bonus or continue even
            // if the box still shows.
            freeGiftTaken_ = true;
            tapper_.Tap(*gift, kSettleFrames);
            return true;
        }
    }
    const bool videoOffered = game::AdService::Instance && game::AdService::Instance->IsVideoAvailable();
    // With no video available the bonus is passed over rather than waited for, and continue is
    // tried in the same step.
    if (takeBonus_ && !bonusTaken_ && videoOffered) {
        if (const auto bonus = ButtonPoint(page->CoinCollectPanel_WatchAd)) {
            bonusTaken_ = true;
            tapper_.Tap(*bonus, kSettleFrames);
            return true;
        }
    }
    if (const auto next = ButtonPoint(page->CoinCollectPanel_ContinueButton)) {
        tapper_.Tap(*next, kSettleFrames);
        return true;
    }
    return false;
}

}  // namespace app::autoplay
