#pragma once
// The store catalogue as written in data/catalogue.json.
#include <optional>
#include <string>
#include <vector>

#include "content/strict_json.h"
#include "game/economy/non_consumable_product.h"

namespace content {

struct CatalogueTable {
    std::vector<game::VirtualCurrency> currencies;
    std::vector<game::NonConsumableProduct> products;  // in designer order
};

// Reads and checks a catalogue: unique ids, none equal to a key the game keeps its state under, known
// currencies, prices of at least 0; at least one product, the coin currency and every starter part
// (LevelController::kStarterItems) listed. Nullopt with the first fault in errors.
std::optional<CatalogueTable> ParseCatalogueTable(const std::string& text, DataErrors& errors);

}  // namespace content
