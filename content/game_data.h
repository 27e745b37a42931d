#pragma once
// Everything content/data holds, read and checked once at start-up.
#include <filesystem>
#include <optional>
#include <string>

#include "content/catalogue_table.h"
#include "content/level_table.h"
#include "content/shop_table.h"
#include "engine/services/service_settings.h"

namespace content {

struct GameData {
    LevelTable levels;
    CatalogueTable catalogue;
    ShopTable shop;
    engine::ServiceSettings settings;  // as the file says; the environment is applied when installed
};

// Reads and checks data/levels.json, data/catalogue.json, data/shop.json and data/settings.json under
// contentDir; nullopt with the first fault as one line naming the file, the field and the reason in error.
std::optional<GameData> LoadGameData(const std::filesystem::path& contentDir, std::string& error);

}  // namespace content
