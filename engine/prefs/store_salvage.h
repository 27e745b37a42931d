#pragma once
// Reads what can still be read from a damaged preferences store, row by row, before it is moved aside.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SqliteValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};

// One row that passes the table's rules: a text key, a known kind and a value that is not NULL.
struct StoredRow {
    std::string key;
    std::string kind;
    std::unique_ptr<sqlite3_value, SqliteValueFree> value;  // exactly as stored, type included
};

struct SalvagedRows {
    std::vector<StoredRow> rows;
    int refused = 0;           // rows read that break the table's rules (or repeat a key)
    int unreadable = 0;        // rows the store counts but that lie in pages that cannot be read
    bool unknownLoss = false;  // parts could not be read and nothing says how many rows they held
};

// Reads every row of the prefs table of `file` that can still be read, without writing to the file.
SalvagedRows SalvageRows(const std::filesystem::path& file);

}  // namespace engine
