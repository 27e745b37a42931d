#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "content/catalogue_table.h"
#include "content/game_content.h"
#include "content/level_table.h"
#include "tests/support/harness.h"

using nlohmann::json;

namespace {

json ValidLevels() {
    return json::parse(R"({"levels": [
        {"name": "Yard", "opponents": 3, "difficulty": 0, "color": [0.5, 0.5, 0.5],
         "arena": {"shape": "disc", "radius": 9, "spawnPoints": 4, "boss": false}},
        {"name": "Dock", "opponents": 4, "difficulty": 30, "color": [0.1, 0.2, 0.3],
         "arena": {"shape": "rectangle", "radius": 12, "length": [-8, 8], "wide": [-10, 10],
                   "spawnPoints": 4, "boss": true}}
    ]})");
}

json ValidCatalogue() {
    return json::parse(R"({"currencies": [{"id": "VIRTUAL_CURRENCY"}, {"id": "GEMS"}],
        "products": [
            {"id": "char0", "currencyType": "VIRTUAL", "price": 100},
            {"id": "gem_hat", "currencyType": "VIRTUAL", "price": 3, "virtualCurrencyID": "GEMS"},
            {"id": "free_cape", "currencyType": "REAL", "price": 0, "IgnoreUnlock": true}
        ]})");
}

struct BadCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* message;  // expected after "<file>: "
};

template <typename Parse>
void ExpectRejected(const char* file, json base, const BadCase& c, Parse parse) {
    SCOPED_TRACE(c.name);
    c.spoil(base);
    content::DataErrors errors(file);
    EXPECT_FALSE(parse(base.dump(), errors));
    EXPECT_EQ(errors.message().rfind(std::string(file) + ": " + c.message, 0), 0u)
        << "got: " << errors.message();
}

TEST(DataValidation, ValidTablesAreRead) {
    content::DataErrors errors("x.json");
    auto levels = content::ParseLevelTable(ValidLevels().dump(), errors);
    ASSERT_TRUE(levels) << errors.message();
    EXPECT_FALSE(levels->levels[1].arena.isCircle);
    EXPECT_EQ(levels->levels[1].arena.wideRange.y, 10.f);
    auto catalogue = content::ParseCatalogueTable(ValidCatalogue().dump(), errors);
    ASSERT_TRUE(catalogue) << errors.message();
    ASSERT_EQ(catalogue->products.size(), 3u);
    EXPECT_EQ(catalogue->products[1].virtualCurrencyID, "GEMS");
    EXPECT_EQ(catalogue->products[2].currencyType, game::CurrencyType::REAL);
    EXPECT_TRUE(catalogue->products[2].IgnoreUnlock);
}

TEST(DataValidation, BadLevelTablesAreRejectedNamingTheField) {
    const BadCase cases[] = {
        {"unknown top field", [](json& j) { j["extra"] = 1; }, "extra: is not a known field"},
        {"no list", [](json& j) { j.erase("levels"); }, "levels: is missing"},
        {"list of one", [](json& j) { j["levels"].erase(1); }, "levels: needs the tutorial"},
        {"entry no object", [](json& j) { j["levels"][1] = 7; }, "levels[1]: must be an object"},
        {"unknown level field", [](json& j) { j["levels"][0]["boss"] = true; },
         "levels[0].boss: is not a known"},
        {"opponents as text", [](json& j) { j["levels"][1]["opponents"] = "4"; },
         "levels[1].opponents: must be a whole number"},
        {"fractional opponents", [](json& j) { j["levels"][1]["opponents"] = 4.5; },
         "levels[1].opponents: must be a whole number"},
        {"no opponents", [](json& j) { j["levels"][0]["opponents"] = 0; },
         "levels[0].opponents: must be between"},
        {"difficulty over 100", [](json& j) { j["levels"][1]["difficulty"] = 140; },
         "levels[1].difficulty: must be between 0 and 100 (is 140)"},
        {"negative difficulty", [](json& j) { j["levels"][1]["difficulty"] = -1; }, "levels[1].difficulty"},
        {"colour too short",
         [](json& j) {
             j["levels"][0]["color"] = {1, 1};
         },
         "levels[0].color: must be a list of 3"},
        {"colour out of range", [](json& j) { j["levels"][0]["color"][2] = 2; },
         "levels[0].color[2]: must be between"},
        {"empty name", [](json& j) { j["levels"][0]["name"] = ""; }, "levels[0].name: must not be empty"},
        {"no arena", [](json& j) { j["levels"][0].erase("arena"); }, "levels[0].arena: is missing"},
        {"unknown shape", [](json& j) { j["levels"][0]["arena"]["shape"] = "hexagon"; },
         "levels[0].arena.shape: must be \"disc\" or \"rectangle\""},
        {"zero radius", [](json& j) { j["levels"][0]["arena"]["radius"] = 0; }, "levels[0].arena.radius"},
        {"rectangle without radius", [](json& j) { j["levels"][1]["arena"].erase("radius"); },
         "levels[1].arena.radius: is missing"},
        {"rectangle without length", [](json& j) { j["levels"][1]["arena"].erase("length"); },
         "levels[1].arena.length: is missing"},
        {"reversed range",
         [](json& j) {
             j["levels"][1]["arena"]["wide"] = {10, -10};
         },
         "levels[1].arena.wide: minimum 10 is above maximum -10"},
        {"flat range",
         [](json& j) {
             j["levels"][1]["arena"]["length"] = {2, 2};
         },
         "levels[1].arena.length: must span"},
        {"disc with ranges",
         [](json& j) {
             j["levels"][0]["arena"]["wide"] = {-1, 1};
         },
         "levels[0].arena.wide: belongs to rectangular arenas only"},
        {"too few spawn points", [](json& j) { j["levels"][1]["arena"]["spawnPoints"] = 3; },
         "levels[1].arena.spawnPoints: must be at least the level's 4 opponents"},
        {"boss as number", [](json& j) { j["levels"][1]["arena"]["boss"] = 1; },
         "levels[1].arena.boss: must be true or false"},
        {"unknown arena field", [](json& j) { j["levels"][1]["arena"]["walls"] = 4; },
         "levels[1].arena.walls: is not a known field"},
    };
    for (const BadCase& c : cases) ExpectRejected("levels.json", ValidLevels(), c, content::ParseLevelTable);
}

TEST(DataValidation, BadCataloguesAreRejectedNamingTheField) {
    auto product = [](int i) { return [i](json& j) -> json& { return j["products"][i]; }; };
    const BadCase cases[] = {
        {"no currencies", [](json& j) { j.erase("currencies"); }, "currencies: is missing"},
        {"products not a list", [](json& j) { j["products"] = json::object(); }, "products: must be a list"},
        {"duplicate id", [&](json& j) { product(1)(j)["id"] = "char0"; },
         "products[1].id: \"char0\" is listed twice"},
        {"empty id", [&](json& j) { product(0)(j)["id"] = ""; }, "products[0].id: must not be empty"},
        {"id is the coin key", [&](json& j) { product(0)(j)["id"] = "VIRTUAL_CURRENCY"; },
         "products[0].id: \"VIRTUAL_CURRENCY\" is a key the game keeps"},
        {"id is the level key", [&](json& j) { product(2)(j)["id"] = "LEVELS_KEY"; }, "products[2].id"},
        {"id is a sound key", [&](json& j) { product(0)(j)["id"] = "isSound"; }, "products[0].id"},
        {"id is a shop card key", [&](json& j) { product(0)(j)["id"] = "ShopCardInfo_locked_2343_Row3"; },
         "products[0].id"},
        // Card state keys are the row's name, the tag, then the card's index.
        {"id is a row's card key",
         [&](json& j) { product(0)(j)["id"] = "EpicSuitsShopCardInfo_locked_2343_3"; },
         "products[0].id: \"EpicSuitsShopCardInfo_locked_2343_3\" is a key the game keeps"},
        {"id is the first-start key", [&](json& j) { product(1)(j)["id"] = "FirstTime"; }, "products[1].id"},
        {"id is a currency", [&](json& j) { product(0)(j)["id"] = "GEMS"; },
         "products[0].id: \"GEMS\" is a key"},
        {"negative price", [&](json& j) { product(0)(j)["price"] = -5; },
         "products[0].price: must be between 0"},
        {"price as text", [&](json& j) { product(0)(j)["price"] = "100"; },
         "products[0].price: must be a whole"},
        {"price beyond int", [&](json& j) { product(0)(j)["price"] = 4000000000LL; }, "products[0].price"},
        {"unknown currency type", [&](json& j) { product(0)(j)["currencyType"] = "GOLD"; },
         "products[0].currencyType: must be \"REAL\" or \"VIRTUAL\""},
        {"unknown currency", [&](json& j) { product(1)(j)["virtualCurrencyID"] = "RUBIES"; },
         "products[1].virtualCurrencyID: \"RUBIES\" is not one of the listed currencies"},
        {"unknown field", [&](json& j) { product(2)(j)["discount"] = 5; },
         "products[2].discount: is not a known"},
        {"flag as text", [&](json& j) { product(2)(j)["IgnoreUnlock"] = "yes"; }, "products[2].IgnoreUnlock"},
        {"duplicate currency", [](json& j) { j["currencies"][1]["id"] = "VIRTUAL_CURRENCY"; },
         "currencies[1].id: \"VIRTUAL_CURRENCY\" is listed twice"},
    };
    for (const BadCase& c : cases)
        ExpectRejected("catalogue.json", ValidCatalogue(), c, content::ParseCatalogueTable);
}

TEST(DataValidation, TextThatIsNoJsonIsRejected) {
    for (const char* text : {"", "{", "{\"levels\": [}", "[1, 2", "nul"}) {
        content::DataErrors errors("levels.json");
        EXPECT_FALSE(content::ParseLevelTable(text, errors)) << text;
        EXPECT_EQ(errors.message().rfind("levels.json: is not valid json", 0), 0u) << errors.message();
    }
    content::DataErrors errors("catalogue.json");
    EXPECT_FALSE(content::ParseCatalogueTable("[]", errors));
    EXPECT_EQ(errors.message(), "catalogue.json: must be an object, not a list");
}

TEST(DataValidation, RegisterGameRefusesBadDataWithALoggedReasonNamingFileAndField) {
    test::Harness h;
    const auto dir = std::filesystem::temp_directory_path() / ("arena-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data");
    json levels = ValidLevels();
    levels["levels"][1]["difficulty"] = 101;
    std::ofstream(dir / "data" / "levels.json") << levels.dump();
    std::ofstream(dir / "data" / "catalogue.json") << ValidCatalogue().dump();

    EXPECT_FALSE(content::RegisterGame(dir));
    EXPECT_TRUE(h.LogContains((dir / "data" / "levels.json").string() + ": levels[1].difficulty"));
    EXPECT_FALSE(engine::SceneManager::loadPending());

    std::filesystem::remove(dir / "data" / "catalogue.json");
    std::ofstream(dir / "data" / "levels.json") << ValidLevels().dump();
    engine::Debug::ClearLines();
    EXPECT_FALSE(content::RegisterGame(dir));
    EXPECT_TRUE(h.LogContains("catalogue.json: cannot be read"));

    std::ofstream(dir / "data" / "catalogue.json") << ValidCatalogue().dump();
    EXPECT_TRUE(content::RegisterGame(dir));
    std::filesystem::remove_all(dir);
}

}  // namespace
