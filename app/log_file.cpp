/*
 * Mirrors the engine's log into a file: Open writes out the lines kept so far and then registers a
 * listener for later ones, and Close removes that listener before closing the file.
 */
#include "app/log_file.h"

#include <system_error>

#include "engine/core/debug.h"

namespace app {

LogFile::~LogFile() {
    Close();
}

bool LogFile::Open(const std::filesystem::path& directory) {
    Close();
    std::error_code ec;
    // The error code is not tested: a directory that could not be made shows up as a failing fopen
    // below.
    std::filesystem::create_directories(directory, ec);
    const std::filesystem::path path = directory / "robot-arena.log";
    file_ = std::fopen(path.string().c_str(), "w");
    if (!file_) {
        engine::Debug::LogWarningf("cannot write the log file {}; logging to stderr only", path.string());
        return false;
    }
    std::FILE* file = file_;
    // Holds the FILE pointer by value, so the listener must be gone before that file is closed.
    auto write = [file](engine::LogLevel level, std::string_view text) {
        const char* prefix = level == engine::LogLevel::Error     ? "error: "
                             : level == engine::LogLevel::Warning ? "warning: "
                                                                  : "";
        std::fprintf(file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        std::fflush(file);
    };
    // The window, renderer and sound start before the log can open: their lines come first.
    for (const engine::LogLine& line : engine::Debug::Lines()) write(line.level, line.text);
    engine::Debug::SetListener(write);
    return true;
}

void LogFile::Close() {
    if (!file_) return;
    engine::Debug::SetListener({});
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace app
