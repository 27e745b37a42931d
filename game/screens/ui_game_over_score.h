#pragma once
// The game-over page's score labels: each value shows in two labels.
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class UIGameOverScore : public engine::Component {
    ENGINE_COMPONENT(UIGameOverScore)
public:
    // The first one created wins while it lives.
    static inline engine::Ref<UIGameOverScore> Instance;

    engine::Ref<engine::Text> currentScoreText, currentScoreText2;
    engine::Ref<engine::Text> bestScoreText, bestScoreText2;

    // Shows the score on both current-score labels; returns the first, null without the page.
    static engine::Text* UpdateCurrentScore(double score);
    // Shows "BEST " and the integer on both best-score labels; returns the first, null without the page.
    static engine::Text* UpdateBestScore(int score);

protected:
    void OnCreate() override;
};

}  // namespace game
