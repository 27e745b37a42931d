/*
 * Formats the driver's results as single lines of key=value fields without a trailing newline,
 * which the caller adds when printing.
 */
#include "app/autoplay/autoplay_report.h"

#include <fmt/format.h>

namespace app::autoplay {

// Seconds are rounded to two decimals, so 41.268 prints as 41.27.
std::string LevelLine(const LevelResult& r) {
    return fmt::format("autoplay: level={} index={} result={} game_seconds={:.2f} kills={} frames={}",
                       r.number, r.index, r.won ? "won" : "lost", r.gameSeconds, r.kills, r.frames);
}

// Prints the total as passed, without checking it against won plus lost.
std::string SummaryLine(int levels, int won, int lost) {
    return fmt::format("autoplay: levels={} won={} lost={}", levels, won, lost);
}

std::string StuckLine(const Standing& s) {
    return fmt::format(
        "autoplay: level={} index={} not finished after {} frames: page={} player={} opponents_alive={} "
        "parts_chosen={}",
        s.number, s.index, s.frames, s.page, s.playerAlive ? "alive" : "dead", s.opponentsAlive,
        s.partsChosen);
}

}  // namespace app::autoplay
