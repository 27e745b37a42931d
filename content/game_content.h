#pragma once
// The game's content: its data tables, templates and the one scene.
#include <filesystem>
#include <string>

#include "content/game_data.h"

namespace content {

// Defines the templates from checked data, registers the game's scene as index 0 and installs the
// service settings (with the environment's overrides).
void RegisterGame(GameData data);

// Loads and validates content/data, then registers as above. False (with the reason, naming file and
// field, logged and put in *error when given) when data is bad; nothing is registered then.
bool RegisterGame(const std::filesystem::path& contentDir, std::string* error = nullptr);

}  // namespace content
