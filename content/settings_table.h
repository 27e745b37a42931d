#pragma once
// The platform-service settings as written in data/settings.json, read as strictly as the other tables so
// a bad setting stops the launch instead of quietly falling back once a service first asks.
#include <optional>
#include <string>

#include "content/strict_json.h"
#include "engine/services/service_settings.h"

namespace content {

// Reads and checks settings: known fields only (those starting with "_" are notes), each of its kind and
// range, modes among the known names. Fields left out keep ServiceSettings' defaults. No environment.
std::optional<engine::ServiceSettings> ParseSettingsTable(const std::string& text, DataErrors& errors);

}  // namespace content
