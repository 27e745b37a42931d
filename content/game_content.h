#pragma once
// The game's content: its data tables, templates and the one scene.
#include <filesystem>

namespace content {

// Loads and validates content/data, defines the templates and registers the game's scene as index 0.
// False (with a logged reason naming file and field) when data is bad.
bool RegisterGame(const std::filesystem::path& contentDir);

}  // namespace content
