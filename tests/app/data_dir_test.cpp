// The program and its data directory: one owner at a time, development runs apart from the player's
// directory, directories that cannot be used, and a store that survives being killed at any moment.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "spawned_program.h"

namespace apptest {
namespace {

// Prefix that runs a command as a user who cannot write what root owns (nothing when not root).
std::vector<std::string> Unprivileged() {
    if (geteuid() != 0) return {};
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

bool WaitForText(const fs::path& file, const std::string& text) {
    for (int i = 0; i < 500; ++i) {
        if (ReadText(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(DataDir, ASecondProgramOnAnOwnedDirectorySaysWhichAndExitsTwo) {
    const fs::path root = CleanDirectory("owned");
    const fs::path dir = root / "data";
    const pid_t first =
        Spawn(Arena({"--headless", "--frames", "100000000", "--data-dir", dir.string()}), root / "first.txt");
    ASSERT_TRUE(WaitForText(dir / "robot-arena.log", "random seed")) << ReadText(root / "first.txt");

    const pid_t second =
        Spawn(Arena({"--headless", "--frames", "5", "--data-dir", dir.string()}), root / "second.txt");
    EXPECT_EQ(WaitFor(second), 2);
    const std::string said = ReadText(root / "second.txt");
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line
    EXPECT_NE(
        said.find(dir.string() + " is in use by another robot-arena (process " + std::to_string(first) + ")"),
        std::string::npos)
        << said;

    kill(first, SIGTERM);
    EXPECT_EQ(WaitFor(first), 0);
    EXPECT_NE(ReadText(dir / "robot-arena.log").find("random seed"), std::string::npos)
        << "the second program left the first one's log alone";
    // Once the owner is gone, the directory is free again.
    const pid_t third =
        Spawn(Arena({"--headless", "--frames", "5", "--data-dir", dir.string()}), root / "third.txt");
    EXPECT_EQ(WaitFor(third), 0) << ReadText(root / "third.txt");
}

TEST(DataDir, ProgramsStartedAtOnceOnANewDirectoryNeverDamageTheStore) {
    const fs::path root = CleanDirectory("together");
    constexpr int kPrograms = 3;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const fs::path dir = root / std::to_string(round);
        const auto args = Arena({"--headless", "--frames", "20", "--data-dir", dir.string()});
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> pids;
        for (int i = 0; i < kPrograms; ++i)
            pids.push_back(Spawn(args, root / ("said" + std::to_string(i)), gate));
        close(gate[0]);
        close(gate[1]);  // all go
        int ran = 0;
        std::string said;
        for (int i = 0; i < kPrograms; ++i) {
            const int code = WaitFor(pids[i]);
            said += ReadText(root / ("said" + std::to_string(i)));
            // Each either ran (perhaps after another had finished) or was turned away.
            EXPECT_TRUE(code == 0 || code == 2) << code << "\n" << said;
            if (code == 0) ++ran;
        }
        EXPECT_GE(ran, 1) << said;
        EXPECT_EQ(said.find("Prefs:"), std::string::npos) << said;  // no store trouble of any kind
        EXPECT_TRUE(AsideStores(dir).empty());
        const StoreContents store = ReadStore(dir / "prefs.sqlite");
        EXPECT_EQ(store.integrity, "ok");
        for (const auto& [key, value] : FirstLaunchRows())
            EXPECT_EQ(store.rows.count(key) ? store.rows.at(key) : "", value) << key;
    }
}

TEST(DataDir, AnExplicitDirectoryThatCannotBeUsedStopsWithOneLineAndExitTwo) {
    const fs::path root = CleanDirectory("unusable");
    fs::permissions(root, fs::perms(0755));
    const fs::path file = root / "a-file";
    std::ofstream(file) << "not a directory";
    const fs::path locked = root / "unwritable";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms(0555));

    struct Case {
        fs::path dir;
        std::vector<std::string> prefix;
    };
    const Case cases[] = {{file, {}}, {file / "below", {}}, {"/proc", {}}, {locked, Unprivileged()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        const pid_t pid =
            Spawn(Arena({"--headless", "--frames", "5", "--data-dir", c.dir.string()}, c.prefix),
                  root / "said.txt");
        EXPECT_EQ(WaitFor(pid), 2);
        const std::string said = ReadText(root / "said.txt");
        EXPECT_EQ(said.rfind("robot-arena: --data-dir " + c.dir.string() + " cannot be used: ", 0), 0u)
            << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
    EXPECT_TRUE(fs::is_empty(locked));
}

TEST(DataDir, AReadOnlyDirectoryIsPlayedFromButNeverWrittenOrMoved) {
    const fs::path root = CleanDirectory("readonly");
    fs::permissions(root, fs::perms(0755));
    const fs::path dir = root / "data";
    const pid_t setup =
        Spawn(Arena({"--headless", "--frames", "5", "--data-dir", dir.string()}), root / "setup.txt");
    ASSERT_EQ(WaitFor(setup), 0);
    const StoreContents before = ReadStore(dir / "prefs.sqlite");
    const std::string bytes = ReadText(dir / "prefs.sqlite");
    fs::permissions(dir, fs::perms(0555));

    const pid_t pid =
        Spawn(Arena({"--headless", "--frames", "5", "--data-dir", dir.string()}, Unprivileged()),
              root / "said.txt");
    EXPECT_EQ(WaitFor(pid), 0);
    const std::string said = ReadText(root / "said.txt");
    EXPECT_NE(said.find("progress made in this run will not be saved"), std::string::npos) << said;
    EXPECT_EQ(said.find("unusable"), std::string::npos) << said;
    fs::permissions(dir, fs::perms(0755));
    EXPECT_TRUE(AsideStores(dir).empty());
    EXPECT_EQ(ReadText(dir / "prefs.sqlite"), bytes);
    EXPECT_EQ(ReadStore(dir / "prefs.sqlite").rows, before.rows);
}

TEST(DataDir, DevelopmentRunsKeepTheirOwnDefaultDirectoryAndNeverTouchThePlayers) {
    const fs::path home = CleanDirectory("devhome");
    const fs::path player = home / ".local/share/robot-arena";
    const fs::path development = home / ".local/share/robot-arena-dev";
    const std::vector<std::string> env = {"env", "-u", "XDG_DATA_HOME", "HOME=" + home.string()};

    // A debug build is a development run even without --dev.
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        std::vector<std::string> args = {"--headless", "--frames", "5"};
        if (flag) args.push_back("--dev");
        const pid_t pid = Spawn(Arena(args, env), home / "said.txt");
        ASSERT_EQ(WaitFor(pid), 0) << ReadText(home / "said.txt");
        EXPECT_FALSE(fs::exists(player));
        EXPECT_EQ(ReadStore(development / "prefs.sqlite").rows["VIRTUAL_CURRENCY"], "int 16000");
        EXPECT_NE(ReadText(development / "robot-arena.log").find("development build: the coin balance"),
                  std::string::npos);
    }

    // An explicit directory is still obeyed, the player's own included.
    const pid_t pid =
        Spawn(Arena({"--headless", "--frames", "5", "--dev", "--data-dir", player.string()}, env),
              home / "said.txt");
    ASSERT_EQ(WaitFor(pid), 0);
    EXPECT_EQ(ReadStore(player / "prefs.sqlite").rows["VIRTUAL_CURRENCY"], "int 16000");
}

TEST(DataDir, AnUnusableDefaultDirectoryWarnsAndRunsWithoutSaving) {
    const fs::path root = CleanDirectory("baddefault");
    const pid_t pid = Spawn(Arena({"--headless", "--frames", "5"}, {"env", "XDG_DATA_HOME=/proc/no-such"}),
                            root / "said.txt");
    EXPECT_EQ(WaitFor(pid), 0);
    const std::string said = ReadText(root / "said.txt");
    EXPECT_NE(said.find("the data directory /proc/no-such/robot-arena-dev cannot be used"), std::string::npos)
        << said;
    EXPECT_NE(said.find("stopped after 5 frames"), std::string::npos) << said;
}

bool CommitMarker(const fs::path& file, int value) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    const std::string sql =
        "INSERT OR REPLACE INTO prefs VALUES('kill_marker', 'int', " + std::to_string(value) + ")";
    ok = ok && sqlite3_busy_timeout(db, 2000) == SQLITE_OK &&
         sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Kills the program at random moments, on one directory again and again and on fresh ones, and checks
// after each kill that the store is sound, that the first launch's keys were written in order, and that
// nothing committed before went back.
TEST(DataDir, KilledAtRandomMomentsTheStoreStaysSoundAndKeepsWhatWasCommitted) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Around the moments a start-up opens the store and writes the first launch (tens of milliseconds in).
    std::uniform_int_distribution<int> delayMs(30, 160);
    const fs::path root = CleanDirectory("killed");
    const fs::path shared = root / "shared";
    constexpr int kSharedRuns = 30, kFreshRuns = 10;

    int failures = 0;
    StoreContents previous;
    for (int run = 0; run < kSharedRuns + kFreshRuns; ++run) {
        const bool fresh = run >= kSharedRuns;
        const fs::path dir = fresh ? root / ("fresh" + std::to_string(run)) : shared;
        SCOPED_TRACE((fresh ? "fresh run " : "shared run ") + std::to_string(run));
        // A value committed between runs, which no run touches, must outlive every kill.
        if (!fresh && previous.hasTable) {
            ASSERT_TRUE(CommitMarker(dir / "prefs.sqlite", run));
            previous.rows["kill_marker"] = "int " + std::to_string(run);
        }
        const pid_t pid = Spawn(Arena({"--headless", "--frames", "100000000", "--data-dir", dir.string()}),
                                root / "said.txt");
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(pid, SIGKILL);
        const int code = WaitFor(pid);
        std::string fault;  // everything wrong with this run, empty when it is sound
        if (code != -SIGKILL)
            fault += "ended with " + std::to_string(code) + ": " + ReadText(root / "said.txt");
        if (!AsideStores(dir).empty()) fault += "a store was moved aside; ";
        if (fs::exists(dir / "prefs.sqlite")) {  // else killed before the store was made
            const StoreContents store = ReadStore(dir / "prefs.sqlite");
            if (!store.problem.empty()) fault += "unreadable: " + store.problem + "; ";
            if (store.integrity != "ok") fault += "integrity: " + store.integrity + "; ";
            if (!store.hasTable && previous.hasTable && !fresh) fault += "the table went away; ";
            // Write-through in order: whatever part of the first launch got written is a prefix of it.
            bool gap = false;
            for (const auto& [key, value] : FirstLaunchRows()) {
                const auto found = store.rows.find(key);
                if (found == store.rows.end()) {
                    gap = true;
                } else if (gap || found->second != value) {
                    fault +=
                        key + " is " + found->second + (gap ? " after a missing first-launch key; " : "; ");
                }
            }
            if (!fresh) {
                for (const auto& [key, value] : previous.rows) {
                    const auto found = store.rows.find(key);
                    if (found == store.rows.end() || found->second != value)
                        fault += key + " went back from " + value + "; ";
                }
                previous = store;
            }
        }
        EXPECT_EQ(fault, "");
        if (!fault.empty()) ++failures;
    }
    // After all that, a calm run on the shared directory finds a complete, healthy first launch.
    const pid_t calm =
        Spawn(Arena({"--headless", "--frames", "5", "--data-dir", shared.string()}), root / "said.txt");
    ASSERT_EQ(WaitFor(calm), 0) << ReadText(root / "said.txt");
    EXPECT_EQ(ReadText(root / "said.txt").find("Prefs:"), std::string::npos) << ReadText(root / "said.txt");
    const StoreContents store = ReadStore(shared / "prefs.sqlite");
    for (const auto& [key, value] : FirstLaunchRows())
        EXPECT_EQ(store.rows.count(key) ? store.rows.at(key) : "", value) << key;
    RecordProperty("kill_runs", kSharedRuns + kFreshRuns);
    RecordProperty("kill_failures", failures);
    std::printf("killed %d runs (%d on one directory, %d fresh), %d with a fault\n", kSharedRuns + kFreshRuns,
                kSharedRuns, kFreshRuns, failures);
}

}  // namespace
}  // namespace apptest
