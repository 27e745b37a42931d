#pragma once
// The fight page. Before its first frame it turns the assembled robot into the player's robot in the arena,
// hands the page's stick to the input controller and opens the fight. It owns the fight HUD (boost panel,
// rank, tutorial hints, boss-duel panel), which the game-control and combat code drive through Instance.
#include <functional>

#include "engine/core/core.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class GameJoystick;

class UIGamePlay : public engine::Behaviour {
    ENGINE_COMPONENT(UIGamePlay)
public:
    UIGamePlay();

    // The live fight page; set when a page is enabled while none is live.
    static inline engine::Ref<UIGamePlay> Instance;

    engine::Ref<engine::Animator> anim;                                  // nothing reads it
    engine::Ref<engine::Text> currentLevel, score, progress, nextLevel;  // nothing reads them
    engine::Ref<engine::Image> progressImage;                            // nothing reads it
    engine::Ref<GameJoystick> joystick;                                  // handed to the input controller
    engine::Ref<engine::GameObject> bossFightPanel;                      // shown by the boss-fight intro
    engine::Ref<engine::Image> playerHealthFill, opponentHealthFill;     // the duel's health bars
    engine::Ref<engine::Image> playerImage, opponentPlayerImage;         // big robot's and boss's pictures
    engine::Ref<engine::GameObject> loopTutorial;                        // steering hint (tutorial only)
    engine::Ref<engine::GameObject> tapTapTutorial;                      // tap hint of the duel
    engine::Ref<engine::GameObject> boostPanel;                          // boost meter panel
    engine::Ref<engine::Image> boostFillupImage;                         // boost meter fill
    engine::Ref<engine::GameObject> boostButton;                         // shown when a boost is ready
    engine::Ref<engine::GameObject> rankPlacePanel;                      // the player's rank
    engine::Ref<engine::Text> playerRankText;                            // robots alive
    engine::Ref<engine::ParticleSystem> rankParticle;                    // played on every rank change
    std::function<void(bool)> isFinished;                                // called by OnExit; never stored

    // Makes the assembly robot the player's robot at the arena's centre; called at the page's start.
    void MovePlayerInArena();
    // Hides the steering hint.
    void DisableTutorial();
    // Plays the button sound and nothing else.
    void GoToGameOver();
    // Calls isFinished with true when one is set.
    void OnExit();

protected:
    void OnEnable() override;
    // The fight start, before the page's first frame.
    void OnStart() override;

private:
    // Page protocol: the page is about to be replaced; answered at once.
    void OnUIDisabling(const engine::MessageArg& answer);
};

}  // namespace game
