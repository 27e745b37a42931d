#pragma once
// The item ids of the shipped catalogue that shop cards sell, for reading shop rows without the file.
#include <string>

#include "content/catalogue_table.h"

namespace fuzz {

inline content::CatalogueTable ShopFuzzCatalogue() {
    content::CatalogueTable catalogue;
    auto add = [&](const std::string& id) {
        game::NonConsumableProduct product;
        product.id = id;
        product.currencyType = game::CurrencyType::VIRTUAL;
        catalogue.products.push_back(product);
    };
    for (const char* slot : {"torso", "leg", "hand", "helmet"})
        for (int i = 1; i <= 6; ++i) add(slot + std::to_string(i));
    for (int i = 1; i <= 11; ++i) add("gun" + std::to_string(i));
    return catalogue;
}

}  // namespace fuzz
