#pragma once
// Where the program finds the game's content (the folder holding data/), so a copied or installed tree
// reads its own files: $ARENA_CONTENT_DIR when set, else content/ beside the program (the build tree, or a
// copied one), else share/robot-arena of the prefix the program is installed under (bin/robot-arena).
#include <filesystem>
#include <optional>
#include <string>

#include "content/game_data.h"

namespace app {

// The content folder for a program in programDir; `overridden` is $ARENA_CONTENT_DIR (null or empty when
// unset). Nullopt with a one-line reason naming the places looked at.
std::optional<std::filesystem::path> FindContentDirectory(const std::filesystem::path& programDir,
                                                          const char* overridden, std::string& error);

// The folder of the running program's file; empty when the system does not say.
std::filesystem::path ProgramDirectory();

struct LaunchContent {
    std::filesystem::path directory;  // where it was read from, for the log
    content::GameData data;
};

// Finds and reads every data file for this launch; nullopt with one line naming file, field and reason.
std::optional<LaunchContent> LoadLaunchContent(std::string& error);

}  // namespace app
