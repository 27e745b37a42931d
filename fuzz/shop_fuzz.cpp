// Arbitrary bytes as shop.json, against the shipped catalogue's ids: a table or one clean message, never
// a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/shop_table.h"
#include "fuzz/expect_clean_result.h"
#include "fuzz/shop_fuzz_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const content::CatalogueTable catalogue = fuzz::ShopFuzzCatalogue();
    const std::string text(reinterpret_cast<const char*>(data), size);
    content::DataErrors errors("shop.json");
    fuzz::ExpectCleanResult(content::ParseShopTable(text, catalogue, errors).has_value(), errors);
    return 0;
}
