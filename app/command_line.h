#pragma once
// The robot-arena command line: what the user asked for, or the one-line reason it makes no sense.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct LaunchOptions {
    bool headless = false;
    std::optional<int> frames;                        // stop after this many frames
    std::optional<uint32_t> seed;                     // fixed random stream
    std::optional<std::filesystem::path> dataDir;     // preferences and log
    std::optional<std::filesystem::path> screenshot;  // PNG of the last frame
    bool dev = false;
    bool autoplay = false;
    std::optional<int> levels;  // with --autoplay: finished levels to play (one when absent)
    bool shop = false;          // with --autoplay: visit the shop and the purchase page between levels
    bool help = false;
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Accepts "--name value" and "--name=value".
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();

}  // namespace app
