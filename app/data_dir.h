#pragma once
// The run's data directory: which one, and owning it for the whole run so that two programs never share
// one store.
#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"

namespace app {

// --data-dir when given; else the player's directory, or for a development run (--dev, debug builds) its
// sibling "robot-arena-dev", so development grants never reach a player's store.
std::filesystem::path ChooseDataDir(const LaunchOptions& options, bool developmentRun);

// An advisory lock on `<dir>/robot-arena.lock`, held while the object lives (and dropped by the system
// when the process dies, however it dies).
class DataDirLock {
public:
    enum class State {
        Owned,     // this run owns the directory
        ReadOnly,  // nothing can be written there, so nothing can be damaged; the store is only read
        InUse,     // another program owns it
        Unusable,  // not a directory, cannot be made, or neither written nor holding a store
    };

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Creates `dir` if needed and tries to own it; `reason()` explains InUse and Unusable.
    State Acquire(const std::filesystem::path& dir);
    void Release();
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    std::string reason_;
};

// Claims the data directory for the run. Returns the exit code when the program must stop: the directory
// is owned by another program, or an explicitly given one cannot be used (one line on stderr each). An
// unusable default directory only warns; the run then keeps its preferences in memory.
std::optional<int> ClaimDataDir(const LaunchOptions& options, const std::filesystem::path& dir,
                                DataDirLock& lock);

}  // namespace app
