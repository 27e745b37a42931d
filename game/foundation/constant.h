#pragma once
// Fixed keys and layer numbers. (The social page address is a setting, not a constant.)
#include <string_view>

namespace game {

struct CONSTANT {
    static constexpr std::string_view BEST_SCORE_KEY = "best_score_key";  // best score (score service)
    static constexpr std::string_view LAST_SCORE_KEY = "last_score_key";
    // Meant for the chosen character and stick templates; nothing reads them.
    static constexpr std::string_view CHARACTER_TEMPLATE_KEY = "character_template_key";
    static constexpr std::string_view STICK_TEMPLATE_KEY = "stick_template_key";

    static constexpr int PLAYER_LAYER = 8;
    static constexpr int PLATFORM_LAYER = 9;
    static constexpr int RUBY_LAYER = 10;
    static constexpr int OBSTACLE_LAYER = 11;
    static constexpr int EXCLUDE_DAY_NIGHT_LAYER = 12;
    static constexpr int SPEED_LAYER = 13;
};

struct LAYERS {
    static constexpr int PLAYER_LAYER = 8;
    static constexpr int PLATFORM_LAYER = 9;
    static constexpr int RUBY_LAYER = 10;
};

}  // namespace game
