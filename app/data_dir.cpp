/*
 * Chooses the directory for preferences and the log, and keeps other copies of the program out of
 * it with a lock on a file inside. ClaimDataDir calls DataDirLock::Acquire and turns its state
 * into either an exit code or permission to carry on. The lock lasts only as long as the open
 * descriptor, so the DataDirLock object must outlive all use of the directory.
 */
#include "app/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "app/game_loop.h"
#include "engine/core/debug.h"
#include "engine/prefs/prefs.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockName = "robot-arena.lock";
constexpr const char* kStoreName = "prefs.sqlite";

// These errors mean the place is write-protected, which Acquire can accept as read-only; other
// errors make it unusable.
bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// The process id the owner wrote into the lock file, for the message of a second program.
std::string OwnerOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    // Only a pure number is shown: "4213" and a newline become " (process 4213)", while an empty
    // or garbled file adds nothing to the message.
    return pid.find_first_not_of("0123456789") == std::string::npos && !pid.empty() ? " (process " + pid + ")"
                                                                                    : "";
}

}  // namespace

fs::path ChooseDataDir(const LaunchOptions& options, bool developmentRun) {
    if (options.dataDir) return *options.dataDir;
    const fs::path player = engine::Prefs::DefaultDataDir();
    // Development runs get a sibling of the player's directory, which keeps their preferences and
    // lock apart.
    return developmentRun ? player.parent_path() / "robot-arena-dev" : player;
}

DataDirLock::~DataDirLock() {
    Release();
}

void DataDirLock::Release() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock
    // The -1 makes a second Release, such as the destructor's, do nothing.
    fd_ = -1;
}

DataDirLock::State DataDirLock::Acquire(const fs::path& dir) {
    // A repeated Acquire gives up the earlier directory first, even if the new one then fails.
    Release();
    reason_.clear();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        reason_ = dir.empty() ? "an empty path" : ec ? ec.message() : "it is not a directory";
        return State::Unusable;
    }
    const fs::path lockFile = dir / kLockName;
    // The file is not truncated on opening, so a second program cannot erase the owner's number
    // before it has the lock. O_CLOEXEC keeps a program started from this one from inheriting the
    // descriptor and holding the lock on.
    fd_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    bool writable = fd_ >= 0;
    if (!writable) {
        // errno is saved at once because later calls may overwrite it before the message is built.
        const int error = errno;
        if (!IsPermissionError(error)) {
            reason_ = std::string("no file can be made in it: ") + std::strerror(error);
            return State::Unusable;
        }
        // A directory nobody may write: a lock left by an earlier run still says whether one runs now.
        fd_ = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        // With no lock file to open, a write-protected directory is still accepted if it holds a
        // preferences store to read.
        if (fd_ < 0 && !fs::is_regular_file(dir / kStoreName, ec)) {
            reason_ = std::string("it cannot be written: ") + std::strerror(error);
            return State::Unusable;
        }
    }
    // LOCK_NB makes a taken lock fail at once instead of waiting. The system drops the lock when
    // its owner exits, so a leftover file alone blocks nobody.
    if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            // The owner is read through fd_, so this must come before Release closes it.
            reason_ = "in use by another robot-arena" + OwnerOf(fd_);
            Release();
            return State::InUse;
        }
        engine::Debug::LogWarningf("robot-arena: cannot lock {}: {}; another program could share it",
                                   lockFile.string(), std::strerror(errno));
    }
    if (!writable) return State::ReadOnly;
    const std::string pid = std::to_string(getpid()) + "\n";
    // Truncating first matters when the new number is shorter: "42" and a newline written over
    // "98765" would leave "65" behind it.
    const bool noted = ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) > 0;
    (void)noted;  // the lock holds all the same; only a second program's message would lack the number
    return State::Owned;
}

std::optional<int> ClaimDataDir(const LaunchOptions& options, const fs::path& dir, DataDirLock& lock) {
    switch (lock.Acquire(dir)) {
        case DataDirLock::State::Owned:
        case DataDirLock::State::ReadOnly:
            return std::nullopt;
        case DataDirLock::State::InUse:
            std::fprintf(stderr,
                         "robot-arena: the data directory %s is %s; only one program may use it at a time\n",
                         dir.string().c_str(), lock.reason().c_str());
            return kExitUsage;
        case DataDirLock::State::Unusable:
            break;
    }
    // A directory named by the user must work, so failure stops the program. The default one only
    // earns a warning, and nullopt lets the run continue without it.
    if (options.dataDir) {
        std::fprintf(stderr, "robot-arena: --data-dir %s cannot be used: %s\n", dir.string().c_str(),
                     lock.reason().c_str());
        return kExitUsage;
    }
    engine::Debug::LogWarningf("robot-arena: the data directory {} cannot be used: {}", dir.string(),
                               lock.reason());
    return std::nullopt;
}

}  // namespace app
