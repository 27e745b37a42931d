/*
 * Checks a screenshot path step by step, from the file name to its directory to write permission,
 * and returns the first problem found as text.
 */
#include "app/screenshot_target.h"

#include <unistd.h>

#include <system_error>

namespace app {

std::string CheckScreenshotTarget(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string named = "--screenshot " + path.string();
    std::error_code ec;
    if (!path.has_filename() || fs::is_directory(path, ec)) return named + " is a directory, not a file";
    // A bare "shot.png" has no parent path, so the current directory is checked instead.
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::exists(directory, ec))
        return named + ": the directory " + directory.string() + " does not exist";
    if (!fs::is_directory(directory, ec)) return named + ": " + directory.string() + " is not a directory";
    // An existing file must itself be writable; for a new one it is the directory that must be.
    const bool exists = fs::exists(path, ec);
    if (access(exists ? path.c_str() : directory.c_str(), W_OK) != 0)
        return named + ": " + (exists ? path.string() : directory.string()) + " cannot be written";
    return {};
}

}  // namespace app
