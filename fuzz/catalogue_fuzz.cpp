// Arbitrary bytes as catalogue.json: a table or one clean message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/catalogue_table.h"
#include "fuzz/expect_clean_result.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    content::DataErrors errors("catalogue.json");
    fuzz::ExpectCleanResult(content::ParseCatalogueTable(text, errors).has_value(), errors);
    return 0;
}
