/*
 * Renames a store file out of the way under a timestamped name, then gives its SQLite companions
 * the same new stem. The free name is chosen once for the whole set, so a companion does not land
 * on an earlier copy either. Rename failures come back through error codes, are logged and end in
 * an empty result.
 */
#include "engine/prefs/quarantine_store.h"

#include "engine/core/debug.h"

#include <array>
#include <chrono>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite's own companion files; a fresh store must never pick up the old store's log.
constexpr std::array<const char*, 2> kCompanionSuffixes = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

// Looks at the link itself, so a dangling symlink still counts as existing; a status that cannot
// be read counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Never overwrites an earlier aside copy: a second failure in the same second gets a counter.
fs::path FreeAsideName(const fs::path& file) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        ".corrupt-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    auto taken = [](const fs::path& candidate) {
        if (Exists(candidate)) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (Exists(WithSuffix(candidate, suffix))) return true;
        return false;
    };
    // Within second 1700000000 the names tried are `.corrupt-1700000000`, then
    // `.corrupt-1700000000-1`, then `-2`, until neither the file nor a companion has the name.
    fs::path candidate = WithSuffix(file, stamp);
    for (int n = 1; taken(candidate); ++n) candidate = WithSuffix(file, stamp + "-" + std::to_string(n));
    return candidate;
}

bool MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    Debug::LogErrorf("Prefs: cannot move {} to {}: {}", from.string(), to.string(), ec.message());
    return false;
}

}  // namespace

std::optional<fs::path> QuarantineStore(const fs::path& file) {
    if (!Exists(file)) {
        Debug::LogErrorf("Prefs: {} cannot be opened and there is no file to move aside", file.string());
        return std::nullopt;
    }
    const fs::path aside = FreeAsideName(file);
    if (!MoveFile(file, aside)) return std::nullopt;
    for (const char* suffix : kCompanionSuffixes) {
        // SQLite finds a log by the database's full name plus suffix, so `prefs.corrupt-5` must
        // pair with `prefs.corrupt-5-wal`.
        const fs::path companion = WithSuffix(file, suffix);
        if (Exists(companion) && !MoveFile(companion, WithSuffix(aside, suffix))) return std::nullopt;
    }
    return aside;
}

}  // namespace engine
