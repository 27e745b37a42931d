// Every kept hostile input (tests/fuzz_cases/<loader>/, where scripts/fuzz writes what crashed a loader)
// is read again here: each must give a table or one clean line naming the file, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "content/catalogue_table.h"
#include "content/level_table.h"
#include "content/settings_table.h"
#include "content/shop_table.h"
#include "fuzz/shop_fuzz_catalogue.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzCases, EveryKeptInputIsReadOrRefusedInOneLine) {
    using Parse = std::function<bool(const std::string&, content::DataErrors&)>;
    // The parsers return different table types, and the shop one takes an extra argument, so each
    // is wrapped to answer only whether a table came back. The name beside it picks the input
    // folder and also the file name expected in errors.
    const std::pair<const char*, Parse> loaders[] = {
        {"levels", [](auto& t, auto& e) { return content::ParseLevelTable(t, e).has_value(); }},
        {"catalogue", [](auto& t, auto& e) { return content::ParseCatalogueTable(t, e).has_value(); }},
        {"settings", [](auto& t, auto& e) { return content::ParseSettingsTable(t, e).has_value(); }},
        {"shop",
         [](auto& t, auto& e) {
             // Static, so the catalogue is built when the first shop input is read and reused for
             // the rest.
             static const content::CatalogueTable catalogue = fuzz::ShopFuzzCatalogue();
             return content::ParseShopTable(t, catalogue, e).has_value();
         }},
    };
    for (const auto& [name, parse] : loaders) {
        const fs::path folder = fs::path(ARENA_SOURCE_DIR) / "tests" / "fuzz_cases" / name;
        // Checked first because iterating a missing folder would throw. A folder that exists but
        // is empty passes.
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            // Binary mode and raw stream iterators keep every byte, including whitespace, line
            // ends and zero bytes, so the parser gets exactly what was stored.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string file = std::string(name) + ".json";
            content::DataErrors errors(file);
            if (parse(text, errors)) {
                EXPECT_FALSE(errors.failed()) << errors.message();
            } else {
                // Searching backwards from position 0 makes this a prefix test: a refused levels
                // input must give a message starting with "levels.json: ".
                EXPECT_EQ(errors.message().rfind(file + ": ", 0), 0u) << errors.message();
                EXPECT_EQ(errors.message().find('\n'), std::string::npos) << errors.message();
            }
        }
    }
}

}  // namespace
