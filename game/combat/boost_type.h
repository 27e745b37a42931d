#pragma once
// The kinds of timed boost a pickup grants.

namespace game {

enum class BoostType { shield = 0, speed = 1, gun = 2, none = 3 };

}  // namespace game
