/*
 * Gives a test a closed store, an empty log and its own temporary root, then closes the store and
 * deletes the root again. Prefs and Debug are used through static calls, so their state outlives a
 * test and has to be reset between tests. Tests drive the store through Prefs and then look at the
 * result from outside: RawDb queries the database file, ReadBytes compares it byte for byte, and
 * AsideFiles and CountLines find what a recovery left behind.
 */
#pragma once
// Shared pieces of the preferences store tests: a temporary data directory, a second raw connection.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/debug.h"
#include "engine/prefs/prefs.h"

namespace engine::prefs_test {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite converts nothing on insert: the integer 5 stays
// an integer and '12' stays text.
constexpr const char* kGoodSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), "
    "value NOT NULL)";

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second, independent connection: sees only what the store has committed.
class RawDb {
public:
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
    }
    // First column of every row, as text.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // SQL NULL comes back as a null pointer and becomes the word NULL; text is cut at its
            // first zero byte.
            rows.emplace_back(text ? text : "NULL");
        }
        sqlite3_finalize(statement);
        return rows;
    }
    std::string Scalar(const std::string& sql) {
        const auto rows = Column(sql);
        return rows.empty() ? "<no row>" : rows.front();
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        Debug::ClearLines();
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so root_ can be taken from pattern only
        // after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        Prefs::Close();
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(root_, ec);
    }

    fs::path DataDir() const { return root_ / "data"; }
    fs::path StoreFile() const { return DataDir() / "prefs.sqlite"; }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            const std::string name = entry.path().filename().string();
            // A log or index file moved along with the store shares this prefix; leaving those out
            // makes one moved store count as one.
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }

    static int CountLines(LogLevel level, std::string_view fragment) {
        int count = 0;
        for (const auto& line : Debug::Lines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
        return count;
    }

    fs::path root_;
};

}  // namespace engine::prefs_test
