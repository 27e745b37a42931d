/*
 * Drives the preferences store through its public calls and checks what a game would read back,
 * what reached the file and what was logged. Many tests write, close and reopen, so a value that
 * lived only in memory would show up as a default. Where commit timing or storage types matter, a
 * RawDb on the same file gives the outside view. The recovery tests first plant a file while the
 * store is closed, since Open is the call that judges it.
 */
#include "engine/prefs/prefs.h"

#include "engine/core/debug.h"
#include "prefs_fixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace prefs_test;
using namespace std::string_literals;

TEST_F(PrefsTest, ValuesOfEveryKindSurviveReopenWithTheirStorageType) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"negative", -7}};
    const std::vector<std::pair<std::string, float>> floats = {{"pi", 3.14159265f},
                                                               {"tiny", 1e-30f},
                                                               {"negative_half", -0.5f},
                                                               {"largest", std::numeric_limits<float>::max()},
                                                               {"infinite", INFINITY}};
    // The s suffix keeps the zero byte: the value is three bytes long, where a plain literal would
    // end after "a".
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""}, {"utf8", "Robôt ✓ 機"}, {"embedded_nul", "a\0b"s}, {"quotes", "it's \"fine\"; --"}};

    ASSERT_TRUE(Prefs::Open(DataDir() / "nested"));  // the directory does not exist yet
    ASSERT_TRUE(Prefs::IsOpen());
    for (const auto& [key, value] : ints) Prefs::SetInt(key, value);
    for (const auto& [key, value] : floats) Prefs::SetFloat(key, value);
    for (const auto& [key, value] : strings) Prefs::SetString(key, value);
    Prefs::Save();
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::GetInt("max", 5), 5);

    ASSERT_TRUE(Prefs::Open(DataDir() / "nested"));
    for (const auto& [key, value] : ints) EXPECT_EQ(Prefs::GetInt(key, 1), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(Prefs::GetFloat(key, 1.f), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(Prefs::GetString(key, "default"), value) << key;

    RawDb raw(DataDir() / "nested" / "prefs.sqlite");
    EXPECT_EQ(raw.Scalar("PRAGMA journal_mode"), "wal");
    // One row per kind proves that no kind was stored in two ways; a whole float saved as an
    // integer would add "float=integer". ORDER BY 1 fixes the order that the comparison relies on.
    const auto types = raw.Column("SELECT DISTINCT kind || '=' || typeof(value) FROM prefs ORDER BY 1");
    EXPECT_EQ(types, (std::vector<std::string>{"float=real", "int=integer", "string=text"}));
    EXPECT_EQ(Debug::Lines().size(), 0u) << "a healthy store opens silently";
}

TEST_F(PrefsTest, ReadsOfAbsentOrOtherKindReturnTheDefaultAndSetsReplaceTheKind) {
    ASSERT_TRUE(Prefs::OpenInMemory());
    EXPECT_EQ(Prefs::GetInt("absent", 42), 42);
    EXPECT_EQ(Prefs::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetString("absent"), "");

    // An empty optional means that this getter must give back its default. After SetFloat("slot",
    // 1.f), GetInt must return 99 and not 1: kinds are not converted into each other, even when
    // the number would fit.
    struct Case {
        const char* kind;
        std::function<void()> write;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asString;
    };
    // The same key goes through every kind in turn; the last write decides what can be read.
    const std::vector<Case> cases = {
        {"int", [] { Prefs::SetInt("slot", 1); }, 1, {}, {}},
        {"float", [] { Prefs::SetFloat("slot", 1.f); }, {}, 1.f, {}},
        {"string", [] { Prefs::SetString("slot", "1"); }, {}, {}, "1"},
        {"int again", [] { Prefs::SetInt("slot", -3); }, -3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        c.write();
        EXPECT_EQ(Prefs::GetInt("slot", 99), c.asInt.value_or(99));
        EXPECT_EQ(Prefs::GetFloat("slot", 99.f), c.asFloat.value_or(99.f));
        EXPECT_EQ(Prefs::GetString("slot", "none"), c.asString.value_or("none"));
        EXPECT_TRUE(Prefs::HasKey("slot"));
    }

    // Opening again without a Close in between must drop the earlier contents.
    ASSERT_TRUE(Prefs::OpenInMemory());
    EXPECT_FALSE(Prefs::HasKey("slot")) << "every in-memory store starts empty";
}

TEST_F(PrefsTest, KeysAreExactByteStringsNeverSql) {
    // The value stored is the index plus 100, so two keys that collide are caught: the earlier one
    // would read the later one's number. "a", "a\0b" and "a\0c" would be one key if the length
    // were taken up to the zero byte, and "a" and "A" if case were ignored.
    const std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                           "\"double\" 'single'",
                                           "  spaced  key  ",
                                           "",
                                           "a",
                                           "A",
                                           "a\0b"s,
                                           "a\0c"s,
                                           "?1",
                                           "%_*",
                                           "ключ"};
    ASSERT_TRUE(Prefs::Open(DataDir()));
    for (size_t i = 0; i < keys.size(); ++i) Prefs::SetInt(keys[i], static_cast<int>(i) + 100);
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(DataDir()));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(Prefs::HasKey(keys[i])) << i;
        EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    }
    // Two stored keys begin with these two bytes, but a prefix is not a match.
    EXPECT_FALSE(Prefs::HasKey("a\0"s));
    Prefs::DeleteKey(keys[0]);
    EXPECT_FALSE(Prefs::HasKey(keys[0]));

    RawDb raw(StoreFile());
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM prefs"), std::to_string(keys.size() - 1));
}

TEST_F(PrefsTest, DeleteKeyDeleteAllAndHasKeyPersist) {
    ASSERT_TRUE(Prefs::Open(DataDir()));
    Prefs::SetInt("coins", 10);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "bolt");
    Prefs::DeleteKey("coins");
    // Deleting a key that does not exist must do no harm to the others.
    Prefs::DeleteKey("never_written");
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(DataDir()));
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(Prefs::HasKey("volume"));
    EXPECT_TRUE(Prefs::HasKey("name"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("volume"));
    Prefs::SetInt("after", 1);  // the store stays usable after a wipe
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(DataDir()));
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, UnusableStoreIsMovedAsideAndAFreshOneStarts) {
    auto makeDatabase = [](const std::string& sql) {
        // The text is captured by value because the returned function runs after the argument is
        // gone. Its RawDb closes on return, before the test reads the file.
        return [sql](const fs::path& file) {
            RawDb raw(file);
            raw.Exec(sql);
        };
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool withWal;
    };
    // The first four cases damage the bytes of the file; the last three are sound SQLite files
    // whose prefs has the wrong shape. PREFS in capitals still takes the name, since SQLite
    // compares table names without regard to case.
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::string bytes;
             // A fixed pattern keeps the case repeatable: 7919 leaves 138 modulo 251, so the bytes
             // run 0, 138, 25 and so on, which is no SQLite header.
             for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
             WriteBytes(file, bytes);
         },
         true},
        {"short text file", [](const fs::path& file) { WriteBytes(file, "coins=100\n"); }, false},
        {"truncated database",
         [](const fs::path& file) {
             {
                 // The inner block closes the connection first, so the cut falls on a finished
                 // file that has lost the pages in its second half.
                 RawDb raw(file);
                 raw.Exec(std::string(kGoodSchema) +
                          ";WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO prefs SELECT 'key' || i, 'string', hex(randomblob(60)) FROM n;");
             }
             fs::resize_file(file, fs::file_size(file) / 2);
         },
         false},
        {"damaged table page",
         [](const fs::path& file) {
             {
                 RawDb raw(file);
                 // The page size has to be set before the first table is created, or SQLite keeps
                 // its default and the offsets below would miss page 2.
                 raw.Exec(std::string("PRAGMA page_size = 1024;") + kGoodSchema +
                          "; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                          "INSERT INTO prefs SELECT 'key' || i, 'int', i FROM n;");
             }
             // Page 2 holds the table's root; scribbling over its cells leaves the schema readable.
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             // Page 2 starts at byte 1024. Skipping 8 more leaves the page type and cell count in
             // place, so the damage covers bytes 1032 to 1231. Opening with in and out together
             // edits the file without emptying it.
             out.seekp(1024 + 8);
             for (int i = 0; i < 200; ++i) out.put(static_cast<char>(i * 37));
         },
         false},
        {"table without the kind column",
         makeDatabase(
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('a','1')"),
         false},
        {"table without the kind check",
         makeDatabase("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)"), false},
        {"prefs is a view", makeDatabase("CREATE TABLE other(x); CREATE VIEW PREFS AS SELECT x FROM other"),
         false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Close();
        Debug::ClearLines();
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        WriteBytes(DataDir() / "settings.cfg", "resolution=1280x720\n");
        // This name also starts with "prefs.sqlite", so a move that went by prefix alone would
        // take it along.
        WriteBytes(DataDir() / "prefs.sqlite.bak", "an old copy");
        c.make(StoreFile());
        if (c.withWal) WriteBytes(fs::path(StoreFile().string() + "-wal"), "not a log either");
        // Has to be read before Open, which replaces the file at this path.
        const std::string original = ReadBytes(StoreFile());

        EXPECT_TRUE(Prefs::Open(DataDir()));
        const auto aside = AsideFiles();
        // Fatal on a mismatch, because aside[0] is used from here on.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        if (c.withWal) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "not a log either");
        }
        EXPECT_TRUE(Debug::Contains(StoreFile().string()));
        EXPECT_TRUE(Debug::Contains(aside[0].filename().string()));
        EXPECT_EQ(CountLines(LogLevel::Warning, "moved it aside"), 1);
        EXPECT_EQ(ReadBytes(DataDir() / "settings.cfg"), "resolution=1280x720\n");
        EXPECT_EQ(ReadBytes(DataDir() / "prefs.sqlite.bak"), "an old copy");

        Prefs::SetInt("coins", 7);
        Prefs::Close();
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with("-shm"))
                names.insert(name);  // SQLite may leave its index file beside the log
        }
        // Comparing the whole set also catches stray files. A "prefs.sqlite-wal" is not expected,
        // as SQLite removes the log when the last connection closes properly.
        std::set<std::string> expected = {"settings.cfg", "prefs.sqlite.bak", "prefs.sqlite",
                                          aside[0].filename().string()};
        if (c.withWal) expected.insert(aside[0].filename().string() + "-wal");
        EXPECT_EQ(names, expected);

        // Clearing first makes sure that a line with "unusable" could only come from this second
        // Open.
        Debug::ClearLines();
        ASSERT_TRUE(Prefs::Open(DataDir()));
        EXPECT_EQ(Prefs::GetInt("coins"), 7);
        EXPECT_FALSE(Debug::Contains("unusable")) << "the fresh store is healthy";
    }

    // A later failure, even within the same second, never overwrites an earlier aside copy.
    Prefs::Close();
    WriteBytes(StoreFile(), "broken again, and quickly");
    EXPECT_TRUE(Prefs::Open(DataDir()));
    // Each pass of the loop wiped the directory, so one copy is left from the last case and this
    // failure adds the second.
    EXPECT_EQ(AsideFiles().size(), 2u);
}

TEST_F(PrefsTest, LockedStoreIsLeftInPlace) {
    fs::create_directories(DataDir());
    RawDb other(StoreFile());  // another running game holds the store in rollback-journal mode
    // The row is committed before BEGIN EXCLUSIVE takes the lock. In rollback-journal mode that
    // lock shuts out readers too; in WAL mode others could still read, and the case would not
    // arise.
    other.Exec(std::string(kGoodSchema) + "; INSERT INTO prefs VALUES('coins', 'int', 5); BEGIN EXCLUSIVE");

    EXPECT_FALSE(Prefs::Open(DataDir()));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(Debug::Contains("unavailable"));
    Prefs::SetInt("coins", 6);  // goes to memory, never crashes
    EXPECT_EQ(Prefs::GetInt("coins"), 6);
    // Releases the lock; the 6 written meanwhile lived in memory and must not reach the file,
    // which still holds 5 below.
    other.Exec("COMMIT");
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(DataDir()));
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
}

TEST_F(PrefsTest, MalformedStoredValuesReadAsDefaultWithOneError) {
    ASSERT_TRUE(Prefs::Open(DataDir()));
    // Opening once lets the store create its own table, so the rows below go into the real schema.
    Prefs::Close();
    {
        RawDb raw(StoreFile());
        // 1099511627776 is 2 to the power of 40, beyond an int's 2147483647. The next three rows
        // hold a storage type that does not fit their kind. An integer under 'float' is the
        // exception and reads as 3.0.
        raw.Exec(
            "INSERT INTO prefs VALUES('huge', 'int', 1099511627776), ('int_text', 'int', '12'), "
            "('float_text', 'float', 'x'), ('string_number', 'string', 5), ('whole_float', 'float', 3)");
    }
    ASSERT_TRUE(Prefs::Open(DataDir()));
    // Three rounds stand for a game that asks on every frame: twelve failed reads, yet one error
    // for each of the four bad keys.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Prefs::GetInt("huge", -1), -1);
        EXPECT_EQ(Prefs::GetInt("int_text", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("float_text", -1.f), -1.f);
        EXPECT_EQ(Prefs::GetString("string_number", "d"), "d");
    }
    EXPECT_EQ(Prefs::GetFloat("whole_float"), 3.f);
    EXPECT_EQ(CountLines(LogLevel::Error, "\"huge\""), 1);
    EXPECT_EQ(CountLines(LogLevel::Error, "malformed"), 4);

    Prefs::SetFloat("volume", 0.75f);
    // SQLite turns a bound NaN into NULL, so the store has to refuse it with a message and keep
    // the earlier 0.75.
    Prefs::SetFloat("volume", std::nanf(""));
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_TRUE(Debug::Contains("NaN"));
}

TEST_F(PrefsTest, BatchCommitsOnceWhenTheOutermostEnds) {
    ASSERT_TRUE(Prefs::Open(DataDir()));
    // In WAL mode this connection can read while a batch still has its transaction open, and it
    // sees the last committed state.
    RawDb reader(StoreFile());
    auto committedKeys = [&] { return reader.Scalar("SELECT count(*) FROM prefs"); };

    Prefs::SetInt("before", 1);
    EXPECT_EQ(committedKeys(), "1") << "outside a batch every write commits at once";
    {
        Prefs::Batch outer;
        Prefs::SetInt("a", 1);
        {
            Prefs::Batch inner;
            Prefs::SetString("b", "two");
            Prefs::DeleteKey("before");
        }
        // The count stays 1 because "before" is still there for the reader, while "a", "b" and its
        // deletion are pending. When the outer batch ends, all of it appears together: a, b and c
        // make 3.
        EXPECT_EQ(committedKeys(), "1") << "an inner batch joins the outer transaction";
        EXPECT_EQ(Prefs::GetString("b"), "two") << "the game reads its own pending writes";
        Prefs::SetFloat("c", 3.f);
        EXPECT_EQ(committedKeys(), "1");
    }
    EXPECT_EQ(committedKeys(), "3");
    EXPECT_EQ(reader.Scalar("SELECT count(*) FROM prefs WHERE key = 'before'"), "0");

    Prefs::SetInt("after", 1);
    EXPECT_EQ(committedKeys(), "4");

    {
        Prefs::Batch batch;
        Prefs::SetInt("closed_inside", 1);
        // The batch object is destroyed after this Close, so its destructor must cope with a store
        // that is no longer open.
        Prefs::Close();  // closing mid-batch keeps what was written
    }
    ASSERT_TRUE(Prefs::Open(DataDir()));
    EXPECT_EQ(Prefs::GetInt("closed_inside"), 1);
}

TEST_F(PrefsTest, KilledProcessKeepsEveryCompletedWrite) {
    // The parent has no store open here, which matters because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Debug::SetEchoToStderr(false);
        Prefs::Open(DataDir());
        Prefs::SetInt("coins", 120);
        Prefs::SetString("name", "bolt");
        {
            // The block ends before the kill, so this batch has committed and counts as a
            // completed write.
            Prefs::Batch batch;
            Prefs::SetFloat("volume", 0.25f);
        }
        raise(SIGKILL);  // no Close, no exit handlers
        // Reached only if the signal failed; it keeps the child from running on into the parent's
        // tests, and the exit status then fails the check below.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(Prefs::Open(DataDir()));
    EXPECT_EQ(Prefs::GetInt("coins"), 120);
    EXPECT_EQ(Prefs::GetString("name"), "bolt");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
}

TEST_F(PrefsTest, UnopenedStoreReadsDefaultsAndWarnsOnce) {
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::GetInt("coins", 3), 3);
    EXPECT_EQ(Prefs::GetString("name", "x"), "x");
    EXPECT_FALSE(Prefs::HasKey("coins"));
    Prefs::SetInt("coins", 4);
    Prefs::SetFloat("volume", 1.f);
    {
        Prefs::Batch batch;
        Prefs::SetString("name", "y");
    }
    Prefs::DeleteKey("volume");
    Prefs::Save();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(CountLines(LogLevel::Warning, "before the store was opened"), 1);
    // Counts lines of any level, so the batch, the delete and Save must not add a message of their
    // own.
    EXPECT_EQ(Debug::Lines().size(), 1u);
}

TEST_F(PrefsTest, DefaultDataDirFollowsTheEnvironment) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        // Copied into a string because a later setenv may invalidate the pointer from getenv. An
        // unset variable stays distinct from an empty one.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedXdg = saved("XDG_DATA_HOME");
    const auto savedHome = saved("HOME");
    auto set = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };

    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // XDG_DATA_HOME counts only as an absolute path; unset, empty or relative, it gives way to
    // HOME. With neither set, a folder under the working directory is used.
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/pilot", "/data/xdg/robot-arena"},
        {std::nullopt, "/home/pilot", "/home/pilot/.local/share/robot-arena"},
        {"", "/home/pilot", "/home/pilot/.local/share/robot-arena"},
        {"relative/xdg", "/home/pilot", "/home/pilot/.local/share/robot-arena"},
        {std::nullopt, std::nullopt, "./robot-arena-data"},
    };
    for (const auto& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // Not fatal, so that a mismatch still reaches the lines that restore the environment for
        // later tests.
        EXPECT_EQ(Prefs::DefaultDataDir(), c.expected);
    }
    set("XDG_DATA_HOME", savedXdg);
    set("HOME", savedHome);
}

}  // namespace
}  // namespace engine
