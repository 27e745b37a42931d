/*
 * Locates the content folder and loads the game data from it. LoadLaunchContent passes the
 * program's own folder and the environment override to FindContentDirectory, then reads the folder
 * it returns; a failure at either step gives nullopt.
 */
#include "app/content_directory.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace app {
namespace {

bool HoldsData(const std::filesystem::path& dir) {
    std::error_code ec;
    // With the error_code overload, a folder that is missing or cannot be examined counts as false
    // instead of throwing.
    return std::filesystem::is_directory(dir / "data", ec);
}

}  // namespace

std::optional<std::filesystem::path> FindContentDirectory(const std::filesystem::path& programDir,
                                                          const char* overridden, std::string& error) {
    // An override that points nowhere is a mistake to report, not a reason to read other files.
    if (overridden && *overridden) {
        if (HoldsData(overridden)) return std::filesystem::path(overridden);
        error = std::string("ARENA_CONTENT_DIR is ") + overridden + ", which holds no data folder";
        return std::nullopt;
    }
    // For a program in /usr/bin these are /usr/bin/content, then /usr/share/robot-arena; the first
    // that holds data wins.
    const std::vector<std::filesystem::path> candidates = {
        programDir / "content",
        programDir.parent_path() / "share" / "robot-arena",
    };
    // Without the check for an empty programDir, "content" would be looked up relative to the
    // working directory.
    for (const auto& dir : candidates)
        if (!programDir.empty() && HoldsData(dir)) return dir;
    error = "the game's content is not found (looked for a data folder in " + candidates[0].string() +
            " and " + candidates[1].string() + "; set ARENA_CONTENT_DIR to the folder holding data/)";
    return std::nullopt;
}

std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    // Linux keeps a link to the running executable here, so the result does not depend on how the
    // program was started.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

std::optional<LaunchContent> LoadLaunchContent(std::string& error) {
    const auto dir = FindContentDirectory(ProgramDirectory(), std::getenv("ARENA_CONTENT_DIR"), error);
    if (!dir) return std::nullopt;
    auto data = content::LoadGameData(*dir, error);
    if (!data) return std::nullopt;
    return LaunchContent{*dir, std::move(*data)};
}

}  // namespace app
