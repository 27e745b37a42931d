/*
 * Feeds valid and spoiled JSON to the level, catalogue and settings parsers and checks both the
 * outcome and the wording of the error. Most bad cases start from a valid table and spoil one
 * thing in it, so the error must come from that change. A second group uses text that is broken or
 * extreme as JSON and must fail alike in all three parsers. The last test writes the tables to a
 * temporary folder and goes through RegisterGame, which adds file reading, logging and overrides
 * from the environment.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "content/catalogue_table.h"
#include "content/game_content.h"
#include "content/game_data.h"
#include "content/level_table.h"
#include "content/settings_table.h"
#include "content/shop_table.h"
#include "game/control/level_controller.h"
#include "tests/support/harness.h"

using nlohmann::json;

namespace {

// The bad cases address these levels by index: level 0 is the disc and level 1 the rectangle, so
// their order must stay. Level 1 has 4 opponents and exactly 4 spawn points, which makes 3 spawn
// points the nearest value that fails.
json ValidLevels() {
    return json::parse(R"({"levels": [
        {"name": "Yard", "opponents": 3, "difficulty": 0, "color": [0.5, 0.5, 0.5],
         "arena": {"shape": "disc", "radius": 9, "spawnPoints": 4, "boss": false}},
        {"name": "Dock", "opponents": 4, "difficulty": 30, "color": [0.1, 0.2, 0.3],
         "arena": {"shape": "rectangle", "radius": 12, "length": [-8, 8], "wide": [-10, 10],
                   "spawnPoints": 4, "boss": true}}
    ]})");
}

// Three products of note, then the parts every player starts with.
json ValidCatalogue() {
    // Cases edit products 0 to 2 by index. Product 0 names no currency, product 1 names GEMS, and
    // product 2 is the one with the REAL type and the IgnoreUnlock flag.
    json catalogue = json::parse(R"({"currencies": [{"id": "VIRTUAL_CURRENCY"}, {"id": "GEMS"}],
        "products": [
            {"id": "char0", "currencyType": "VIRTUAL", "price": 100},
            {"id": "gem_hat", "currencyType": "VIRTUAL", "price": 3, "virtualCurrencyID": "GEMS"},
            {"id": "free_cape", "currencyType": "REAL", "price": 0, "IgnoreUnlock": true}
        ]})");
    // The starter parts go at the end, so the indexes of the three products above do not move when
    // the starter list changes.
    for (std::string_view id : game::LevelController::kStarterItems)
        catalogue["products"].push_back({{"id", id}, {"currencyType", "VIRTUAL"}, {"price", 0}});
    return catalogue;
}

// The "_comment" key must be accepted although other unknown keys are refused. The video mode
// differs from the Never that an empty table gives, so a parser that ignored the field would be
// noticed.
json ValidSettings() {
    return json::parse(R"({"_comment": "notes pass", "ads_android_app_key": "desk-a-1234",
        "ads_ios_app_key": "desk-i-5678", "rewarded_video_mode": "after_delay",
        "rewarded_video_delay_seconds": 2, "rewarded_video_seconds": 4.5, "consent_mode": "form_error",
        "social_page_url": "https://example.com/p", "analytics_enabled": false,
        "reachability_url": "http://127.0.0.1:9/"})");
}

// Every shop category with its three rows, none holding a card.
json EmptyShop() {
    // shop starts as a JSON null. Indexing it by category turns it into an object, and the first
    // push_back turns each new category into a list.
    json shop;
    for (const char* category : content::kShopCategories)
        for (const char* rarity : {"VIP", "EPIC", "RARE"})
            shop[category].push_back({{"NameofData", std::string(category) + rarity},
                                      {"Rarity", rarity},
                                      {"cards", json::array()}});
    return shop;
}

// The two text pointers are not owned, so whatever they point to must outlive the case. spoil
// edits the table it is given in place.
struct BadCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* message;  // expected after "<file>: "
};

// Runs one bad case: spoils a copy of the valid table, parses it as text and expects a refusal
// whose message starts with the file name and the case's text. base is taken by value, so a change
// made for one case never reaches the next.
template <typename Parse>
void ExpectRejected(const char* file, json base, const BadCase& c, Parse parse) {
    SCOPED_TRACE(c.name);
    c.spoil(base);
    // A new collector for each case keeps an earlier message from being mistaken for this one.
    content::DataErrors errors(file);
    EXPECT_FALSE(parse(base.dump(), errors));
    // rfind with position 0 compares only the start, so a case may give just the field, such as
    // "levels[0].arena.radius", and leave the rest of the sentence open.
    EXPECT_EQ(errors.message().rfind(std::string(file) + ": " + c.message, 0), 0u)
        << "got: " << errors.message();
}

// One collector serves all four parses, and each parse is asserted before its result is read. The
// values checked afterwards come from the fixtures above.
TEST(DataValidation, ValidTablesAreRead) {
    content::DataErrors errors("x.json");
    auto levels = content::ParseLevelTable(ValidLevels().dump(), errors);
    ASSERT_TRUE(levels) << errors.message();
    EXPECT_FALSE(levels->levels[1].arena.isCircle);
    EXPECT_EQ(levels->levels[1].arena.wideRange.y, 10.f);
    auto catalogue = content::ParseCatalogueTable(ValidCatalogue().dump(), errors);
    ASSERT_TRUE(catalogue) << errors.message();
    // Three products are written out in the fixture and five come from kStarterItems, so a change
    // in the starter list changes this number.
    ASSERT_EQ(catalogue->products.size(), 8u);
    EXPECT_EQ(catalogue->products[1].virtualCurrencyID, "GEMS");
    EXPECT_EQ(catalogue->products[2].currencyType, game::CurrencyType::REAL);
    EXPECT_TRUE(catalogue->products[2].IgnoreUnlock);
    auto settings = content::ParseSettingsTable(ValidSettings().dump(), errors);
    ASSERT_TRUE(settings) << errors.message();
    EXPECT_EQ(settings->adsIosAppKey, "desk-i-5678");
    EXPECT_EQ(settings->rewardedVideoMode, engine::RewardedVideoMode::AfterDelay);
    EXPECT_FLOAT_EQ(settings->rewardedVideoSeconds, 4.5f);
    EXPECT_EQ(settings->consentMode, engine::ConsentMode::FormError);
    EXPECT_FALSE(settings->analyticsEnabled);
    EXPECT_EQ(settings->reachabilityUrl, "http://127.0.0.1:9/");
    // Fields left out keep the safe defaults.
    auto sparse = content::ParseSettingsTable("{}", errors);
    // An empty object is valid settings: no field is required.
    ASSERT_TRUE(sparse) << errors.message();
    EXPECT_EQ(sparse->rewardedVideoMode, engine::RewardedVideoMode::Never);
}

// Guards the data files in the content folder themselves, so an edit that breaks one of them fails
// here and not first when the game starts.
TEST(DataValidation, ShippedTablesAreRead) {
    std::string error;
    const auto data = content::LoadGameData(std::filesystem::path(ARENA_SOURCE_DIR) / "content", error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->settings.rewardedVideoMode, engine::RewardedVideoMode::AfterDelay);
}

TEST(DataValidation, BadLevelTablesAreRejectedNamingTheField) {
    // The cases cover missing fields, wrong types, values out of range and unknown names at each
    // depth. A known name in the wrong place counts as unknown too: "boss" belongs to the arena,
    // so levels[0].boss is refused.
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
             // The braces make the JSON list [1, 1], one short of the three colour components.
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
             // Both ends are allowed values by themselves; only their order is wrong.
             j["levels"][1]["arena"]["wide"] = {10, -10};
         },
         "levels[1].arena.wide: minimum 10 is above maximum -10"},
        {"flat range",
         [](json& j) {
             // Equal ends pass the check on order, so a range of no width needs a rule and a case
             // of its own.
             j["levels"][1]["arena"]["length"] = {2, 2};
         },
         "levels[1].arena.length: must span"},
        {"disc with ranges",
         [](json& j) {
             // Level 0 is the disc. The same field is valid on the rectangle, so the refusal
             // depends on the shape.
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
    // ValidLevels is called again for each case, so each one starts from the unspoiled table.
    for (const BadCase& c : cases) ExpectRejected("levels.json", ValidLevels(), c, content::ParseLevelTable);
}

TEST(DataValidation, BadCataloguesAreRejectedNamingTheField) {
    // product(1) gives a function that returns product 1 of the table passed to it. The "-> json&"
    // is needed: without it the lambda would return a copy, and the edit would not reach the
    // table. The index is captured by value because the outer call has ended by the time it is
    // used.
    auto product = [](int i) { return [i](json& j) -> json& { return j["products"][i]; }; };
    // Several cases give a product an id that equals a key the game keeps for coins, levels,
    // sound, the first start or shop cards. For duplicates the error names the later entry:
    // product 1 renamed to "char0" is reported, not product 0. The price 4000000000 is a whole
    // number but exceeds the 2147483647 that a 32-bit int can hold.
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
        {"no products", [](json& j) { j["products"] = json::array(); },
         "products: must list at least one product"},
        {"no coin currency", [](json& j) { j["currencies"].erase(0); },
         "currencies: must list the coin currency \"VIRTUAL_CURRENCY\""},
        {"no currency at all",
         [](json& j) {
             j["currencies"] = json::array();
             // With no currencies left, the GEMS of product 1 would be a second fault. Removing it
             // leaves the absent coin currency as the only one.
             j["products"][1].erase("virtualCurrencyID");
         },
         "currencies: must list the coin currency"},
    };
    for (const BadCase& c : cases)
        ExpectRejected("catalogue.json", ValidCatalogue(), c, content::ParseCatalogueTable);
}

// Takes out one starter part at a time, which shows that each of them is required by itself and
// that the message names the one that is gone.
TEST(DataValidation, ACatalogueWithoutAStarterPartIsRejected) {
    for (std::string_view starter : game::LevelController::kStarterItems) {
        // A string_view need not end in a zero byte, while BadCase wants C strings. The string is
        // copied here, and it and message must live until ExpectRejected returns, because the case
        // keeps only pointers into them.
        const std::string id(starter);
        const std::string message = "products: must list \"" + id + "\", a part every player owns";
        const BadCase c{id.c_str(),
                        [&](json& j) {
                            auto& products = j["products"];
                            // The part is looked up by id, so its place in the list does not
                            // matter.
                            for (auto it = products.begin(); it != products.end(); ++it)
                                if ((*it)["id"] == id) {
                                    products.erase(it);
                                    // erase invalidates the iterator, so the loop has to end here
                                    // and not go on to ++it.
                                    break;
                                }
                        },
                        message.c_str()};
        ExpectRejected("catalogue.json", ValidCatalogue(), c, content::ParseCatalogueTable);
    }
}

TEST(DataValidation, BadSettingsAreRejectedNamingTheField) {
    // The two durations have different lower bounds: a delay of 0 is allowed and only a negative
    // one fails, while a video of 0 seconds already fails. The value 1e30 fits a double, so it is
    // the range check that must catch it. The last case replaces the whole table, so its message
    // has no field name in front.
    const BadCase cases[] = {
        {"unknown field", [](json& j) { j["ads_app_key"] = "x"; }, "ads_app_key: is not a known field"},
        {"key as number", [](json& j) { j["ads_android_app_key"] = 5; },
         "ads_android_app_key: must be a string"},
        {"unknown video mode", [](json& j) { j["rewarded_video_mode"] = "sometimes"; },
         "rewarded_video_mode: must be one of \"always\", \"never\", \"after_delay\" (is \"sometimes\")"},
        {"video mode as number", [](json& j) { j["rewarded_video_mode"] = 3; },
         "rewarded_video_mode: must be a string"},
        {"unknown consent mode", [](json& j) { j["consent_mode"] = "maybe"; },
         "consent_mode: must be one of \"not_required\", \"required\", \"error\", \"form_error\""},
        {"negative delay", [](json& j) { j["rewarded_video_delay_seconds"] = -1; },
         "rewarded_video_delay_seconds: must be between 0"},
        {"zero-length video", [](json& j) { j["rewarded_video_seconds"] = 0; },
         "rewarded_video_seconds: must be above 0"},
        {"endless video", [](json& j) { j["rewarded_video_seconds"] = 1e30; }, "rewarded_video_seconds"},
        {"delay as text", [](json& j) { j["rewarded_video_delay_seconds"] = "2"; },
         "rewarded_video_delay_seconds: must be a number"},
        {"not a web address", [](json& j) { j["social_page_url"] = "file:///etc/passwd"; },
         "social_page_url: must be an http or https address"},
        {"reachability not a web address", [](json& j) { j["reachability_url"] = "file:///etc/passwd"; },
         "reachability_url: must be an http or https address"},
        {"reachability as number", [](json& j) { j["reachability_url"] = 80; },
         "reachability_url: must be a string"},
        {"switch as text", [](json& j) { j["analytics_enabled"] = "yes"; },
         "analytics_enabled: must be true or false"},
        {"not an object", [](json& j) { j = json::array({1}); }, "must be an object, not a list"},
    };
    for (const BadCase& c : cases)
        ExpectRejected("settings.json", ValidSettings(), c, content::ParseSettingsTable);
}

// Text nlohmann reads without complaint or throws on; every loader must turn it into one line.
TEST(DataValidation, HostileJsonIsOneLineNamingFileFieldAndReason) {
    // text is an owned string because some cases are put together at run time.
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // expected after "<file>: "
    };
    // 200 lists inside one another are well-formed JSON, so only a limit on depth can refuse them.
    // The case checks just the start of the path, "[0][0]", and so does not fix the limit.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const Case cases[] = {
        {"number beyond a double at the top", "1e400", "the number 1e400 is too large"},
        {"whole number of 500 digits", "{\"n\": " + std::string(500, '9') + "}",
         "n: the number 9999999999999999999999999999999999999999... is too large"},
        {"number beyond a double in a field", R"({"a": {"b": [1, 2, -1e400]}})",
         "a.b[2]: the number -1e400 is too large"},
        {"number beyond a double after a nested list", R"({"a": [[1], {"c": 1e999}]})",
         "a[1].c: the number 1e999 is too large"},
        {"duplicate key", R"({"a": 1, "b": {"c": 1, "c": 2}})", "b.c: is given twice in one object"},
        {"duplicate key at the top", R"({"a": 1, "a": 1})", "a: is given twice"},
        {"duplicate key in a list", R"({"l": [{}, {"k": 1, "k": 1}]})", "l[1].k: is given twice"},
        {"too deep", deep, "[0][0]"},
        {"broken on line 3", "{\n \"a\": 1,\n  ]", "is not valid json (line 3, column 3)"},
        {"line break in a key", "{\"a\\nb\": 1, \"a\\nb\": 2}", "a\\x0ab: is given twice"},
    };
    using Parse = std::function<bool(const std::string&, content::DataErrors&)>;
    // The parsers return optionals of different types; these wrappers reduce each result to a bool
    // so that one loop can run them all.
    const std::pair<const char*, Parse> loaders[] = {
        {"levels.json", [](auto& t, auto& e) { return content::ParseLevelTable(t, e).has_value(); }},
        {"catalogue.json", [](auto& t, auto& e) { return content::ParseCatalogueTable(t, e).has_value(); }},
        {"settings.json", [](auto& t, auto& e) { return content::ParseSettingsTable(t, e).has_value(); }},
    };
    for (const auto& [file, parse] : loaders) {
        // None of these texts fits any of the three tables, yet the message expected is about the
        // number, key, depth or syntax. Such faults must therefore be reported ahead of unknown or
        // missing fields.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            content::DataErrors errors(file);
            EXPECT_FALSE(parse(c.text, errors));
            EXPECT_EQ(errors.message().rfind(std::string(file) + ": " + c.message, 0), 0u)
                << "got: " << errors.message();
            // The prefix check says nothing about the rest of the message, so line breaks are
            // searched for separately.
            EXPECT_EQ(errors.message().find('\n'), std::string::npos) << errors.message();
        }
    }
}

TEST(DataValidation, TextThatIsNoJsonIsRejected) {
    // The texts are empty, cut short or have a bracket out of place, and all must give the same
    // opening words.
    for (const char* text : {"", "{", "{\"levels\": [}", "[1, 2", "nul"}) {
        content::DataErrors errors("levels.json");
        EXPECT_FALSE(content::ParseLevelTable(text, errors)) << text;
        EXPECT_EQ(errors.message().rfind("levels.json: is not valid json", 0), 0u) << errors.message();
    }
    // "[]" is well-formed, so it must fail for its type and not as broken JSON. The message is
    // compared whole, which also shows that no field path is put in front.
    content::DataErrors errors("catalogue.json");
    EXPECT_FALSE(content::ParseCatalogueTable("[]", errors));
    EXPECT_EQ(errors.message(), "catalogue.json: must be an object, not a list");
}

// Goes through one folder in stages, and each stage mends the previous fault before it makes a new
// one. RegisterGame stops with an error, so two faults at once would leave it unclear which one
// was found.
TEST(DataValidation, RegisterGameRefusesBadDataWithALoggedReasonNamingFileAndField) {
    test::Harness h;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("arena-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data");
    json levels = ValidLevels();
    // 101 is the first whole number above the allowed 0 to 100.
    levels["levels"][1]["difficulty"] = 101;
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before RegisterGame reads it.
    std::ofstream(dir / "data" / "levels.json") << levels.dump();
    std::ofstream(dir / "data" / "catalogue.json") << ValidCatalogue().dump();
    std::ofstream(dir / "data" / "settings.json") << ValidSettings().dump();
    std::ofstream(dir / "data" / "shop.json") << EmptyShop().dump();

    std::string error;
    EXPECT_FALSE(content::RegisterGame(dir, &error));
    // Here the file is named by its full path, unlike in the parser tests, where the caller passes
    // a bare name.
    EXPECT_EQ(error.rfind((dir / "data" / "levels.json").string() + ": levels[1].difficulty", 0), 0u)
        << error;
    EXPECT_TRUE(h.LogContains(error));
    // A refused registration must not leave a scene waiting to be loaded.
    EXPECT_FALSE(engine::SceneManager::loadPending());

    // The levels are valid again and the catalogue is gone, so the absent file is the only fault.
    std::filesystem::remove(dir / "data" / "catalogue.json");
    std::ofstream(dir / "data" / "levels.json") << ValidLevels().dump();
    // The lines logged so far are dropped, so the check below can be met only by the next call.
    engine::Debug::ClearLines();
    // The error argument is left out here; the reason must reach the log all the same.
    EXPECT_FALSE(content::RegisterGame(dir));
    EXPECT_TRUE(h.LogContains("catalogue.json: cannot be read"));
    // A folder now stands at the path where the file should be. The path exists, so this is a
    // different failure from an absent file and must give its own reason.
    std::filesystem::create_directories(dir / "data" / "catalogue.json");
    EXPECT_FALSE(content::RegisterGame(dir, &error));
    EXPECT_EQ(error.find("catalogue.json: cannot be read ("), error.find("catalogue.json")) << error;
    EXPECT_NE(error.find("is a folder)"), std::string::npos) << error;
    // remove deletes an empty folder as well, and it has to go before a file of the same name can
    // be written.
    std::filesystem::remove(dir / "data" / "catalogue.json");

    std::ofstream(dir / "data" / "catalogue.json") << ValidCatalogue().dump();
    // The text is written by hand because a json object cannot hold the same key twice.
    std::ofstream(dir / "data" / "settings.json")
        << R"({"consent_mode": "required", "consent_mode": "error"})";
    EXPECT_FALSE(content::RegisterGame(dir, &error));
    EXPECT_EQ(error,
              (dir / "data" / "settings.json").string() + ": consent_mode: is given twice in one object");

    // Good data installs the file's settings, with the environment's overrides on top.
    std::ofstream(dir / "data" / "settings.json") << ValidSettings().dump();
    // The variable is set just for this one call and removed right after it, so later tests do not
    // see it. The final 1 replaces a value that is already set.
    setenv("ROBOT_ARENA_ADS_IOS_APP_KEY", "desk-env-9999", 1);
    EXPECT_TRUE(content::RegisterGame(dir));
    unsetenv("ROBOT_ARENA_ADS_IOS_APP_KEY");
    EXPECT_EQ(engine::ServiceSettings::Current().consentMode, engine::ConsentMode::FormError);
    // The file says "desk-i-5678", so this value shows that the environment wins. The consent mode
    // above has no override here and comes from the file.
    EXPECT_EQ(engine::ServiceSettings::Current().adsIosAppKey, "desk-env-9999");
    // The current settings belong to the whole process and are put back to a default-built value
    // for the tests that follow.
    engine::ServiceSettings::SetCurrent({});
    // The test uses only EXPECT checks, which do not return on failure, so a failed check still
    // gets to this clean-up.
    std::filesystem::remove_all(dir);
}

}  // namespace
