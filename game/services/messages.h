/*
 * Holds the interface's fixed texts as compile-time string views over literals, so they stay valid
 * for the whole run and need no object; a std::string has to be built from one explicitly.
 */
#pragma once
// The fixed texts of the user interface.
#include <string_view>

namespace game {

struct Messages {
    static constexpr std::string_view are_you_sure_you_want_to_exit = "ARE YOU SURE YOU WANT TO EXIT??";
    static constexpr std::string_view yes = "YES";
    static constexpr std::string_view no = "NO";
    static constexpr std::string_view ok = "OK";
    static constexpr std::string_view accept = "ACCEPT";
    static constexpr std::string_view resume_game = "RESUME GAME??";
    static constexpr std::string_view resume = "RESUME";
    static constexpr std::string_view share = "SHARE";
    static constexpr std::string_view share_anyway = "SHARE ANYWAY";
    // Spells out the same tag as game_hash_tag instead of using it, so a change of tag has to be
    // made in both.
    static constexpr std::string_view share_message = "Hey!! Download this awesome game now!! #VorlantaGame";
    static constexpr std::string_view game_hash_tag = "#VorlantaGame";
    static constexpr std::string_view need_write_permission =
        "TO SHARE SCREENSHOT WE NEED READ AND WRITE PERMISSION!";
    static constexpr std::string_view there_was_a_problem_connecting_to_network =
        "THERE WAS A PROBLEM CONNECTING TO NETWORK!";
};

}  // namespace game
