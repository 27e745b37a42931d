#pragma once
// Copies every engine log line into <data dir>/robot-arena.log, line by line, so a killed run keeps it.
#include <cstdio>
#include <filesystem>

namespace app {

class LogFile {
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Starts a fresh log in directory (created if needed), beginning with the lines logged so far; false
    // (logged) when it cannot be written, and the game then logs to stderr only.
    bool Open(const std::filesystem::path& directory);
    void Close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace app
