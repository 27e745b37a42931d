/*
 * Turns the text of a level table into checked level records and gives up at the first fault.
 * ParseLevelTable parses the text, reads the outer object and then walks the list entry by entry.
 * It hands each arena to ReadArena along with the opponent count just read, because the spawn
 * points are checked against that count. Both functions record faults in the same DataErrors, and
 * a table is returned only when nothing was recorded there.
 */
#include "content/level_table.h"

#include <fmt/format.h>

namespace content {
namespace {

constexpr int kMaxOpponents = 32;
constexpr float kMaxExtent = 500;

ArenaEntry ReadArena(const nlohmann::json& value, const std::string& path, int opponents,
                     DataErrors& errors) {
    ArenaEntry arena;
    StrictObject o(value, path, errors);
    if (!o.ok()) return arena;
    const std::string shape = o.String("shape");
    // The failed() test keeps a shape that could not be read from being reported a second time as
    // a wrong word.
    if (!errors.failed() && shape != "disc" && shape != "rectangle")
        errors.Fail(o.FieldPath("shape"), "must be \"disc\" or \"rectangle\" (is " + Quoted(shape) + ")");
    // After a fault an unknown shape still runs through the rectangle branch; the half-filled
    // arena is dropped, since ParseLevelTable returns nullopt once an error is recorded.
    arena.isCircle = shape == "disc";
    arena.radius = o.Float("radius", 0.5f, kMaxExtent);
    if (arena.isCircle) {
        // The first fault is the one reported, so Finish will not call these unknown as well.
        if (o.Has("length") || o.Has("wide"))
            errors.Fail(o.FieldPath(o.Has("length") ? "length" : "wide"),
                        "belongs to rectangular arenas only");
    } else {
        // Anything but two numbers yields a default vector. [5, 5] is refused, as the ground would
        // have no extent along that axis.
        auto readRange = [&](const char* key) {
            auto range = o.Range(key, -kMaxExtent, kMaxExtent);
            if (range.size() != 2) return engine::Vector2();
            if (range[0] == range[1]) errors.Fail(o.FieldPath(key), "must span more than one point");
            return engine::Vector2(range[0], range[1]);
        };
        arena.lengthRange = readRange("length");
        arena.wideRange = readRange("wide");
    }
    arena.spawnPoints = o.Int("spawnPoints", 1, kMaxOpponents);
    // Equal counts pass: 6 opponents need 6 spawn points, and 5 are refused.
    if (!errors.failed() && arena.spawnPoints < opponents)
        errors.Fail(
            o.FieldPath("spawnPoints"),
            fmt::format("must be at least the level's {} opponents (is {})", opponents, arena.spawnPoints));
    arena.boss = o.Bool("boss");
    o.Finish();
    return arena;
}

}  // namespace

std::optional<LevelTable> ParseLevelTable(const std::string& text, DataErrors& errors) {
    auto json = ParseJson(text, errors);
    if (!json) return std::nullopt;
    LevelTable table;
    StrictObject doc(*json, "", errors);
    const auto& list = doc.Array("levels");
    doc.Finish();
    if (errors.failed()) return std::nullopt;
    if (list.size() < 2) {
        errors.Fail("levels", "needs the tutorial and at least one more level");
        return std::nullopt;
    }
    for (size_t i = 0; i < list.size() && !errors.failed(); ++i) {
        const std::string path = fmt::format("levels[{}]", i);
        StrictObject o(list[i], path, errors);
        if (!o.ok()) break;
        LevelEntry level;
        level.name = o.String("name");
        if (!errors.failed() && level.name.empty()) errors.Fail(o.FieldPath("name"), "must not be empty");
        level.opponents = o.Int("opponents", 1, kMaxOpponents);
        level.difficulty = o.Int("difficulty", 0, 100);
        auto color = o.Numbers("color", 3, 0, 1);
        // The file gives three channels from 0 to 1; alpha is fixed at 1.
        if (color.size() == 3) level.color = engine::Color(color[0], color[1], color[2], 1);
        const auto& arena = o.Object("arena");
        if (!errors.failed()) level.arena = ReadArena(arena, o.FieldPath("arena"), level.opponents, errors);
        o.Finish();
        // An entry with a fault can still be pushed here, but the loop then ends and the check
        // below discards the table.
        table.levels.push_back(level);
    }
    if (errors.failed()) return std::nullopt;
    return table;
}

}  // namespace content
