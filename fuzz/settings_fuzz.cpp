// Arbitrary bytes as settings.json: a table or one clean message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/settings_table.h"
#include "fuzz/expect_clean_result.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    content::DataErrors errors("settings.json");
    fuzz::ExpectCleanResult(content::ParseSettingsTable(text, errors).has_value(), errors);
    return 0;
}
