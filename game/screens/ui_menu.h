#pragma once
// The menu page, placed in the scene: it is the assembly screen. Before its first frame it sets the level
// up (time, physics step, shadows, the assembly robot, the opponents, the level number and progression
// strip, the analytics level start); while the robot is assembled it shows the summed stats of the chosen
// parts. It also carries the settings panel toggle, the play button, the shop button and the home section's
// triggers.
#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/render_state/sprite.h"
#include "game/combat/part.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIMenu : public engine::Behaviour {
    ENGINE_COMPONENT(UIMenu)
public:
    UIMenu();

    // The live menu page; the first one created wins while it lives.
    static inline engine::Ref<UIMenu> Instance;
    // Menu set-ups since the process started; survives scene loads.
    static inline int levelStartCount = 0;

    engine::Ref<engine::GameObject> settingsMoreButton;   // settings panel, toggled by the settings button
    engine::Ref<engine::Animator> anim;                   // the page's own animator, taken at the set-up
    engine::SpritePtr emptyLevelSprite, fillLevelSprite;  // nothing reads them
    engine::Ref<engine::Text> currentLevel;               // "LEVEL n"
    engine::Ref<engine::GameObject> logo;                 // nothing reads it
    engine::Ref<engine::Image> bubblePop;                 // nothing reads it
    engine::Ref<engine::GameObject> bubblePopObj;         // hidden at the set-up
    engine::Ref<engine::Button> playButton;               // shown by the assembly once the robot is complete
    engine::Ref<engine::GameObject> levelProgressionPanle;    // the progression strip; hidden on the tutorial
    engine::Ref<engine::Image> currentArenaType;              // arena image of this level
    engine::Ref<engine::Image> nextArenaType;                 // arena image of the level four ahead
    std::vector<engine::Ref<engine::Image>> levelMarkerList;  // markers of a group of four levels
    engine::Color completeColor{0.3f, 0.85f, 0.45f, 1};       // passed levels
    engine::Color currentColor{1.f, 0.75f, 0.2f, 1};          // the current level
    engine::Ref<engine::Text> health, speed, damage;          // the three stat counters
    int healthValue = 0, speedValue = 0, damageValue = 0;
    engine::Ref<engine::GameObject> swapTutorial;  // drag hint of the tutorial level
    engine::Ref<engine::Button> m_ShopButton;      // opens the parts shop
    std::function<void(bool)> isFinished;          // called by OnExit; nothing stores one

    // Adds each pair's value to its counter (health, damage, speed; none is skipped) and shows the total.
    void UpdateStat(Part::PartStatsType type, int value, Part::PartStatsType secondType, int secondValue);
    // Shows or hides the play button.
    void TogglePlayButton(bool isEnable);
    // Colours the markers of the level's group of four and shows this and the next arena's images.
    void UpdateLevelProgression();
    // Toggles the settings panel.
    void OpenSettingsButton();
    void CloseSettingsButton();
    // The home section's animator triggers "Home" and "HideHomeSection".
    void ShowHome();
    void HideHome();
    // Reloads the scene behind the fade.
    void Back();
    // Sets GlobalData::isInGamePlay and calls isFinished with true when one is set.
    void OnExit();

protected:
    void OnCreate() override;
    // The level set-up, before the page's first frame.
    void OnStart() override;

private:
    // Page protocol: the page is about to be replaced; answered at once.
    void OnUIDisabling(const engine::MessageArg& answer);
    // Adds value to one counter and writes its total.
    void AddStat(Part::PartStatsType type, int value);
    // The analytics level start of the level just set up.
    void ReportLevelStart() const;
};

}  // namespace game
