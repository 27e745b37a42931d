#pragma once
// One open preferences database: opening and shape checks, cached statements, typed reads and writes.
#include "engine/prefs/sqlite_statement.h"
#include "engine/prefs/store_salvage.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class PrefsDatabase {
public:
    enum class OpenFailure {
        None,
        Unusable,     // the file is damaged, not a database or has a foreign shape; safe to move aside
        Unavailable,  // busy, locked, out of memory or an I/O error; says nothing about the file, so leave it
        ReadOnly,     // the file or its directory cannot be written; it can still be read
    };
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> database;
        OpenFailure failure = OpenFailure::None;
        std::string reason;
    };

    // Opens or creates the store at `file` and checks it; `database` is empty when it failed.
    static OpenResult OpenFile(const std::filesystem::path& file);
    // Copies a store that cannot be written into memory, without writing to it: the run reads the player's
    // values and its own writes, none of which are saved.
    static OpenResult OpenReadOnlyCopy(const std::filesystem::path& file);
    // A fresh, empty store that lives only as long as the returned object; null if SQLite fails.
    static std::unique_ptr<PrefsDatabase> OpenMemory();

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Typed reads: empty when the key is absent, stored as another kind, or holds a malformed value.
    std::optional<int> ReadInt(std::string_view key);
    std::optional<float> ReadFloat(std::string_view key);
    std::optional<std::string> ReadString(std::string_view key);
    // True when any value is stored under `key`.
    bool Contains(std::string_view key);
    // The stored kind ("int", "float", "string"), empty when absent.
    std::string KindOf(std::string_view key);
    // The stored value as a log line shows it (kind and value, long text shortened), empty when absent.
    std::string Describe(std::string_view key);

    // Writes replace whatever is stored under `key`, kind included; false (and logged) on failure.
    bool WriteInt(std::string_view key, int value);
    bool WriteFloat(std::string_view key, float value);
    bool WriteString(std::string_view key, std::string_view value);
    bool Erase(std::string_view key);
    bool EraseAll();

    // Adds rows read from a damaged store, in one transaction; returns how many were stored.
    int InsertRows(const std::vector<StoredRow>& rows);

    // Explicit transaction for batches; Commit() reports (and logs) a lost or failed transaction.
    bool Begin();
    bool Commit();

private:
    PrefsDatabase(sqlite3* db, std::string name);
    bool PrepareStatements();
    // Leaves the select statement on the row of `key` when it is stored as `kind`.
    bool SeekKind(std::string_view key, std::string_view kind);
    bool BindKeyAndKind(std::string_view key, std::string_view kind);
    // Steps a bound write and logs why it failed (binding included).
    bool FinishWrite(SqliteStatement& statement, bool bound, std::string_view action, std::string_view key);
    void ReportBadValue(std::string_view key, std::string_view kind);
    void ReportReadError();

    sqlite3* db_ = nullptr;
    std::string name_;  // the file path or "memory", for log lines
    SqliteStatement select_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    SqliteStatement eraseAll_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    // Reads can run every frame, so each broken value and read failure is logged only once.
    std::unordered_set<std::string> reportedKeys_;
    bool readErrorReported_ = false;
};

}  // namespace engine
