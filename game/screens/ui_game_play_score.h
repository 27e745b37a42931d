#pragma once
// The fight page's score labels.
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class UIGamePlayScore : public engine::Component {
    ENGINE_COMPONENT(UIGamePlayScore)
public:
    // The first one created wins while it lives.
    static inline engine::Ref<UIGamePlayScore> Instance;

    engine::Ref<engine::Text> currentScoreText;
    engine::Ref<engine::Text> bestScoreText;

    // Shows the score on the current-score label and returns it; null (nothing shown) without the page.
    static engine::Text* UpdateCurrentScore(double score);
    // Shows the integer on the best-score label and returns it; null without the page.
    static engine::Text* UpdateBestScore(int score);

protected:
    void OnCreate() override;
};

}  // namespace game
