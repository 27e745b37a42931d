/*
 * Writes the game-over scores through static calls that reach the registered component; with none
 * registered they write nothing and return null. An unassigned label is skipped, so a call can
 * fill the second label and still return null for the first.
 */
#include "game/screens/ui_game_over_score.h"

#include <string>

#include "game/screens/score_text.h"

namespace game {
namespace {

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void UIGameOverScore::OnCreate() {
    if (!Instance) Instance = this;
}

engine::Text* UIGameOverScore::UpdateCurrentScore(double score) {
    if (!Instance) return nullptr;
    const std::string text = ScoreText(score);
    Write(Instance->currentScoreText, text);
    Write(Instance->currentScoreText2, text);
    return Instance->currentScoreText.get();
}

engine::Text* UIGameOverScore::UpdateBestScore(int score) {
    if (!Instance) return nullptr;
    const std::string text = "BEST " + std::to_string(score);
    Write(Instance->bestScoreText, text);
    Write(Instance->bestScoreText2, text);
    return Instance->bestScoreText.get();
}

}  // namespace game
