#pragma once
// The level list as the designer writes it in data/levels.json: one entry per level with its arena.
#include <optional>
#include <string>
#include <vector>

#include "content/strict_json.h"
#include "engine/math/math.h"

namespace content {

struct ArenaEntry {
    bool isCircle = true;         // "shape": "disc" or "rectangle"
    float radius = 10;            // disc radius; on rectangles the clamp of the player's position
    engine::Vector2 lengthRange;  // rectangles: x range of the ground
    engine::Vector2 wideRange;    // rectangles: z range of the ground
    int spawnPoints = 0;          // opponent spawn points, at least the level's opponents
    bool boss = false;            // a boss duel follows the level's end
};

struct LevelEntry {
    std::string name;
    int opponents = 0;
    int difficulty = 0;  // percent
    engine::Color color;
    ArenaEntry arena;
};

struct LevelTable {
    std::vector<LevelEntry> levels;  // index 0 is the tutorial
};

// Reads and checks a level table; nullopt with the first fault in errors.
std::optional<LevelTable> ParseLevelTable(const std::string& text, DataErrors& errors);

}  // namespace content
