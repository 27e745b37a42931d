#pragma once
// The score as the labels show it: the shortest decimal text that reads back as the same number.
#include <string>

namespace game {

std::string ScoreText(double score);

}  // namespace game
