#pragma once
// Preference keys the game writes for its own state. An item id equal to one of them would share its
// stored integer with that state, so the catalogue may not use them.
#include <string>
#include <string_view>

namespace content {

// True when id is a key (or starts with a key prefix) that the game keeps its own state under.
bool IsReservedPrefKey(std::string_view id);

}  // namespace content
