#pragma once
// The actions of the game's buttons, bound to them in the page templates. Each is short: a sound, a
// report, a page or service call, or a small coin reward. The rewarded-video actions act in the video
// service's callback, which runs only when a video is ready.
#include <functional>
#include <string_view>

#include "engine/core/core.h"

namespace game {

class UIButton : public engine::Behaviour {
    ENGINE_COMPONENT(UIButton)
public:
    // Coins of a watched video, the coin gift and the free gift, and the reward pop-up that names them.
    static constexpr int kRewardCoins = 50;
    static constexpr std::string_view kRewardText = "50 COINS!";

    UIButton();

    // The fight, unless one runs, the level has ended or the purchase page is up.
    void Play();
    // Reloads the scene behind the fade.
    void Home();
    // The registered game-over page's next step: the scene reloads with the fade (the next level after a
    // win, the same one after a loss).
    void NextLevel();
    void Replay();
    // The Back key's action.
    void Back();
    // Resumes the game.
    void Revive();
    // A video, then the revive once it is granted.
    void Skip();
    // The boost spin.
    void DoBoost();
    // The purchase page replaces the current page behind the loading image.
    void Purchase();
    // The coin pop-up.
    void PurchasePopUp();
    // A video for 50 coins and the reward pop-up. On the game-over page its offer box goes.
    void WatchAd();
    // 50 coins and the reward pop-up.
    void GiveCoin();
    // The free gift: 50 coins, the reward pop-up and the stamps that make it due again in 6 hours; the
    // game-over page's gift box goes. Nothing while the gift is not due (its box shows only while it is).
    void FreeGift();
    // Flips the sound switch; the button sound and the icon follow.
    void ToggleSound();
    // Toggles the menu's settings panel, then the button sound.
    void Settings();
    void CloseSettingsButton();
    void ShowHome();
    // Opens the social page address of the settings in the system browser.
    void Like();
    void Share();
    void Rate();
    // Reports the unlock; the argument is not used.
    void UnlockItem(int isBall);
    // The same for a button binding, which passes no argument.
    void UnlockItem();
    // The button sound only: these buttons' panels are opened by their own bindings.
    void Achievements();
    void Leaderboard();
    void More();
    void Rank();
    void OpenFreeGiftPanel();
    void OpenCharacterGiftPanel();
    void PlayButtonSound();
    // Switch the given object off.
    void DeactiveButton(engine::GameObject* g);
    void DisableButton(engine::GameObject* b);

private:
    // Made once and reused; they hold nothing of this component, so a copied page keeps working ones.
    std::function<void(bool)> reviveOnVideo_;
    std::function<void(bool)> coinsOnVideo_;
    std::function<void(bool)> afterSoundToggle_;
    std::function<void(bool)> doNothing_;
};

}  // namespace game
