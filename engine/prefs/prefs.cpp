/*
 * Keeps the game's preferences in one store shared by all calls: a database file, a read-only copy
 * of it, or plain memory. Open tries the file first and steps down from there, so the game runs on
 * even when nothing can be saved. Reads go through Readable and fall back to the caller's default;
 * writes go through Writable, which creates a scratch store if there is none and begins the
 * transaction of a running batch. Close, or the end of the outermost batch, commits that
 * transaction.
 */
#include "engine/prefs/prefs.h"

#include "engine/core/debug.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/quarantine_store.h"
#include "engine/prefs/store_salvage.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";

struct PrefsState {
    std::unique_ptr<PrefsDatabase> database;
    bool opened = false;  // false while `database` is only the scratch store for writes made before Open
    int batchDepth = 0;
    bool batchTransactionOpen = false;  // begun lazily at the first write inside a batch

    ~PrefsState() {
        // Runs before the members are destroyed, so a batch still open at program exit is
        // committed while its database exists.
        if (database && batchTransactionOpen) database->Commit();
    }
};

PrefsState& State() {
    // Built on the first call, so preferences work whatever the order of static initialisation.
    static PrefsState state;
    return state;
}

// May return null; Writable then tries again at the next write.
std::unique_ptr<PrefsDatabase> OpenMemoryStore() {
    auto database = PrefsDatabase::OpenMemory();
    if (!database) Debug::LogError("Prefs: cannot even create an in-memory store; reads return defaults");
    return database;
}

// The last resort: the game keeps running, its preferences just do not outlive this run.
bool FallBackToMemory() {
    // The constant false lets Open return this call directly as its "not saved" answer.
    State().database = OpenMemoryStore();
    return false;
}

std::string DescribeLoss(const SalvagedRows& salvage) {
    // With 2 rows refused and 1 unreadable this reads "3 lost".
    std::string lost = std::to_string(salvage.refused + salvage.unreadable) + " lost";
    if (salvage.unknownLoss) lost += ", and whatever the unreadable parts held";
    return lost;
}

// A store that cannot be written is read into memory: the player's values stay, the run saves nothing.
std::unique_ptr<PrefsDatabase> OpenReadOnly(const fs::path& file, const std::string& reason) {
    auto result = PrefsDatabase::OpenReadOnlyCopy(file);
    if (result.database) {
        Debug::LogWarningf(
            "Prefs: {} cannot be written ({}); its values are read, but progress made in this "
            "run will not be saved",
            file.string(), reason);
        return std::move(result.database);
    }
    Debug::LogErrorf("Prefs: {} cannot be written ({}) nor read ({}); preferences stay in memory",
                     file.string(), reason, result.reason);
    // Null sends Open on to the memory store.
    return nullptr;
}

// The store a run uses, and whether what it writes outlives the run.
struct OpenedStore {
    std::unique_ptr<PrefsDatabase> database;
    bool saved = false;
};

// Moves a damaged store aside and starts a fresh one holding every row that could still be read.
OpenedStore Recover(const fs::path& file, const std::string& reason) {
    // The rows must be read before the file is moved, as it is no longer at this path afterwards.
    const SalvagedRows salvage = SalvageRows(file);
    const auto aside = QuarantineStore(file);
    OpenedStore store;
    // A fresh file is opened only once the old one is out of the way; otherwise the damaged store
    // would be opened again.
    if (aside) {
        auto result = PrefsDatabase::OpenFile(file);
        store.database = std::move(result.database);
        store.saved = store.database != nullptr;
        if (!store.saved)
            Debug::LogErrorf("Prefs: cannot create a fresh store at {} ({}); preferences stay in memory",
                             file.string(), result.reason);
    }
    // Reached when the move or the fresh store failed: the salvaged rows then live in memory for
    // this run.
    if (!store.database) store.database = OpenMemoryStore();
    const int kept = store.database ? store.database->InsertRows(salvage.rows) : 0;
    SalvagedRows lost;
    // Rows the new store did not take count as refused too: 1 refused while reading, 10 read and 8
    // kept make 1 + 10 - 8 = 3.
    lost.refused = salvage.refused + static_cast<int>(salvage.rows.size()) - kept;
    lost.unreadable = salvage.unreadable;
    lost.unknownLoss = salvage.unknownLoss;
    // If the move worked but the fresh store did not open, the error above was already logged and
    // neither message follows.
    if (!aside) {
        Debug::LogErrorf(
            "Prefs: {} is unusable ({}) and could not be moved aside; preferences stay in memory, with the "
            "{} "
            "rows that could still be read ({})",
            file.string(), reason, kept, DescribeLoss(lost));
    } else if (store.saved) {
        Debug::LogWarningf(
            "Prefs: {} was unusable ({}); moved it aside to {} and started a fresh store with the {} rows "
            "that "
            "could still be read ({})",
            file.string(), reason, aside->string(), kept, DescribeLoss(lost));
    }
    return store;
}

// Opens `file`: a damaged one is salvaged and moved aside once, an unwritable one is read into memory, and
// anything else leaves the file alone and keeps preferences in memory.
OpenedStore OpenOrRecover(const fs::path& file) {
    auto result = PrefsDatabase::OpenFile(file);
    if (result.database) return {std::move(result.database), true};
    switch (result.failure) {
        case PrefsDatabase::OpenFailure::ReadOnly:
            // Marked unsaved even when the copy opens, because writes reach only the copy in
            // memory.
            return {OpenReadOnly(file, result.reason), false};
        case PrefsDatabase::OpenFailure::Unusable:
            return Recover(file, result.reason);
        default:
            Debug::LogErrorf(
                "Prefs: {} is unavailable ({}); it is left as it is and preferences stay in memory",
                file.string(), result.reason);
            // The empty result makes Open fall back to memory without touching the file.
            return {};
    }
}

// Null when there is no store; reading never creates one, unlike writing.
PrefsDatabase* Readable() {
    return State().database.get();
}

// The store for a write, joining the running batch's transaction.
PrefsDatabase* Writable() {
    PrefsState& state = State();
    if (!state.database) {
        state.database = OpenMemoryStore();
        if (!state.database) return nullptr;
        Debug::LogWarning(
            "Prefs: written before the store was opened; keeping preferences in memory, they will not be "
            "saved");
    }
    // Begun at the first write, so a batch that only reads opens no transaction. If Begin fails
    // the flag stays false and the next write tries again.
    if (state.batchDepth > 0 && !state.batchTransactionOpen)
        state.batchTransactionOpen = state.database->Begin();
    return state.database.get();
}

// Does nothing but clear the flag when no transaction is open, so Close can call it at any time.
void EndBatchTransaction() {
    PrefsState& state = State();
    if (state.batchTransactionOpen && state.database) state.database->Commit();
    state.batchTransactionOpen = false;
}

}  // namespace

bool Prefs::Open(const fs::path& dataDir) {
    // Also drops a scratch store: values written before Open are not carried into the file.
    Close();
    PrefsState& state = State();
    // Set before anything can fail, so IsOpen is true even when Open returns false and runs on
    // memory.
    state.opened = true;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // The error_code overload reports failure instead of throwing, and a directory that already
    // exists is no error.
    if (ec || dataDir.empty()) {
        Debug::LogErrorf("Prefs: cannot create the data directory '{}': {}; preferences stay in memory",
                         dataDir.string(), ec ? ec.message() : "empty path");
        return FallBackToMemory();
    }
    OpenedStore store = OpenOrRecover(dataDir / kFileName);
    if (!store.database) return FallBackToMemory();
    state.database = std::move(store.database);
    // False for a read-only copy or a memory store, though both still serve reads and writes.
    return store.saved;
}

bool Prefs::OpenInMemory() {
    Close();
    State().opened = true;
    State().database = OpenMemoryStore();
    return State().database != nullptr;
}

void Prefs::Close() {
    // The commit must come before the reset, while the database still exists. The batch depth is
    // kept, so a batch that outlives Close begins a new transaction at its next write.
    EndBatchTransaction();
    State().database.reset();
    State().opened = false;
}

bool Prefs::IsOpen() {
    // A scratch store made by an early write does not count as open.
    return State().opened && State().database;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    PrefsDatabase* database = Readable();
    // The default covers both a missing store and a read that finds no value.
    return database ? database->ReadInt(key).value_or(defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    PrefsDatabase* database = Readable();
    return database ? database->ReadFloat(key).value_or(defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsDatabase* database = Readable();
    if (database)
        if (auto value = database->ReadString(key)) return std::move(*value);
    return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    if (PrefsDatabase* database = Writable()) database->WriteInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (PrefsDatabase* database = Writable()) database->WriteFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsDatabase* database = Writable()) database->WriteString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    PrefsDatabase* database = Readable();
    return database && database->Contains(key);
}

Prefs::Kind Prefs::KindOf(std::string_view key) {
    PrefsDatabase* database = Readable();
    const std::string kind = database ? database->KindOf(key) : std::string();
    if (kind == "int") return Kind::Int;
    if (kind == "float") return Kind::Float;
    if (kind == "string") return Kind::String;
    // Reached for a missing store and for any kind other than the three above.
    return Kind::None;
}

std::string Prefs::Describe(std::string_view key) {
    PrefsDatabase* database = Readable();
    const std::string text = database ? database->Describe(key) : std::string();
    return text.empty() ? "nothing" : text;
}

// Counts as a write: it joins a running batch and, before Open, creates the scratch store.
void Prefs::DeleteKey(std::string_view key) {
    if (PrefsDatabase* database = Writable()) database->Erase(key);
}

void Prefs::DeleteAll() {
    if (PrefsDatabase* database = Writable()) database->EraseAll();
}

// Empty because each setter writes to the database at once. Inside a batch, calling this does not
// commit early; the end of the batch does.
void Prefs::Save() {}

fs::path Prefs::DefaultDataDir() {
    // Relative XDG paths are invalid by the base-directory rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "robot-arena";
    // A HOME of /home/player gives /home/player/.local/share/robot-arena.
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/robot-arena";
    // With neither variable usable, the directory is relative to wherever the game was started.
    return fs::path(".") / "robot-arena-data";
}

Prefs::Batch::Batch() {
    ++State().batchDepth;
}

Prefs::Batch::~Batch() {
    PrefsState& state = State();
    // Only the outermost batch commits: with two nested, the inner one takes the depth from 2 to 1
    // and leaves the transaction open, the outer one takes it to 0.
    if (state.batchDepth > 0 && --state.batchDepth == 0) EndBatchTransaction();
}

}  // namespace engine
