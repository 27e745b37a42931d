#pragma once
// Preference keys the game writes for its own state. An item id equal to one of them would share its
// stored integer with that state, so the catalogue may not use them.
#include <string>
#include <string_view>

namespace content {

// True when id is a key (or could be a built key: a prefix, or a shop card tag anywhere) that the game
// keeps its own state under.
bool IsReservedPrefKey(std::string_view id);

}  // namespace content
