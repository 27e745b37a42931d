// The store under stress: concurrent openers of a new file, damaged files salvaged row by row, and stores
// that cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/prefs/prefs.h"
#include "prefs_fixture.h"

namespace engine {
namespace {

using namespace prefs_test;

// Small pages spread a few hundred short rows over several leaves, so one of them can be damaged
// alone.
constexpr int kPageSize = 1024;

// A store with small pages, the player's coins and a part first, then `filler` more rows.
void MakeStore(const fs::path& file, const std::string& schema, int filler) {
    RawDb raw(file);
    // The page size comes before the schema because it no longer takes effect once a table exists.
    // The two named rows go in first and get the lowest rowids, and the table ends up with filler
    // + 2 rows.
    raw.Exec("PRAGMA page_size = " + std::to_string(kPageSize) + ";" + schema +
             "; INSERT INTO prefs VALUES('VIRTUAL_CURRENCY', 'int', 1234), ('torso1', 'int', 1);"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             std::to_string(filler) +
             ") INSERT INTO prefs SELECT 'filler' || i, 'string', hex(randomblob(20)) FROM n;");
}

// Numbers (from 1) of the pages whose b-tree header starts with `type` (0x0a index leaf, 0x0d table leaf).
std::vector<int> PagesOfType(const fs::path& file, unsigned char type) {
    const std::string bytes = ReadBytes(file);
    std::vector<int> pages;
    // The index counts from 0 and starts at 1: page 1 is skipped because its b-tree header sits
    // behind the 100-byte file header. A match at byte 3072 has index 3 and is reported as page 4.
    // A partial page at the end is ignored.
    for (size_t page = 1; (page + 1) * kPageSize <= bytes.size(); ++page)
        if (static_cast<unsigned char>(bytes[page * kPageSize]) == type)
            pages.push_back(static_cast<int>(page) + 1);
    return pages;
}

void Scribble(const fs::path& file, int page, int offset, int length) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages are numbered from 1, so page 3 with offset 8 starts at byte 2056.
    out.seekp(static_cast<std::streamoff>(page - 1) * kPageSize + offset);
    for (int i = 0; i < length; ++i) out.put(static_cast<char>(0xA5 ^ (i * 37)));
}

class StoreRecoveryTest : public PrefsTest {};

TEST_F(StoreRecoveryTest, ConcurrentOpenersOfANewStoreNeverTakeEachOtherForDamage) {
    constexpr int kRounds = 12;
    constexpr int kOpeners = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const fs::path dir = DataDir() / std::to_string(round);
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kOpeners; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // A child that kept its own copy of the write end would never see end of file and
                // would wait for itself.
                close(gate[1]);
                char go;
                // Nothing is ever written to the pipe, so read returns 0 once the last write end
                // is closed; only a negative result is an error.
                if (read(gate[0], &go, 1) < 0) _exit(3);  // every opener starts at the same moment
                const bool opened = Prefs::Open(dir);
                Prefs::SetInt("opener" + std::to_string(i), i);
                const bool kept = Prefs::GetInt("opener" + std::to_string(i), -1) == i;
                Prefs::Close();
                // _exit skips the test framework's exit handlers, which belong to the parent; the
                // status carries the result back.
                _exit(opened && kept ? 0 : 1);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);  // end of file releases them all
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an opener lost its store";
        }
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        RawDb raw(dir / "prefs.sqlite");
        EXPECT_EQ(raw.Scalar("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.Scalar("SELECT count(*) FROM prefs WHERE key LIKE 'opener%'"),
                  std::to_string(kOpeners));
    }
}

TEST_F(StoreRecoveryTest, DamagedStoreIsSalvagedRowByRowBeforeAFreshOneStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        int kept;                 // rows in the fresh store; -1: some, but fewer than were stored
        bool coinsKept;           // the balance and the owned part came through
        const char* logFragment;  // how the loss is told
    };
    const std::vector<Case> cases = {
        {"only the key index is damaged",
         [](const fs::path& file) {
             // 120 filler rows and the two named ones make the 122 expected. The text primary key
             // has an index of its own, apart from the table, so damage there costs no rows as
             // long as the salvage reads the table itself. Offset 8 leaves the leaf header intact.
             MakeStore(file, kGoodSchema, 120);
             const auto indexLeaves = PagesOfType(file, 0x0a);
             ASSERT_FALSE(indexLeaves.empty());
             for (const int page : indexLeaves) Scribble(file, page, 8, 200);
         },
         122, true, "with the 122 rows that could still be read (0 lost)"},
        {"one table leaf is damaged",
         [](const fs::path& file) {
             MakeStore(file, kGoodSchema, 200);
             const auto tableLeaves = PagesOfType(file, 0x0d);
             // With at least four leaves, the middle one is not the leaf with the lowest rowids,
             // so the coins survive. Overwriting from offset 0 destroys the page type as well.
             ASSERT_GE(tableLeaves.size(), 4u);
             Scribble(file, tableLeaves[tableLeaves.size() / 2], 0,
                      12);  // its header: the page is unreadable
         },
         -1, true, "lost"},
        {"extra column and rows that break the rules",
         [](const fs::path& file) {
             RawDb raw(file);
             // Three of the six rows fit the rules. The others fail one each: an unknown kind, a
             // NULL value and a key that is a blob, which a TEXT column does not convert.
             raw.Exec(
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, note TEXT);"
                 "INSERT INTO prefs VALUES('VIRTUAL_CURRENCY', 'int', 1234, 'x'), ('torso1', 'int', 1, NULL),"
                 "('volume', 'float', 0.5, NULL), ('odd', 'blob', 1, NULL), ('empty', 'int', NULL, NULL),"
                 "(x'07', 'int', 7, NULL)");
         },
         3, true, "with the 3 rows that could still be read (3 lost)"},
        {"no kind column",
         [](const fs::path& file) {
             RawDb raw(file);
             raw.Exec(
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('a', '1')");
         },
         0, false, "with the 0 rows that could still be read (1 lost)"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Close();
        Debug::ClearLines();
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        c.make(StoreFile());
        // A fatal assertion inside a make function leaves only that function, so the test has to
        // stop here itself.
        if (HasFatalFailure()) return;
        const std::string original = ReadBytes(StoreFile());
        std::string stored;
        {
            RawDb raw(StoreFile());
            // Turned into a number only for the case with kept at -1; on another damaged file the
            // query may yield no count.
            stored = raw.Scalar("SELECT count(*) FROM prefs");
        }

        EXPECT_TRUE(Prefs::Open(DataDir()));
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original) << "the damaged file is kept aside as it was";
        EXPECT_TRUE(Debug::Contains(c.logFragment));
        EXPECT_EQ(Prefs::GetInt("VIRTUAL_CURRENCY"), c.coinsKept ? 1234 : 0);
        EXPECT_EQ(Prefs::GetInt("torso1"), c.coinsKept ? 1 : 0);
        Prefs::Close();

        RawDb fresh(StoreFile());
        EXPECT_EQ(fresh.Scalar("PRAGMA integrity_check"), "ok");
        const int kept = std::stoi(fresh.Scalar("SELECT count(*) FROM prefs"));
        if (c.kept >= 0) {
            EXPECT_EQ(kept, c.kept);
        } else {
            // More than the two named rows, so some filler has to come through too.
            EXPECT_GT(kept, 2);
            EXPECT_LT(kept, std::stoi(stored));
        }
        // Salvaged rows must obey the fresh store's rules even when the old table did not enforce
        // them.
        EXPECT_EQ(
            fresh.Scalar(
                "SELECT count(*) FROM prefs WHERE kind NOT IN ('int', 'float', 'string') OR value IS NULL "
                "OR typeof(key) != 'text'"),
            "0");

        Debug::ClearLines();
        ASSERT_TRUE(Prefs::Open(DataDir()));
        EXPECT_FALSE(Debug::Contains("unusable")) << "the salvaged store is healthy";
    }
}

// Runs `body` in a child that cannot write what root owns (as "nobody" when the tests run as root) and
// returns what it printed.
std::string RunUnprivileged(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The group goes first: after giving up root through setuid, the process could no longer
        // change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Debug::SetEchoToStderr(false);
        const std::string report = body();
        if (write(out[1], report.data(), report.size()) < 0) _exit(4);
        _exit(0);
    }
    // Without this the parent would hold a write end itself and the loop below would never see end
    // of file.
    close(out[1]);
    std::string report;
    char buffer[256];
    // Draining the pipe before waitpid matters, because a child blocked on a full pipe would not
    // exit. A child that fails leaves an empty report, which the caller's comparison rejects.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return report;
}

TEST_F(StoreRecoveryTest, UnwritableStoreIsReadIntoMemoryAndNeverMoved) {
    struct Case {
        const char* name;
        const char* dirName;
        mode_t dirMode, fileMode;
        bool killed = false;  // the last writer died: its committed rows are still in the log file
    };
    // A read-only directory is enough to stop writes to a writable file, as SQLite cannot create
    // its log beside it. In an SQLite URI, '?' starts the parameters, '#' a fragment and "%20"
    // means a space, so such a name must be taken literally.
    const Case cases[] = {
        {"read-only file", "data", 0777, 0444},
        {"read-only directory", "data", 0555, 0644},
        {"read-only directory named like a URI", "da?ta#1%20", 0555, 0644},
        {"read-only directory left by a killed run", "killed", 0555, 0644, true},
    };
    // mkdtemp makes the directory private to its owner; the child running as another user must be
    // able to pass through it.
    fs::permissions(root_, fs::perms(0755));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = root_ / c.dirName;
        const fs::path file = dir / "prefs.sqlite";
        Prefs::Close();
        // The first two cases share the name "data", so the second must not find the first one's
        // store.
        fs::remove_all(dir);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            Prefs::Open(dir);
            Prefs::SetInt("VIRTUAL_CURRENCY", 1234);
            Prefs::SetString("name", "bolt");
            if (c.killed) raise(SIGKILL);
            Prefs::Close();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        // Confirms the setup: a proper Close removes the log, while the killed writer leaves it
        // with the committed rows.
        EXPECT_EQ(fs::exists(file.string() + "-wal"), c.killed);
        const std::string original = ReadBytes(file);
        chmod(file.c_str(), c.fileMode);
        chmod(dir.c_str(), c.dirMode);

        const std::string report = RunUnprivileged([&dir] {
            const bool saved = Prefs::Open(dir);
            const int coins = Prefs::GetInt("VIRTUAL_CURRENCY", -1);
            // The write must be accepted and read back as 5 although it cannot reach the disk.
            Prefs::SetInt("VIRTUAL_CURRENCY", 5);
            const int afterWrite = Prefs::GetInt("VIRTUAL_CURRENCY", -1);
            const std::string name = Prefs::GetString("name");
            Prefs::Close();
            int notices = 0;
            for (const auto& line : Debug::Lines())
                if (line.text.find("will not be saved") != std::string::npos) ++notices;
            return "saved " + std::to_string(saved) + ", coins " + std::to_string(coins) + ", then " +
                   std::to_string(afterWrite) + ", name " + name + ", notices " + std::to_string(notices) +
                   (Debug::Contains("unusable") ? ", called unusable" : "");
        });
        // Restored before the checks, since deleting the files later needs a writable directory.
        chmod(dir.c_str(), 0755);
        chmod(file.c_str(), 0644);

        // The 0 after "saved" is the false that Open returned. A single notice must cover both the
        // failed open and the later write.
        EXPECT_EQ(report, "saved 0, coins 1234, then 5, name bolt, notices 1");
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        EXPECT_EQ(ReadBytes(file), original) << "nothing was written to the player's store";
    }
}

}  // namespace
}  // namespace engine
