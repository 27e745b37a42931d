/*
 * Turns a score into label text through fmt's default format: 12.5 gives "12.5".
 */
#include "game/screens/score_text.h"

#include <fmt/format.h>

namespace game {

std::string ScoreText(double score) {
    return fmt::format("{}", score);
}

}  // namespace game
