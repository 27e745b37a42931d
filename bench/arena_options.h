#pragma once
// Command line of arena-bench: `arena-bench [N [T]] [--stats]`.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace arena {

constexpr int kDefaultRobots = 10;
constexpr int kDefaultGameSeconds = 60;
constexpr int kMaxRobots = 10000;
constexpr int kMaxGameSeconds = 86400;

struct ArenaOptions {
    int robots = kDefaultRobots;
    int gameSeconds = kDefaultGameSeconds;
    bool stats = false;  // print the second line with the scenario's counters
    bool help = false;
};

struct ParsedOptions {
    std::optional<ArenaOptions> options;  // empty when the command line is bad
    std::string error;                    // what was wrong, for the user
};

inline const char* ArenaUsage() {
    return "usage: arena-bench [N [T]] [--stats]\n"
           "  N        robots, 1..10000 (default 10)\n"
           "  T        game seconds to simulate, 1..86400 (default 60)\n"
           "  --stats  also print shots, kills, queries and projectile removals";
}

// Reads a whole decimal number in [lo, hi]; empty on anything else (signs, spaces, fractions, overflow).
inline std::optional<int> ParseCount(std::string_view text, int lo, int hi) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// The error for a number outside its range.
inline ParsedOptions BadCount(std::string_view what, std::string_view arg, int hi) {
    return {std::nullopt, std::string(what) + " '" + std::string(arg) +
                              "' must be a whole number from 1 to " + std::to_string(hi)};
}

// Parses argv; the error names the offending argument and the accepted range.
inline ParsedOptions ParseArenaOptions(int argc, const char* const* argv) {
    ArenaOptions o;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
            return {std::nullopt, "unknown option '" + std::string(arg) + "'"};
        } else if (positional == 0) {
            auto n = ParseCount(arg, 1, kMaxRobots);
            if (!n) return BadCount("robot count", arg, kMaxRobots);
            o.robots = *n;
            ++positional;
        } else if (positional == 1) {
            auto t = ParseCount(arg, 1, kMaxGameSeconds);
            if (!t) return BadCount("game seconds", arg, kMaxGameSeconds);
            o.gameSeconds = *t;
            ++positional;
        } else {
            return {std::nullopt, "unexpected argument '" + std::string(arg) + "' (only N and T are taken)"};
        }
    }
    return {o, {}};
}

}  // namespace arena
