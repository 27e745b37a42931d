#pragma once
// Reads the game's stored integers, refusing values the game can never have (a hand-edited or damaged
// store): each bad value is logged once with its key and read as a sane one, and the stored row is left
// alone until the game writes that key.
#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class StoredIntReader {
public:
    // `owner` starts the log lines ("LevelController", "StoreManager").
    explicit StoredIntReader(std::string_view owner) : owner_(owner) {}

    // The int stored under `key`; `absent` when there is none. A value of another kind or below `minimum`
    // reads as the larger of `absent` and `minimum`.
    int Read(std::string_view key, int absent, int minimum = INT_MIN);

private:
    std::string owner_;
    std::unordered_map<std::string, std::string> reported_;  // key -> the bad value already logged
};

}  // namespace game
