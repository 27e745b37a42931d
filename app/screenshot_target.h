#pragma once
// Whether a --screenshot file can be written, asked before the first frame so a bad target costs no run.
#include <filesystem>
#include <string>

namespace app {

// Empty when path names a file that can be written in an existing directory; else the one-line reason.
// Looks only: creates nothing.
std::string CheckScreenshotTarget(const std::filesystem::path& path);

}  // namespace app
