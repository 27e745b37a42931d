#pragma once
// What the scenario counts while it runs, and the two lines arena-bench prints.
#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace arena {

struct ArenaStats {
    int64_t physicsSteps = 0;  // steps run so far; the sensing and reload clocks read it
    int64_t hits = 0;          // projectiles that entered a robot other than their shooter
    int64_t shots = 0;
    int64_t kills = 0;              // hits that took a robot to 0 health or less
    int64_t queries = 0;            // sensing queries run
    int64_t queriesWithTarget = 0;  // ... that found a robot
    int64_t removedByHit = 0;
    int64_t removedByDistance = 0;
    int64_t removedByLifetime = 0;
};

inline std::string ResultLine(int robots, int gameSeconds, int64_t frames, const ArenaStats& s,
                              double wallMs) {
    return fmt::format("robots={} game_seconds={} frames={} physics_steps={} hits={} wall_ms={:.1f}", robots,
                       gameSeconds, frames, s.physicsSteps, s.hits, wallMs);
}

inline std::string StatsLine(const ArenaStats& s) {
    return fmt::format(
        "shots={} kills={} queries={} queries_with_target={} removed_by_hit={} removed_by_distance={} "
        "removed_by_lifetime={}",
        s.shots, s.kills, s.queries, s.queriesWithTarget, s.removedByHit, s.removedByDistance,
        s.removedByLifetime);
}

}  // namespace arena
