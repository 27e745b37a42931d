#pragma once
// The game-over page. Before its first frame it pays the level's coins on a win (5 per carried part, 200
// more on a boss level), shows them in the coin-collect panel with a 3 s countdown before continue, offers
// three times the amount again for a rewarded video (once per page), and on a normal level fills the
// gift-box bar by half, handing out a new part whenever it is full. A loss shows the failure and continue
// at once. Every way out reloads the scene.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/core.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class UIGameOver : public engine::Behaviour {
    ENGINE_COMPONENT(UIGameOver)
public:
    UIGameOver();

    // The live game-over page; the first one created wins while it lives.
    static inline engine::Ref<UIGameOver> Instance;

    static constexpr int kCoinsPerPart = 5;
    static constexpr int kBossLevelCoins = 200;
    static constexpr int kBonusFactor = 3;              // the video pays this many times the level's coins
    static constexpr float kCountdownSeconds = 3;       // before continue is shown on a win
    static constexpr float kGiftStep = 0.5f;            // gift-box progress per qualifying win
    static constexpr float kGiftFillSeconds = 0.6f;     // the bar's fill tween
    static constexpr float kBoxOpenWait = 0.1f;         // before the box opens
    static constexpr float kBoxParticleSeconds = 1.5f;  // the opening burst before the reveal
    static constexpr float kRevealSeconds = 0.7f;       // the part's zoom from kRevealStartScale
    static constexpr float kRevealStartScale = 0.3f;
    static constexpr float kRevealOvershoot = 3;
    // Preferences key of the gift-box progress (0 to 1); this page is its only reader and writer.
    static constexpr std::string_view SUITE_UNLOCK_PERCENT_KEY = "SUITE_UNLOCK";

    float WaitSeconds = 0.5f;  // no code reads it
    // Offer boxes; their buttons hide them. The free gift's shows only while the gift is due.
    engine::Ref<engine::GameObject> watchAd, freeGift, unlockItem, fbLike;
    // No code reads these.
    engine::Ref<engine::GameObject> highScoreLabel, reviveButton, coinVideoButtonl, nextButton;
    engine::Ref<engine::GameObject> retryButton;                    // shown on a loss
    engine::Ref<engine::Text> score, level;                         // no code reads them
    engine::Ref<engine::GameObject> win, failed;                    // the banners
    engine::Ref<engine::GameObject> chaseBoxPanel;                  // the gift-box bar
    engine::Ref<engine::Image> chaseBoxFillupImage;                 // its fill, 0 to 1
    engine::Ref<engine::Image> skinBox;                             // the closed box
    engine::Ref<engine::Image> giftSkin;                            // the part in the box
    engine::Ref<engine::ParticleSystem> skinBoxOpenParticleSystem;  // played as the box opens
    engine::Ref<engine::GameObject> confettiParticle;               // shown on a win
    engine::Ref<engine::GameObject> glow;                           // behind the revealed part
    engine::Ref<engine::GameObject> CoinCollectPanel;
    engine::Ref<engine::Image> CoinCollectPanel_LoadingImg;  // the countdown ring
    engine::Ref<engine::Button> CoinCollectPanel_WatchAd;  // the 3x-bonus video; under the coin text's parent
    engine::Ref<engine::Button> CoinCollectPanel_ContinueButton;
    engine::Ref<engine::Text> CoinCollectPanel_CoinText;  // "+" and the level's coins

    // Pays a win, shows the banners and opens the coin-collect panel (and on a normal level the gift box).
    void ShowGameOverMenu();
    // The win banner and the confetti.
    void OnLevelSuccess();
    // The loss banner and the retry button.
    void OnLevelFailed();
    // Shows the coin-collect panel; continue (when given) runs on the continue button. A loss shows continue
    // at once without the coins; a win shows it when the countdown ends.
    void OpenCoinCollectPanel(bool isLost, std::function<void()> OnContinueCallBack);
    // Fills the gift-box bar by half toward the next part, handing that part out when it is full. Nothing
    // when every gift part is owned.
    void OpenGiftBox();
    // The box opens after watiTime scaled seconds and the part inside zooms in.
    engine::Routine StartBoxOpenSequence(float watiTime);
    // Reloads the scene behind the fade.
    void GoToNextLevel();
    // The 3x-bonus video; paid when the video service grants the reward, at most once per page.
    void Get3xBonusAddButtonClick();

    // True once this page paid the 3x bonus.
    bool BonusGranted() const { return bonusGranted_; }

protected:
    void OnCreate() override;
    // The page's start, before its first frame.
    void OnStart() override;

private:
    // Page protocol: answered at once.
    void OnUIDisabling(const engine::MessageArg& answer);
    // The free-gift box is shown while the first or the daily gift is due, hidden otherwise.
    void ShowFreeGiftWhenDue();
    // The video service granted the bonus.
    void OnBonusVideoRewarded();
    // The stored gift-box progress in [0, 1]; a value the game never writes is logged and read as sane.
    static float StoredGiftProgress();

    bool bonusGranted_ = false;  // the 3x bonus was paid on this page
};

}  // namespace game
