/*
 * Opens, checks and serves a single SQLite table of typed key-value rows. The file-level helpers
 * report errors as an optional Problem, where empty means success, and Classify turns its code
 * into the verdict the caller acts on. The three factories check or create the table first, then
 * hand the connection to a PrefsDatabase, which compiles its statements once and reuses them for
 * each call. Reads go through the shared select statement and writes through the upsert or delete
 * statements, so an operation must be done with its statement before another one uses it.
 */
#include "engine/prefs/prefs_database.h"

#include "engine/core/debug.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// This is the text CheckShape expects to find in the schema table. SQLite stores a CREATE
// statement without its IF NOT EXISTS, so this must stay in step with kCreateTable. If only one of
// them changed, a store created now would be rejected as Unusable at its next open.
constexpr std::string_view kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), "
    "value NOT NULL)";
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
    "CHECK(kind IN ('int','float','string')), value NOT NULL)";
// These spellings are stored in each row and must match the CHECK list in the table definition, or
// the write is refused.
constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";
// Serves both as SQLite's own wait for locks and as the limit of the retry loop in SwitchToWal.
constexpr int kBusyTimeoutMs = 2000;

struct Problem {
    int code = SQLITE_OK;
    std::string message;
};

// The message is copied because SQLite may overwrite its buffer on the next call on this
// connection. Take it before any rollback or close.
Problem LastProblem(sqlite3* db) {
    return {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
}

// Only a verdict about the file's contents may move it aside; anything else leaves it where it is.
PrefsDatabase::OpenFailure Classify(int code) {
    // Extended codes keep the primary code in the low byte. For example, SQLITE_IOERR_READ is 266,
    // and 266 & 0xff is 10, plain SQLITE_IOERR, which falls to the default case.
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return PrefsDatabase::OpenFailure::Unusable;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return PrefsDatabase::OpenFailure::ReadOnly;
        // Busy, I/O, out-of-memory and generic SQL errors end here, so an unfamiliar code leaves
        // the file in place.
        default:
            return PrefsDatabase::OpenFailure::Unavailable;
    }
}

// Runs a statement that returns at most one text value; errors come back as a Problem.
std::optional<Problem> QueryText(sqlite3* db, std::string_view sql, std::string& out) {
    // The statement is stepped once, so later rows would be ignored. LastProblem is evaluated
    // before the statement's destructor runs, so the error still belongs to this query.
    SqliteStatement statement(db, sql);
    if (!statement.Valid()) return LastProblem(db);
    const int rc = statement.Step();
    if (rc == SQLITE_DONE) {
        // No row gives an empty string and no Problem; CheckShape relies on this to tell that the
        // table is absent.
        out.clear();
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) return LastProblem(db);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 0));
    // The length is asked for after the text, so it counts the bytes of the UTF-8 form just
    // produced. A NULL column gives a null pointer and length 0, hence an empty string.
    out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement.Get(), 0)));
    return std::nullopt;
}

// One step runs a statement that returns no rows to its end. The result reads as "what went
// wrong", so a true value in an if means failure.
std::optional<Problem> Execute(sqlite3* db, std::string_view sql) {
    std::string ignored;
    return QueryText(db, sql, ignored);
}

// Compares schema text without caring about spacing or keyword case (quoted literals stay exact).
std::string NormalizeSql(std::string_view sql) {
    // Whitespace outside quotes is dropped altogether, so "CREATE TABLE Prefs (key" and "create
    // table prefs(key" both become "createtableprefs(key".
    std::string out;
    bool quoted = false;
    for (const char c : sql) {
        // The flag flips before the tests below. A doubled quote inside a literal flips it twice,
        // so the scan is still inside the literal afterwards.
        if (c == '\'') quoted = !quoted;
        if (!quoted && std::isspace(static_cast<unsigned char>(c))) continue;
        out.push_back(quoted ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

// Keys may hold quotes or control bytes; log them escaped so a log line stays one readable line.
std::string DescribeKey(std::string_view key) {
    // A key made of a, a double quote, b and a newline comes out as "a\"b\x0a". Bytes from 0x80 up
    // pass unchanged, which keeps UTF-8 keys readable; the unsigned cast stops them from comparing
    // as negative and being taken for control bytes.
    std::string out = "\"";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A sound database yields the single row "ok"; otherwise each row describes a finding, and these
// are joined with "; " for the log.
std::optional<Problem> CheckIntegrity(sqlite3* db) {
    // A few findings are enough to explain the verdict in the log.
    SqliteStatement check(db, "PRAGMA integrity_check(4)");
    if (!check.Valid()) return LastProblem(db);
    std::string findings;
    int rc = SQLITE_OK;
    while ((rc = check.Step()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (!findings.empty()) findings += "; ";
        findings += text ? text : "";
    }
    // Keep the log line on one line; SQLite separates its findings with newlines.
    for (char& c : findings)
        if (c == '\n') c = ' ';
    // A failed step is tested before the findings. An interrupted check, for instance on a busy
    // file, thus keeps its own error code and is not mistaken for corruption.
    if (rc != SQLITE_DONE) return LastProblem(db);
    if (findings != "ok") return Problem{SQLITE_CORRUPT, "integrity check failed: " + findings};
    return std::nullopt;
}

// A rejected store goes aside as it is: closing must neither fold its -wal into it nor delete the -wal.
void KeepLogOnClose(sqlite3* db) {
    // The handle is null when SQLite could not even allocate a connection, so there is nothing to
    // configure.
    if (db != nullptr) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// A path as an SQLite file URI: the bytes a URI gives a meaning to are escaped, so any directory name works.
std::string FileUri(const std::filesystem::path& file) {
    // A directory named "50%?" becomes "50%25%3F". The percent sign itself must be escaped, or a
    // name containing "%41" would be decoded to "A".
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri;
}

// Changing the journal mode needs the file to itself and SQLite does not wait for that (it would deadlock
// a reader), so a store another program is opening at the same moment is simply tried again.
std::optional<Problem> SwitchToWal(sqlite3* db, std::string& mode) {
    constexpr int kPauseMs = 10;
    for (int waited = 0;; waited += kPauseMs) {
        auto problem = QueryText(db, "PRAGMA journal_mode=WAL", mode);
        // Only a busy result is retried. With 10 ms pauses and a 2000 ms limit there are at most
        // 201 attempts, the last one when `waited` reaches 2000. On success `mode` holds the
        // journal mode in force, which need not be "wal".
        if (!problem || (problem->code & 0xff) != SQLITE_BUSY || waited >= kBusyTimeoutMs) return problem;
        sqlite3_sleep(kPauseMs);
    }
}

// Checks that the prefs table (if any) has exactly our shape; `missing` tells whether it is absent.
std::optional<Problem> CheckShape(sqlite3* db, bool& missing) {
    // The object type is put in front of its SQL, so a view called prefs gives "view:..." and
    // fails the comparison with "table:...". The coalesce keeps an object without SQL text from
    // looking absent.
    std::string existing;
    // Object names are case-insensitive in SQLite, so "PREFS" would collide with our table too.
    if (auto problem = QueryText(db,
                                 "SELECT type || ':' || coalesce(sql, '') FROM sqlite_master "
                                 "WHERE name = 'prefs' COLLATE NOCASE",
                                 existing)) {
        return problem;
    }
    missing = existing.empty();
    // Reported as SQLITE_CORRUPT so that Classify answers Unusable, although the file itself may
    // be a healthy database with other contents.
    if (!missing && NormalizeSql(existing) != NormalizeSql(std::string("table:").append(kTableSql)))
        return Problem{SQLITE_CORRUPT, "the prefs table has an unexpected shape: " + existing};
    return std::nullopt;
}

// Makes sure the file is a sound database with our table. The table is looked for and created inside one
// write transaction, so two openers of a new file never race each other into "already exists".
std::optional<Problem> CheckAndCreateSchema(sqlite3* db) {
    // Integrity comes first because the schema query means little on a damaged file. The first
    // shape check takes no write lock, so an existing store skips the transaction below.
    if (auto problem = CheckIntegrity(db)) return problem;
    bool missing = false;
    if (auto problem = CheckShape(db, missing)) return problem;
    if (!missing) return std::nullopt;
    if (auto problem = Execute(db, "BEGIN IMMEDIATE")) return problem;
    // Another program may have created the table between the first look and the lock, so the
    // answer is fetched again now that no one else can write. If the table has appeared, the
    // transaction commits without changes.
    auto problem = CheckShape(db, missing);
    if (!problem && missing) problem = Execute(db, kCreateTable);
    if (!problem) problem = Execute(db, "COMMIT");
    // Covers a wrong shape, a failed CREATE and a failed COMMIT alike. The rollback's own result
    // is dropped so that `problem` still names the first cause.
    if (problem) Execute(db, "ROLLBACK");
    return problem;
}

}  // namespace

// Each step must succeed before the next: open, confirm write access, check or create the table,
// switch the journal, compile the statements. The table has to come before the statements, since
// they cannot compile without it.
PrefsDatabase::OpenResult PrefsDatabase::OpenFile(const std::filesystem::path& file) {
    OpenResult result;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Copies the reason out before closing, because the message belongs to the connection. Use
    // this only while `db` is still owned here; once a PrefsDatabase holds it, closing here as
    // well would close it twice.
    auto fail = [&](const Problem& problem) {
        result.failure = Classify(problem.code);
        result.reason = problem.message;
        KeepLogOnClose(db);
        sqlite3_close_v2(db);
        return std::move(result);
    };
    // A failed open usually still returns a handle that carries the message and must be closed.
    // Without a handle, the bare result code supplies the text.
    if (rc != SQLITE_OK) return fail(db ? LastProblem(db) : Problem{rc, sqlite3_errstr(rc)});
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite quietly opens a file it may not write read-only; every later write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(Problem{SQLITE_READONLY, "the file is read-only"});

    if (auto problem = CheckAndCreateSchema(db)) return fail(*problem);

    std::string mode;
    if (auto problem = SwitchToWal(db, mode)) return fail(*problem);
    // Being refused WAL is not an error: the store works in its other journal mode, so this only
    // warns.
    if (mode != "wal")
        Debug::LogWarningf("Prefs: {} stays in journal mode '{}' (WAL unavailable)", file.string(), mode);
    // In WAL mode NORMAL already survives a killed process; only a power cut may lose the last writes.
    if (auto problem = Execute(db, "PRAGMA synchronous=NORMAL")) return fail(*problem);

    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(db, file.string()));
    if (!database->PrepareStatements()) {
        // The destructor closes the connection, so only the reason is taken from it first.
        result.failure = Classify(sqlite3_extended_errcode(db));
        result.reason = std::string("cannot prepare statements: ") + sqlite3_errmsg(db);
        // Must be set before the return, where `database` is destroyed and its destructor closes
        // the connection.
        KeepLogOnClose(db);
        return result;
    }
    result.database = std::move(database);
    return result;
}

// Checks the source, copies it page by page into a memory database, then checks the table's shape
// on the copy. The copy is writable, so a missing table can be created there without touching the
// file.
PrefsDatabase::OpenResult PrefsDatabase::OpenReadOnlyCopy(const std::filesystem::path& file) {
    OpenResult result;
    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    // Both handles start as null and go back to null when given up. Closing a null handle does
    // nothing, so this works at any stage.
    auto fail = [&](const Problem& problem) {
        result.failure = Classify(problem.code);
        result.reason = problem.message;
        sqlite3_close_v2(source);
        sqlite3_close_v2(copy);
        return std::move(result);
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return fail(Problem{SQLITE_CANTOPEN, "there is no store"});

    auto openSource = [&](const std::string& name, int flags) -> std::optional<Problem> {
        // The second attempt reuses this lambda, so the handle left by the first one is closed
        // here.
        sqlite3_close_v2(source);
        source = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &source, flags, nullptr);
        if (rc != SQLITE_OK) return source ? LastProblem(source) : Problem{rc, sqlite3_errstr(rc)};
        sqlite3_extended_result_codes(source, 1);
        return CheckIntegrity(source);
    };
    // The ordinary read-only open comes first because it also sees writes still in the log. The
    // immutable retry skips locks and the log, and a file already judged Unusable does not get it.
    auto problem = openSource(file.string(), SQLITE_OPEN_READONLY);
    // Without write access beside the file the log's index cannot be made; then read the main file alone.
    if (problem && Classify(problem->code) != OpenFailure::Unusable)
        problem = openSource(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (problem) return fail(*problem);

    if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail(Problem{SQLITE_NOMEM, "cannot create an in-memory store"});
    sqlite3_extended_result_codes(copy, 1);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    // Passing -1 copies all pages in a single step, which ends with SQLITE_DONE. If the backup
    // could not start, SQLite leaves the error on the destination connection, so it is read from
    // `copy`.
    const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_extended_errcode(copy);
    if (backup) sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return fail(Problem{rc, std::string("cannot copy the store: ") + sqlite3_errstr(rc)});
    sqlite3_close_v2(source);
    source = nullptr;

    bool missing = false;
    if (auto shape = CheckShape(copy, missing)) return fail(*shape);
    if (missing)
        if (auto created = Execute(copy, kCreateTable)) return fail(*created);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(copy, file.string() + " (read-only copy)"));
    copy = nullptr;  // owned by `database` now
    if (!database->PrepareStatements()) {
        // The reason is read through `database` while it still lives. `fail` is not used because
        // the destructor closes the connection.
        result.reason = std::string("cannot prepare statements: ") + sqlite3_errmsg(database->db_);
        result.failure = OpenFailure::Unavailable;
        return result;
    }
    result.database = std::move(database);
    return result;
}

// Each ":memory:" connection is a separate database, so two stores opened this way share nothing.
std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(db, "memory"));
    // Execute returns a value on failure, so either half being true means the store is unusable.
    // The table must exist before the statements are compiled. On a null return the destructor
    // closes the connection.
    if (Execute(db, kCreateTable) || !database->PrepareStatements()) return nullptr;
    return database;
}

// Takes ownership of `db`. The statements stay empty until PrepareStatements succeeds, so the
// factories call it before handing the object out.
PrefsDatabase::PrefsDatabase(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {}

PrefsDatabase::~PrefsDatabase() {
    // Statements must be finalized before the connection goes.
    select_ = {};
    upsert_ = {};
    erase_ = {};
    eraseAll_ = {};
    begin_ = {};
    commit_ = {};
    // With a statement still alive, sqlite3_close_v2 would put off the real close until that
    // statement was finalized, and the file would stay open.
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::PrepareStatements() {
    select_ = SqliteStatement(db_, "SELECT kind, value FROM prefs WHERE key = ?1");
    // Inserts a new key or updates an existing one in a single statement. Kind and value change
    // together, so a string overwritten by an int leaves no trace of its old kind.
    upsert_ = SqliteStatement(db_,
                              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    erase_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1");
    eraseAll_ = SqliteStatement(db_, "DELETE FROM prefs");
    // IMMEDIATE takes the write lock at once, so a competing writer makes Begin fail rather than a
    // write in the middle of the batch.
    begin_ = SqliteStatement(db_, "BEGIN IMMEDIATE");
    commit_ = SqliteStatement(db_, "COMMIT");
    return select_.Valid() && upsert_.Valid() && erase_.Valid() && eraseAll_.Valid() && begin_.Valid() &&
           commit_.Valid();
}

// An absent key and a key of another kind both return false without logging. After true, the
// caller may read the value from column 1 until the statement is stepped or reset.
bool PrefsDatabase::SeekKind(std::string_view key, std::string_view kind) {
    if (!select_.BindText(1, key)) {
        ReportReadError();
        return false;
    }
    const int rc = select_.Step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        ReportReadError();
        return false;
    }
    // Finding a row shows that reading works again, so a later failure will be logged anew. A key
    // that is absent returns earlier and leaves the flag alone.
    readErrorReported_ = false;
    const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select_.Get(), 0));
    return stored != nullptr && kind == stored;
}

std::optional<int> PrefsDatabase::ReadInt(std::string_view key) {
    StatementUse use(select_);
    if (!SeekKind(key, kKindInt)) return std::nullopt;
    // The type is tested before the value is fetched, since SQLite would otherwise convert text
    // such as "12" to 12. The value column has no declared type, so SQLite keeps what was bound or
    // typed in.
    if (sqlite3_column_type(select_.Get(), 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(select_.Get(), 1);
        // SQLite integers have 64 bits. A stored 3000000000 is above INT_MAX (2147483647), so it
        // is reported as malformed rather than cut down.
        if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    }
    ReportBadValue(key, kKindInt);
    return std::nullopt;
}

std::optional<float> PrefsDatabase::ReadFloat(std::string_view key) {
    StatementUse use(select_);
    if (!SeekKind(key, kKindFloat)) return std::nullopt;
    const int type = sqlite3_column_type(select_.Get(), 1);
    // A whole number typed in by hand is still a fine float.
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
        return static_cast<float>(sqlite3_column_double(select_.Get(), 1));
    ReportBadValue(key, kKindFloat);
    return std::nullopt;
}

std::optional<std::string> PrefsDatabase::ReadString(std::string_view key) {
    StatementUse use(select_);
    if (!SeekKind(key, kKindString)) return std::nullopt;
    if (sqlite3_column_type(select_.Get(), 1) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_.Get(), 1));
        const int size = sqlite3_column_bytes(select_.Get(), 1);
        // The explicit size keeps zero bytes inside the string, and the copy is needed because
        // SQLite's buffer does not outlive the row.
        return std::string(text ? text : "", static_cast<size_t>(size));
    }
    ReportBadValue(key, kKindString);
    return std::nullopt;
}

// Neither kind nor value is looked at, so a key whose value is malformed still counts as present.
bool PrefsDatabase::Contains(std::string_view key) {
    StatementUse use(select_);
    if (!select_.BindText(1, key)) {
        ReportReadError();
        return false;
    }
    const int rc = select_.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportReadError();
    return rc == SQLITE_ROW;
}

// A read failure gives the same empty answer as an absent key and is not logged.
std::string PrefsDatabase::KindOf(std::string_view key) {
    StatementUse use(select_);
    if (!select_.BindText(1, key) || select_.Step() != SQLITE_ROW) return {};
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(select_.Get(), 0));
    return kind ? kind : "";
}

// Shows the value by its actual storage type next to the kind the row claims. A row marked int
// that holds the text abc reads `the int "abc"`, which makes the mismatch visible.
std::string PrefsDatabase::Describe(std::string_view key) {
    StatementUse use(select_);
    if (!select_.BindText(1, key) || select_.Step() != SQLITE_ROW) return {};
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(select_.Get(), 0));
    sqlite3_stmt* row = select_.Get();
    std::string value;
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER:
            value = std::to_string(sqlite3_column_int64(row, 1));
            break;
        case SQLITE_FLOAT:
            value = fmt::format("{}", sqlite3_column_double(row, 1));
            break;
        case SQLITE_TEXT: {
            constexpr size_t kShown = 40;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            const std::string_view all(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 1)));
            // The limit counts bytes before escaping. A 45-byte text shows its first 40 bytes in
            // quotes followed by "...", while one of exactly 40 bytes is shown whole.
            value = DescribeKey(all.substr(0, kShown)) + (all.size() > kShown ? "..." : "");
            break;
        }
        default:
            // Blobs arrive here; NULL is ruled out by the table's NOT NULL.
            value = fmt::format("<{} bytes>", sqlite3_column_bytes(row, 1));
    }
    return fmt::format("the {} {}", kind ? kind : "?", value);
}

// Fills the first two parameters of the upsert; the caller binds the third, the value, before
// FinishWrite.
bool PrefsDatabase::BindKeyAndKind(std::string_view key, std::string_view kind) {
    return upsert_.BindText(1, key) && upsert_.BindText(2, kind);
}

bool PrefsDatabase::FinishWrite(SqliteStatement& statement, bool bound, std::string_view action,
                                std::string_view key) {
    // A failed binding skips the step, so a row with a missing or stale parameter is not written.
    // The error text is read straight away, before another call can replace it.
    if (bound && statement.Step() == SQLITE_DONE) return true;
    Debug::LogErrorf("Prefs: cannot {} {} in {}: {}", action, DescribeKey(key), name_, sqlite3_errmsg(db_));
    return false;
}

bool PrefsDatabase::WriteInt(std::string_view key, int value) {
    StatementUse use(upsert_);
    const bool bound = BindKeyAndKind(key, kKindInt) && upsert_.BindInt(3, value);
    return FinishWrite(upsert_, bound, "write", key);
}

bool PrefsDatabase::WriteFloat(std::string_view key, float value) {
    // SQLite turns NaN into NULL, which the table refuses; say so plainly instead.
    if (std::isnan(value)) {
        Debug::LogErrorf("Prefs: refusing to store NaN under {}; the old value is kept", DescribeKey(key));
        return false;
    }
    StatementUse use(upsert_);
    // The float is widened to a double, which is exact, so ReadFloat's cast back returns the same
    // float.
    const bool bound = BindKeyAndKind(key, kKindFloat) && upsert_.BindDouble(3, value);
    return FinishWrite(upsert_, bound, "write", key);
}

bool PrefsDatabase::WriteString(std::string_view key, std::string_view value) {
    StatementUse use(upsert_);
    const bool bound = BindKeyAndKind(key, kKindString) && upsert_.BindText(3, value);
    return FinishWrite(upsert_, bound, "write", key);
}

// Deleting an absent key succeeds, because a DELETE that matches no rows still finishes with
// SQLITE_DONE.
bool PrefsDatabase::Erase(std::string_view key) {
    StatementUse use(erase_);
    return FinishWrite(erase_, erase_.BindText(1, key), "delete", key);
}

bool PrefsDatabase::EraseAll() {
    StatementUse use(eraseAll_);
    if (eraseAll_.Step() == SQLITE_DONE) return true;
    Debug::LogErrorf("Prefs: cannot delete all keys in {}: {}", name_, sqlite3_errmsg(db_));
    return false;
}

// The first row to claim a key wins, and keys already stored are kept. Given coins=5, coins=7 and
// level=2 in an empty store, coins stays 5 and the result is 2. Do not call this inside an open
// batch: SQLite refuses a nested BEGIN, and nothing would be inserted.
int PrefsDatabase::InsertRows(const std::vector<StoredRow>& rows) {
    SqliteStatement insert(db_, "INSERT OR IGNORE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    if (!insert.Valid() || !Begin()) return 0;
    int stored = 0;
    for (const StoredRow& row : rows) {
        StatementUse use(insert);
        // IGNORE also skips rows that break the kind list or NOT NULL, and a row that cannot be
        // bound is passed over, so one bad row does not cost the others. An ignored row adds 0
        // through sqlite3_changes.
        if (insert.BindText(1, row.key) && insert.BindText(2, row.kind) &&
            sqlite3_bind_value(insert.Get(), 3, row.value.get()) == SQLITE_OK && insert.Step() == SQLITE_DONE)
            stored += sqlite3_changes(db_);
    }
    // When the commit fails, the rows counted above are gone, so the count is 0.
    return Commit() ? stored : 0;
}

// After false no transaction is open and each write commits by itself. Call Commit only after a
// Begin that returned true, or it will report a lost batch that never started.
bool PrefsDatabase::Begin() {
    StatementUse use(begin_);
    if (begin_.Step() == SQLITE_DONE) return true;
    Debug::LogErrorf("Prefs: cannot start a batch in {}: {}; its writes commit one by one", name_,
                     sqlite3_errmsg(db_));
    return false;
}

bool PrefsDatabase::Commit() {
    // SQLite may already have rolled the transaction back after a failed write (disk full, I/O error).
    if (sqlite3_get_autocommit(db_)) {
        Debug::LogErrorf("Prefs: a batch in {} was rolled back by an earlier error; its writes are lost",
                         name_);
        return false;
    }
    StatementUse use(commit_);
    if (commit_.Step() == SQLITE_DONE) return true;
    Debug::LogErrorf("Prefs: cannot commit a batch in {}: {}; its writes are lost", name_,
                     sqlite3_errmsg(db_));
    // A failed COMMIT, such as a busy one, can leave the transaction open. Without the rollback,
    // the next Begin would fail and later writes would join the abandoned batch. It runs after the
    // log line because it would replace the error message.
    Execute(db_, "ROLLBACK");
    return false;
}

void PrefsDatabase::ReportBadValue(std::string_view key, std::string_view kind) {
    // The insertion fails when the key is already in the set, which ends the call. Keys are not
    // removed, so each is reported at most once in the life of this object.
    if (!reportedKeys_.emplace(key).second) return;
    Debug::LogErrorf("Prefs: the {} stored under {} in {} is malformed; reading the default instead", kind,
                     DescribeKey(key), name_);
}

void PrefsDatabase::ReportReadError() {
    // One flag covers all keys, since a read failure concerns the database rather than a single
    // value. SeekKind clears it when it next finds a row.
    if (readErrorReported_) return;
    readErrorReported_ = true;
    Debug::LogErrorf("Prefs: cannot read {}: {}; reading defaults", name_, sqlite3_errmsg(db_));
}

}  // namespace engine
