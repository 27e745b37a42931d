#pragma once
// Everything content/data holds, read and checked once at start-up.
#include <filesystem>
#include <optional>
#include <string>

#include "content/catalogue_table.h"
#include "content/level_table.h"

namespace content {

struct GameData {
    LevelTable levels;
    CatalogueTable catalogue;
};

// Reads and checks data/levels.json and data/catalogue.json under contentDir; nullopt with the first fault
// (naming the file and the field) in error.
std::optional<GameData> LoadGameData(const std::filesystem::path& contentDir, std::string& error);

}  // namespace content
