// The option parser: what each good command line means, and the one-line error for each bad one.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using app::ParseCommandLine;

// Each field is tested as a bool, so an option that was not given must read as false.
// std::filesystem::path has no conversion to bool, so dataDir and screenshot have to stay
// optional-like types for these checks to compile.
TEST(CommandLine, NoArgumentsMeanAWindowedGameWithDefaults) {
    const auto parsed = ParseCommandLine({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_FALSE(parsed.options.frames);
    EXPECT_FALSE(parsed.options.seed);
    EXPECT_FALSE(parsed.options.dataDir);
    EXPECT_FALSE(parsed.options.screenshot);
    EXPECT_FALSE(parsed.options.dev);
    EXPECT_FALSE(parsed.options.autoplay);
    EXPECT_FALSE(parsed.options.help);
}

TEST(CommandLine, EveryOptionInBothSpellings) {
    // The list starts at the first option, with no program name in front. 4294967295 is 2^32 - 1,
    // the largest seed accepted, and the space in the directory name survives because each list
    // element is one whole argument. --help is reported as a flag beside the others and does not
    // wipe what was parsed before it.
    const auto spaced = ParseCommandLine({"--headless", "--frames", "120", "--seed", "4294967295",
                                          "--data-dir", "/tmp/arena data", "--screenshot", "out/shot.png",
                                          "--dev", "--autoplay", "--help"});
    ASSERT_TRUE(spaced.ok()) << spaced.error;
    const auto& o = spaced.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/arena data"));
    EXPECT_EQ(o.screenshot, std::filesystem::path("out/shot.png"));
    EXPECT_TRUE(o.dev);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.help);

    // The joined spelling is tried with the smallest values allowed: 1 for frames, 0 for the seed.
    // Flags are left out because they refuse a value.
    const auto joined = ParseCommandLine({"--frames=1", "--seed=0", "--data-dir=d", "--screenshot=s.png"});
    ASSERT_TRUE(joined.ok()) << joined.error;
    EXPECT_EQ(joined.options.frames, 1);
    EXPECT_EQ(joined.options.seed, 0u);
    EXPECT_EQ(joined.options.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(joined.options.screenshot, std::filesystem::path("s.png"));

    // --levels and --shop are accepted only together with --autoplay, so they get a command line
    // of their own.
    const auto autoplay = ParseCommandLine({"--autoplay", "--levels=3", "--shop"});
    ASSERT_TRUE(autoplay.ok()) << autoplay.error;
    EXPECT_EQ(autoplay.options.levels, 3);
    EXPECT_TRUE(autoplay.options.shop);
    EXPECT_FALSE(ParseCommandLine({"--autoplay"}).options.shop);
}

// The error is the complete expected text, compared for equality, so rewording a message in the
// parser means changing it here too.
struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLine, BadCommandLinesGiveOneLineThatNamesTheProblem) {
    // Near neighbours in this table differ on purpose. After --frames, a word starting with two
    // dashes counts as a missing value, while -5 is taken as the value and fails the number check.
    // A bare --frames has no value, but --frames= has an empty one. 4294967296 is one past the
    // largest seed and must be refused, not wrapped to 0. Repeats are caught across both
    // spellings, and with --shop --levels 2 the complaint is about --levels although --shop comes
    // first.
    const BadCase cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"-h"}, "unknown option '-h'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of frames, at least 1 (got '0')"},
        {{"--frames", "-5"}, "--frames needs a whole number of frames, at least 1 (got '-5')"},
        {{"--frames", "12x"}, "--frames needs a whole number of frames, at least 1 (got '12x')"},
        {{"--frames", "1.5"}, "--frames needs a whole number of frames, at least 1 (got '1.5')"},
        {{"--frames", "99999999999"},
         "--frames needs a whole number of frames, at least 1 (got '99999999999')"},
        {{"--frames="}, "--frames needs a whole number of frames, at least 1 (got '')"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295 (got '-1')"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295 (got '4294967296')"},
        {{"--seed", "+7"}, "--seed needs a whole number from 0 to 4294967295 (got '+7')"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--headless", "--headless"}, "--headless is given more than once"},
        {{"--seed", "1", "--seed=2"}, "--seed is given more than once"},
        {{"--levels", "2"}, "--levels is for --autoplay runs"},
        {{"--autoplay", "--levels", "0"}, "--levels needs a whole number of levels, at least 1 (got '0')"},
        {{"--shop"}, "--shop is for --autoplay runs"},
        {{"--shop", "--levels", "2"}, "--levels is for --autoplay runs"},
        {{"--autoplay", "--shop=yes"}, "--shop takes no value"},
        {{"--autoplay", "--shop", "--shop"}, "--shop is given more than once"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCommandLine(c.args);
        // Failures are labelled with the first argument, so a case needs at least one; cases
        // sharing an option are told apart by the error text.
        EXPECT_FALSE(parsed.ok()) << c.args[0];
        EXPECT_EQ(parsed.error, c.error) << c.args[0];
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = app::UsageText();
    // This list is kept by hand: a new option is checked against the usage text only once it is
    // added here.
    for (const char* option : {"--headless", "--frames", "--seed", "--data-dir", "--screenshot", "--dev",
                               "--autoplay", "--levels", "--shop", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
