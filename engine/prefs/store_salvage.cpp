#include "engine/prefs/store_salvage.h"

#include "engine/prefs/sqlite_statement.h"

#include <climits>
#include <optional>
#include <set>
#include <string_view>

namespace engine {
namespace {

// A read-only connection that leaves the damaged file and its log exactly as they were.
class ReadOnlyConnection {
public:
    explicit ReadOnlyConnection(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    ~ReadOnlyConnection() { sqlite3_close_v2(db_); }
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

std::optional<sqlite3_int64> QueryInt(sqlite3* db, std::string_view sql) {
    SqliteStatement statement(db, sql);
    if (!statement.Valid() || statement.Step() != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(statement.Get(), 0);
}

// The prefs table holds our three columns (whatever else its shape says).
bool HasOurColumns(sqlite3* db) {
    return QueryInt(db,
                    "SELECT count(*) FROM pragma_table_info('prefs') "
                    "WHERE lower(name) IN ('key', 'kind', 'value')")
               .value_or(0) == 3;
}

bool IsKind(std::string_view kind) {
    return kind == "int" || kind == "float" || kind == "string";
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

class RowCollector {
public:
    explicit RowCollector(SalvagedRows& out) : out_(out) {}

    void Take(sqlite3_stmt* statement) {
        ++seen_;
        if (sqlite3_column_type(statement, 1) != SQLITE_TEXT ||
            sqlite3_column_type(statement, 2) != SQLITE_TEXT ||
            sqlite3_column_type(statement, 3) == SQLITE_NULL) {
            ++out_.refused;
            return;
        }
        std::string key(ColumnText(statement, 1));
        const std::string_view kind = ColumnText(statement, 2);
        if (!IsKind(kind) || !keys_.insert(key).second) {
            ++out_.refused;
            return;
        }
        StoredRow row{std::move(key), std::string(kind), {}};
        row.value.reset(sqlite3_value_dup(sqlite3_column_value(statement, 3)));
        if (!row.value) {
            ++out_.refused;
            return;
        }
        out_.rows.push_back(std::move(row));
    }
    int seen() const { return seen_; }

private:
    SalvagedRows& out_;
    std::set<std::string> keys_;
    int seen_ = 0;
};

// Walks the table in rowid order; where a page cannot be read, seeks ever further past it, so the rows
// beyond a damaged leaf are still found. True when the walk met no damage.
bool ScanByRowid(SqliteStatement& scan, RowCollector& collector) {
    bool clean = true;
    sqlite3_int64 from = LLONG_MIN;
    sqlite3_int64 last = 0;  // rowids of a store start at 1
    sqlite3_int64 skip = 1;
    while (true) {
        scan.Reset();
        scan.BindInt(1, from);
        int rc = SQLITE_OK;
        bool any = false;
        while ((rc = scan.Step()) == SQLITE_ROW) {
            any = true;
            last = sqlite3_column_int64(scan.Get(), 0);
            collector.Take(scan.Get());
        }
        if (rc == SQLITE_DONE) break;
        clean = false;
        skip = any ? 1 : skip * 2;
        if (last > LLONG_MAX - skip || skip > (1ll << 40)) break;
        from = last + skip;
    }
    scan.Reset();
    return clean;
}

}  // namespace

SalvagedRows SalvageRows(const std::filesystem::path& file) {
    SalvagedRows out;
    ReadOnlyConnection connection(file);
    sqlite3* db = connection.get();
    const auto isTable = db ? QueryInt(db,
                                       "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                       "name = 'prefs' COLLATE NOCASE")
                            : std::nullopt;
    if (!isTable) {
        out.unknownLoss = true;  // not even the schema can be read
        return out;
    }
    if (*isTable == 0) return out;
    const auto counted = QueryInt(db, "SELECT count(*) FROM prefs");
    if (!HasOurColumns(db)) {
        // Without a kind nothing says how a value is meant to be read.
        if (counted)
            out.refused = static_cast<int>(*counted);
        else
            out.unknownLoss = true;
        return out;
    }

    RowCollector collector(out);
    bool clean = true;
    SqliteStatement byRowid(db, "SELECT rowid, key, kind, value FROM prefs WHERE rowid >= ?1 ORDER BY rowid");
    if (byRowid.Valid()) {
        clean = ScanByRowid(byRowid, collector);
    } else {
        // A table without rowids can only be read front to back until the first damage.
        SqliteStatement plain(db, "SELECT NULL, key, kind, value FROM prefs");
        int rc = SQLITE_DONE;
        if (plain.Valid())
            while ((rc = plain.Step()) == SQLITE_ROW) collector.Take(plain.Get());
        clean = plain.Valid() && rc == SQLITE_DONE;
    }
    if (!clean) {
        if (counted && *counted > collector.seen())
            out.unreadable = static_cast<int>(*counted - collector.seen());
        else
            out.unknownLoss = true;
    }
    return out;
}

}  // namespace engine
