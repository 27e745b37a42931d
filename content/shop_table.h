#pragma once
// The parts shop's rows as written in data/shop.json: for each category (torso, leg, hand, head, weapon)
// three rows in rarity order VIP, EPIC, RARE, each a list of cards.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue_table.h"
#include "content/strict_json.h"
#include "game/economy/shop_data.h"

namespace content {

// Categories in the order of game::ShopUIPanelStates; the name is the file's key.
inline constexpr std::array<const char*, 5> kShopCategories = {"torso", "leg", "hand", "head", "weapon"};

struct ShopTable {
    std::array<std::vector<game::ShopData>, 5> rows;  // per category, in rarity order
};

// Reads and checks the rows: every category with its three rows in rarity order, names unique across the
// shop, every card's item a catalogue product of its category and sold by one card only, costs and video
// counts within range, a video card that needs at least one video, no body-part row longer than the torso
// row of its rarity (the pages follow the torso rows). Nullopt with the first fault in errors.
std::optional<ShopTable> ParseShopTable(const std::string& text, const CatalogueTable& catalogue,
                                        DataErrors& errors);

}  // namespace content
