// The built robot-arena program, run as a user would: headless runs, the screenshot, the no-display case.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// Runs the built binary as a child process and judges it from outside, by exit code, output and
// the files it leaves or does not leave. Most tests run the binary where it was built; those about
// content run a copied tree whose data files they can damage. Together they pin the exit codes: 0
// for a finished run or the help text, 1 for content that cannot be used, 2 for a bad option, an
// unusable screenshot target or no display. Error cases are also held to output made for a user to
// read, in several of them exactly one line.
struct ProgramRun {
    // Stays -1 when the program could not be started; a real exit code lies in 0 to 255, so the
    // two cannot be confused.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the program through the shell with `env` prefixed (e.g. "env -u DISPLAY"), collecting its output.
ProgramRun RunProgram(const std::string& arguments, const std::string& env = "") {
    // The env text goes in front of the quoted binary, so it may be an env command or plain
    // NAME=value settings. Arguments are passed to the shell as they are, so callers quote their
    // own paths. popen reads only standard output, hence the redirect of stderr.
    const std::string command = env + " '" ARENA_BINARY "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    // Called only once the output has been read to its end; a program still writing would
    // otherwise lose its reader. It waits for the child and returns a wait status, not the exit
    // code.
    const int status = pclose(pipe);
    // The exit code has to be unpacked: on Linux exit 2 arrives as status 512. An end by signal
    // has no exit code and becomes -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Returns a path that does not exist yet: leftovers are removed and nothing is created, so a test
// can tell what the program made. The same name gives the same path within one process.
std::filesystem::path FreshDirectory(const std::string& name) {
    // Per process, so test runs of several checkouts at once never share a directory.
    const auto dir = std::filesystem::path(testing::TempDir()) /
                     ("robot_arena_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(Program, HeadlessRunOfSomeFramesExitsCleanlyAndKeepsItsDataWhereAsked) {
    const auto dir = FreshDirectory("headless");
    // The data directory is not there yet, so the run also proves that the program creates it.
    const ProgramRun run = RunProgram("--headless --frames 30 --seed 7 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stopped after 30 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
    std::ifstream log(dir / "robot-arena.log");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("random seed 7"), std::string::npos) << logged;
}

TEST(Program, HeadlessScreenshotIsAPhoneSizedPng) {
    const auto dir = FreshDirectory("screenshot");
    const auto shot = dir / "shots" / "last.png";
    // The picture's folder has to exist beforehand, because the program refuses a target in a
    // missing folder. This creates dir as well.
    std::filesystem::create_directories(shot.parent_path());
    const ProgramRun run = RunProgram("--headless --frames 3 --data-dir '" + dir.string() +
                                      "' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0, height = 0, channels = 0;
    // Asks for four channels per pixel whatever the file holds; channels receives the file's own
    // count. The result is null when the file is missing or no image, so it is checked before the
    // sizes.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot;
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    stbi_image_free(pixels);
    // The offscreen window and the renderer start before the log opens; their lines belong in it too.
    std::ifstream log(dir / "robot-arena.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("window: "), std::string::npos) << logged;
    EXPECT_NE(logged.find("renderer: "), std::string::npos) << logged;
}

// A target that cannot take the picture stops the program before the first frame, creating nothing.
TEST(Program, AScreenshotTargetThatCannotBeWrittenStopsBeforeTheRunWithOneLine) {
    const auto dir = FreshDirectory("badshot");
    const auto dataDir = dir / "data";
    std::filesystem::create_directories(dir / "folder");
    // The process id keeps this name, directly under the root directory, from meeting an existing
    // one.
    const auto atRoot = std::filesystem::path("/robot_arena_missing_" + std::to_string(getpid()));
    // Covers a missing folder chain, a missing folder under the root, a target that is itself a
    // folder, and a path ending in a slash. Each case names something a wrong run could leave
    // behind.
    const struct {
        std::filesystem::path target;
        std::filesystem::path mustNotExist;
    } cases[] = {
        {dir / "missing" / "deeper" / "last.png", dir / "missing"},
        {atRoot / "last.png", atRoot},
        {dir / "folder", dir / "folder" / "robot-arena.log"},
        {dir.string() + "/nothing/", dir / "nothing"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram("--headless --frames 30 --data-dir '" + dataDir.string() +
                                          "' --screenshot '" + c.target.string() + "'");
        EXPECT_EQ(run.exitCode, 2) << c.target << ": " << run.output;
        // rfind with start 0 can match only at the very beginning, so this is a starts-with test.
        EXPECT_EQ(run.output.rfind("robot-arena: --screenshot ", 0), 0u) << run.output;
        // The first newline must also be the last character, which means exactly one finished
        // line: for "ab\n" find gives 2 and the size less one is 2.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
        EXPECT_FALSE(std::filesystem::exists(c.mustNotExist)) << c.target;
        // All cases share this directory, so one run that gets too far also shows up in the cases
        // after it.
        EXPECT_FALSE(std::filesystem::exists(dataDir)) << c.target << ": the run started";
        std::filesystem::remove_all(atRoot);
    }
}

TEST(Program, WithoutADisplayAndWithoutHeadlessItSaysHowToRunHeadless) {
    const auto dir = FreshDirectory("nodisplay");
    // The variables are unset so that the case holds on a desktop too, where a display or a chosen
    // SDL driver would let the program start.
    const ProgramRun run = RunProgram("--frames 5 --data-dir '" + dir.string() + "'",
                                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "robot-arena.log"));  // nothing started, nothing written
}

TEST(Program, BadOptionsStopWithOneLineAndExitCodeTwo) {
    // A value that is no number, an unknown option, and an option without its value.
    for (const char* args : {"--frames nine", "--bogus", "--seed"}) {
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        // Needed before the one-line check: for empty output size() - 1 wraps round to npos, which
        // is also what find returns, so silence would pass.
        ASSERT_FALSE(run.output.empty()) << args;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << args << ": " << run.output;
        EXPECT_EQ(run.output.rfind("robot-arena: ", 0), 0u) << run.output;
    }
}

// A copy of the program with its own copy of content/data, beside it or in an installed share folder.
class CopiedProgram {
public:
    // Both paths are relative to the new root. Only bin is created for the program, so binary has
    // to lie in it.
    CopiedProgram(const std::string& name, const std::filesystem::path& binary,
                  const std::filesystem::path& content)
        : root_(FreshDirectory(name)) {
        namespace fs = std::filesystem;
        fs::create_directories(root_ / "bin");
        fs::copy_file(ARENA_BINARY, root_ / binary);
        fs::create_directories(root_ / content);
        // Without the recursive option only the files directly in data are copied, not its
        // subfolders.
        fs::copy(std::filesystem::path(ARENA_SOURCE_DIR) / "content" / "data", root_ / content / "data");
        // Only named here; creating it is left to the program.
        dataDir_ = root_ / "data-dir";
    }
    ~CopiedProgram() { std::filesystem::remove_all(root_); }
    // Replaces the first `from` in data file `file` with `to`.
    void Spoil(const std::filesystem::path& content, const char* file, const std::string& from,
               const std::string& to) {
        const auto path = root_ / content / "data" / file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        // Fails when the data file no longer holds the expected text, so a case cannot go on with
        // an unspoiled file. ASSERT returns without a value, so this method has to stay void.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the next Run.
        std::ofstream(path) << text;
    }
    // By default a content override in the tester's own environment is removed, so the copy's data
    // is read. An env argument replaces this default instead of adding to it.
    ProgramRun Run(const std::filesystem::path& binary, const std::string& env = "env -u ARENA_CONTENT_DIR") {
        const std::string command = env + " '" + (root_ / binary).string() +
                                    "' --headless --frames 2 --data-dir '" + dataDir_.string() + "' 2>&1";
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buffer;
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path root_;
    std::filesystem::path dataDir_;
};

// A bad data file stops the program before play with exit 1 and one line naming the file it read (the
// copy's own, not the build tree's), the field and the reason.
TEST(Program, ACopiedOrInstalledTreeReadsItsOwnDataAndABadFileIsOneLine) {
    struct Case {
        const char* name;
        const char* content;  // beside bin/robot-arena
        const char* file;
        const char* from;
        const char* to;
        const char* line;  // after "robot-arena: <root>/<content>/data/"
    };
    // Spoil changes the first match, so the expected messages point at index 0 of their lists.
    // 1e400 is valid JSON but beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"copied, number beyond a double", "bin/content", "levels.json", "\"difficulty\": 0",
         "\"difficulty\": 1e400", "levels.json: levels[0].difficulty: the number 1e400 is too large"},
        {"installed, duplicate key", "share/robot-arena", "catalogue.json", "\"price\": 100",
         "\"price\": 100, \"price\": 5", "catalogue.json: products[0].price: is given twice in one object"},
        {"copied, starter part missing", "bin/content", "catalogue.json", "\"id\": \"helmet1\"",
         "\"id\": \"helmet0\"", "catalogue.json: products: must list \"helmet1\""},
        {"copied, bad setting", "bin/content", "settings.json", "\"consent_mode\": \"not_required\"",
         "\"consent_mode\": \"sometimes\"", "settings.json: consent_mode: must be one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopiedProgram program("copied", "bin/robot-arena", c.content);
        // The untouched copy must run first; only then does the later failure come from the one
        // edit.
        const ProgramRun good = program.Run("bin/robot-arena");
        EXPECT_EQ(good.exitCode, 0) << good.output;
        EXPECT_NE(good.output.find("content from " + (program.root() / c.content).string()),
                  std::string::npos)
            << good.output;
        // The good run has left its files here; without this the last check of the loop would find
        // its prefs.sqlite.
        std::filesystem::remove_all(program.dataDir());

        program.Spoil(c.content, c.file, c.from, c.to);
        const ProgramRun bad = program.Run("bin/robot-arena");
        EXPECT_EQ(bad.exitCode, 1) << bad.output;
        const std::string expected =
            "robot-arena: " + (program.root() / c.content / "data").string() + "/" + c.line;
        // Compares the beginning only, so a case's line may stop early, as "must be one of" does
        // before the choices.
        EXPECT_EQ(bad.output.rfind(expected, 0), 0u) << bad.output;
        EXPECT_EQ(bad.output.find('\n'), bad.output.size() - 1) << "one line: " << bad.output;
        EXPECT_FALSE(std::filesystem::exists(program.dataDir() / "prefs.sqlite")) << "play never started";
    }
}

TEST(Program, ArenaContentDirOverridesTheContentBesideTheProgram) {
    CopiedProgram program("override", "bin/robot-arena", "bin/content");
    // Turns "levels": [...] into "levels": [], "x": [...], which is still valid JSON but has no
    // levels. The copy's own content is thus marked, and the first run is expected to succeed on
    // the source tree's content.
    program.Spoil("bin/content", "levels.json", "\"levels\"", "\"levels\": [], \"x\"");
    const ProgramRun fromSource =
        program.Run("bin/robot-arena", "ARENA_CONTENT_DIR='" ARENA_SOURCE_DIR "/content'");
    EXPECT_EQ(fromSource.exitCode, 0) << fromSource.output;

    // A set variable that leads nowhere must be an error naming it, not a quiet return to the
    // content beside the program.
    const ProgramRun nowhere =
        program.Run("bin/robot-arena", "ARENA_CONTENT_DIR='" + program.root().string() + "/none'");
    EXPECT_EQ(nowhere.exitCode, 1) << nowhere.output;
    EXPECT_NE(nowhere.output.find("ARENA_CONTENT_DIR"), std::string::npos) << nowhere.output;
}

TEST(Program, HelpListsTheOptionsAndExitsZero) {
    const ProgramRun run = RunProgram("--help");
    // Zero, unlike the 2 of a bad option, because help was asked for. The output holds both
    // streams, so the test does not say which one carries the text.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
    EXPECT_NE(run.output.find("--screenshot FILE"), std::string::npos);
    EXPECT_NE(run.output.find("ARENA_CONTENT_DIR"), std::string::npos);
}

}  // namespace
