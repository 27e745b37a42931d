/*
 * Turns the argument list into LaunchOptions or a one-line error. ParseCommandLine splits each
 * argument into a name and an optional inline value, asks kOptions whether that name takes a
 * value, and hands the pair to Apply, which checks and stores it. Parsing stops at the first error
 * and leaves the options set so far in the result, so check ok() before using them. Rules that
 * involve two options wait until the whole list is read.
 */
#include "app/command_line.h"

#include <charconv>
#include <limits>
#include <set>

namespace app {
namespace {

enum class Kind { Flag, Value };

struct OptionSpec {
    const char* name;
    Kind kind;
};

// A new option needs an entry here, a branch in Apply and a line in UsageText. With no branch in
// Apply it would be accepted and do nothing.
constexpr OptionSpec kOptions[] = {
    {"--headless", Kind::Flag},  {"--frames", Kind::Value},     {"--seed", Kind::Value},
    {"--data-dir", Kind::Value}, {"--screenshot", Kind::Value}, {"--dev", Kind::Flag},
    {"--autoplay", Kind::Flag},  {"--levels", Kind::Value},     {"--shop", Kind::Flag},
    {"--help", Kind::Flag},
};

// Names must match exactly, case included, so a shortened "--frame" is unknown.
const OptionSpec* FindOption(const std::string& name) {
    for (const auto& spec : kOptions)
        if (name == spec.name) return &spec;
    return nullptr;
}

// A whole decimal number in [low, high], nothing else (no sign for unsigned, no spaces, no suffix).
template <typename T>
std::optional<T> ParseWhole(const std::string& text, T low, T high) {
    if (text.empty() || text[0] == '+') return std::nullopt;
    T value{};
    // from_chars stops at the first character it cannot use, so comparing end with the end of the
    // text refuses "12x". A number too large for T sets ec instead of wrapping: 4294967296 fails
    // as a uint32_t. "-1" parses as an int and is then refused by the lower bound.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// An empty string means success. A value is stored only after it passes its check, and flags
// ignore the value argument.
std::string Apply(LaunchOptions& options, const std::string& name, const std::string& value) {
    if (name == "--headless") {
        options.headless = true;
    } else if (name == "--dev") {
        options.dev = true;
    } else if (name == "--autoplay") {
        options.autoplay = true;
    } else if (name == "--shop") {
        options.shop = true;
    } else if (name == "--help") {
        options.help = true;
    } else if (name == "--frames") {
        auto frames = ParseWhole<int>(value, 1, std::numeric_limits<int>::max());
        if (!frames) return "--frames needs a whole number of frames, at least 1 (got '" + value + "')";
        options.frames = *frames;
    } else if (name == "--levels") {
        auto levels = ParseWhole<int>(value, 1, std::numeric_limits<int>::max());
        if (!levels) return "--levels needs a whole number of levels, at least 1 (got '" + value + "')";
        options.levels = *levels;
    } else if (name == "--seed") {
        auto seed = ParseWhole<uint32_t>(value, 0, std::numeric_limits<uint32_t>::max());
        if (!seed) return "--seed needs a whole number from 0 to 4294967295 (got '" + value + "')";
        options.seed = *seed;
    } else if (name == "--data-dir") {
        // "--data-dir=" gets this far, because an inline value may be empty.
        if (value.empty()) return "--data-dir needs a directory";
        options.dataDir = value;
    } else if (name == "--screenshot") {
        if (value.empty()) return "--screenshot needs a file name";
        options.screenshot = value;
    }
    return {};
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--data-dir=a=b" keeps "a=b" as its value. An
        // argument without the two dashes is left whole and reported as it was typed.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const OptionSpec* spec = FindOption(name);
        if (!spec) {
            // One dash is enough to be called an option here, so "-h" is reported as unknown, not
            // as a stray argument.
            result.error = arg.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                                  : "unexpected argument '" + arg + "'";
            return result;
        }
        // The set holds bare names, so "--seed 1 --seed=2" is a repeat despite the two spellings.
        if (!seen.insert(name).second) {
            result.error = name + " is given more than once";
            return result;
        }
        std::string value;
        if (spec->kind == Kind::Flag) {
            // This tests for the presence of a value, not its content, so "--headless=" is refused
            // too.
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else {
            // A following option is not a value: "--frames --headless" is a missing number.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                result.error = name + " needs a value";
                return result;
            }
            // Advancing i keeps the value from being read as the next argument. Only two dashes
            // mark an option, so "--seed -5" arrives here and is refused by ParseWhole. A
            // directory name that starts with two dashes has to use the equals form.
            value = args[++i];
        }
        if (std::string error = Apply(result.options, name, value); !error.empty()) {
            result.error = error;
            return result;
        }
    }
    // Checked after the loop so that "--levels 3 --autoplay" works in either order.
    if (result.options.levels && !result.options.autoplay)
        result.error = "--levels is for --autoplay runs";
    else if (result.options.shop && !result.options.autoplay)
        result.error = "--shop is for --autoplay runs";
    return result;
}

// The text is a raw string, so its line breaks and indentation are printed exactly as they stand
// here.
std::string UsageText() {
    return R"(Usage: robot-arena [options]

Starts the game in a window with sound.

Options:
  --headless         no window and no audio device; frames are stepped at the target
                     frame rate's delta time as fast as the machine allows
  --frames N         stop after N frames
  --seed N           fix the random stream (0 to 4294967295) so a run can be replayed
  --data-dir DIR     keep preferences and the log (robot-arena.log) in DIR
                     (default: $XDG_DATA_HOME/robot-arena; development runs use
                     robot-arena-dev beside it); one program at a time may use a
                     directory, and one that cannot be used stops the program
  --screenshot FILE  write the last frame as a PNG when the run ends
                     (headless runs draw that frame offscreen)
  --dev              development build behaviour (debug aids, extra logging, the
                     development coin grant; debug builds always behave so)
  --autoplay         a test driver plays: it drags parts on the assembly screen and
                     steers and fires with the stick, through input events only, and
                     prints one line per finished level:
                       autoplay: level=L index=I result=won|lost game_seconds=S
                                 kills=K frames=F
                     and at exit "autoplay: levels=N won=W lost=L". With --frames N
                     a level not finished within N frames ends the run with exit
                     code 1 and a line saying where it stood (default 36000 frames)
  --levels N         with --autoplay: stop after N finished levels (default 1), each
                     next one reached through the game-over page's continue
  --shop             with --autoplay: between levels it also buys the first card it
                     can afford in the parts shop, buys or chooses an item on the
                     purchase page and takes the free gift when offered, printing
                     one line per purchase
  --help             show this text

Environment:
  ARENA_CONTENT_DIR  the folder holding the game's data/ tables (default: content/ beside the
                     program, else share/robot-arena of the prefix it is installed under)
)";
}

}  // namespace app
