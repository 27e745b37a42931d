/*
 * Writes the fight scores through static calls to the registered component. A missing component or
 * label makes the call return null; the best score is the bare number, so 12 reads "12".
 */
#include "game/screens/ui_game_play_score.h"

#include <string>

#include "game/screens/score_text.h"

namespace game {

void UIGamePlayScore::OnCreate() {
    if (!Instance) Instance = this;
}

engine::Text* UIGamePlayScore::UpdateCurrentScore(double score) {
    if (!Instance || !Instance->currentScoreText) return nullptr;
    Instance->currentScoreText->text = ScoreText(score);
    return Instance->currentScoreText.get();
}

engine::Text* UIGamePlayScore::UpdateBestScore(int score) {
    if (!Instance || !Instance->bestScoreText) return nullptr;
    Instance->bestScoreText->text = std::to_string(score);
    return Instance->bestScoreText.get();
}

}  // namespace game
