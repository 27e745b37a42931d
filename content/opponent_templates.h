#pragma once
// The spawner's templates: one opponent robot per generation set, and the boost pickups.
#include <vector>

#include "engine/core/core.h"

namespace content {

// Template names of the opponent robots of generation sets 1 to 3.
inline constexpr const char* kOpponentTemplates[3] = {"OpponentGen1", "OpponentGen2", "OpponentGen3"};

// Registers the opponent and boost pickup templates (the robot template must be registered too).
void DefineOpponentTemplates();
// The boost pickup templates: shield and speed.
std::vector<engine::Ref<engine::GameObject>> BoostPickupTemplates();

}  // namespace content
