#pragma once
// The process-wide score and the stored best score, with the best-score celebration. Nothing in the
// fight raises the score, so it stays 0 unless IncreaseScore is called.
#include <functional>

#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class ScoreManager : public engine::Behaviour {
    ENGINE_COMPONENT(ScoreManager)
public:
    // The scene's score holder; the first one created wins while it lives.
    static inline engine::Ref<ScoreManager> Instance;
    static inline double score = 0;  // kept across scene reloads
    static inline bool isCelebrated = false;

    engine::Ref<engine::GameObject> rubyParent;  // the coin counter the gift panel hides while open
    // Held with the score; nothing in the game uses them.
    engine::Ref<engine::GameObject> celebration;
    engine::Ref<engine::GameObject> circle;
    engine::Ref<engine::Text> UIGamePlayRuby;
    static inline int currentRuby = 0;
    static inline bool isShownInGameCelebration = false;

    // Adds 10 (whatever s is) and shows it on the fight page's score label; nothing without the fight page.
    static void IncreaseScore(int s);
    static void ResetScore() { score = 0; }
    // The stored best score, 0 when none is stored.
    static int GetBestScore();
    // Stores the score when it beats the best; above 5 it then calls isToCelebrate with true (when given).
    static void SetBestScore(const std::function<void(bool)>& isToCelebrate);
    // Marks the celebration, plays its sound and lasts 4 scaled seconds.
    engine::Routine CelebrateBestScore();
    // Lasts one frame.
    engine::Routine HideCelebration();
    // The celebration's display hooks: this game shows no celebration, so they do nothing.
    void StopCelebration() {}
    void ShowBestScoreCelebration() {}
    void HideBestScoreCelebration() {}
    void SetScoreToGameOverUI() {}

protected:
    void OnCreate() override;
};

}  // namespace game
