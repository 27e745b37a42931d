#pragma once
// Owns one prepared SQLite statement so the prefs store can keep it cached for the whole session.
#include <sqlite3.h>

#include <string_view>

namespace engine {

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Prepares `sql` on `db`; on failure the statement stays empty and `Valid()` is false.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* Get() const { return stmt_; }

    // Binds text by exact byte length, so keys with NULs or SQL punctuation stay plain data.
    // The text must outlive the current use (until Reset()).
    bool BindText(int index, std::string_view text);
    bool BindInt(int index, sqlite3_int64 value);
    bool BindDouble(int index, double value);

    // Steps once; returns the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
    int Step();
    // Clears bindings and rewinds, ready for the next use of the cached statement.
    void Reset();

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a cached statement when the scope that used it ends, whatever path it takes.
class StatementUse {
public:
    explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.Reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    SqliteStatement& statement_;
};

}  // namespace engine
