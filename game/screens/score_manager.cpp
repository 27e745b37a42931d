/*
 * Keeps the running score in a static and the best one in Prefs. IncreaseScore passes the new
 * total to the fight page's label; SetBestScore writes only a strictly higher score and leaves the
 * celebrating to its callback.
 */
#include "game/screens/score_manager.h"

#include "engine/prefs/prefs.h"
#include "game/foundation/constant.h"
#include "game/foundation/pv.h"
#include "game/screens/sound_manager.h"
#include "game/screens/ui_game_play.h"
#include "game/screens/ui_game_play_score.h"

namespace game {

void ScoreManager::OnCreate() {
    if (!Instance) Instance = this;
}

void ScoreManager::IncreaseScore(int /*s*/) {
    if (!UIGamePlay::Instance) return;
    score += 10;
    UIGamePlayScore::UpdateCurrentScore(score);
}

int ScoreManager::GetBestScore() {
    return engine::Prefs::GetInt(CONSTANT::BEST_SCORE_KEY, 0);
}

void ScoreManager::SetBestScore(const std::function<void(bool)>& isToCelebrate) {
    // A tie stores nothing: with 20 stored, a score of 20 returns here and 30 goes on to replace
    // it.
    if (score <= GetBestScore()) return;
    engine::Prefs::SetInt(CONSTANT::BEST_SCORE_KEY, static_cast<int>(score));
    if (score > 5 && isToCelebrate) isToCelebrate(true);
}

engine::Routine ScoreManager::CelebrateBestScore() {
    isCelebrated = true;
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->celebrate);
    co_await PV::wait_4s;
}

engine::Routine ScoreManager::HideCelebration() {
    co_await engine::NextFrame();
}

}  // namespace game
