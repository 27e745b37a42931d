/*
 * Feeds shop tables to the content loader and checks what it reads and how it refuses. ValidShop()
 * gives a table that passes, and the failing tests spoil something in it, so the message can be
 * traced to that change. A refusal yields no table and a message that leads with the file and, for
 * a bad value, the path of its field. ParseShopTable() is tested on text with a catalogue made for
 * tests, LoadGameData() on whole directories.
 */
#include "content/shop_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "content/game_data.h"
#include "fuzz/shop_fuzz_catalogue.h"

using nlohmann::json;

namespace {

// A locked card bought with coins. Its video count of 0 is accepted because only a card unlocked
// by videos needs at least 1.
json Card(const std::string& id, int cost = 100) {
    return {{"StoreID", id},
            {"Cost", cost},
            {"MaxAdsNeedsToWatch", 0},
            {"PurchaseType", "COIN"},
            {"IsLocked", true}};
}

// Every category with its three rows; the torso's VIP row has two cards, the rest one each.
json ValidShop() {
    // Must keep the order of kShopCategories, as c indexes both. An id needn't begin with its
    // category's name: head items are helmet1 to helmet3, weapons gun1 to gun3.
    const char* prefixes[] = {"torso", "leg", "hand", "helmet", "gun"};
    const char* rarities[] = {"VIP", "EPIC", "RARE"};
    // The _comment key is let through, while another unknown key, such as boots in the cases
    // below, is refused.
    json shop = {{"_comment", "notes pass"}};
    for (size_t c = 0; c < content::kShopCategories.size(); ++c) {
        json rows = json::array();
        for (int r = 0; r < 3; ++r) {
            // Ids count from 1, so the torso's row 0 gets torso1. The braces make an array of one
            // card, which push_back() can extend.
            json cards = {Card(prefixes[c] + std::to_string(r + 1))};
            if (c == 0 && r == 0) cards.push_back(Card("torso4"));
            // Category and rarity joined, torsoVIP for instance, which keeps the names distinct
            // across the whole table, as the parser demands.
            rows.push_back({{"NameofData", std::string(content::kShopCategories[c]) + rarities[r]},
                            {"Rarity", rarities[r]},
                            {"cards", cards}});
        }
        shop[content::kShopCategories[c]] = rows;
    }
    // Replaces the first weapon card with one of the other kind: 2 videos needed, 1 watched. It
    // keeps the id gun1, so no item is sold twice.
    shop["weapon"][0]["cards"][0] = {{"StoreID", "gun1"},       {"Cost", 0},
                                     {"MaxAdsNeedsToWatch", 2}, {"AdWatched", 1},
                                     {"PurchaseType", "ADS"},   {"IsLocked", false}};
    return shop;
}

// The catalogue is static, so it is built on the first call and shared by all later ones.
bool Parse(const std::string& text, content::DataErrors& errors) {
    static const content::CatalogueTable catalogue = fuzz::ShopFuzzCatalogue();
    return content::ParseShopTable(text, catalogue, errors).has_value();
}

TEST(ShopTable, ValidRowsAreReadWithTheirRarities) {
    content::DataErrors errors("shop.json");
    auto table = content::ParseShopTable(ValidShop().dump(), fuzz::ShopFuzzCatalogue(), errors);
    ASSERT_TRUE(table) << errors.message();
    // rows is indexed by category, then by rarity: 0 is the torso and 4 the weapons. The first
    // torso row holds torso1 and torso4.
    ASSERT_EQ(table->rows[0].size(), 3u);
    EXPECT_EQ(table->rows[0][0].Info.size(), 2u);
    EXPECT_EQ(table->rows[0][2].Info[0].Rarity, game::ShopCardInfoRarity::RARE);
    const game::ShopCardInfo& gun = table->rows[4][0].Info[0];
    EXPECT_EQ(gun.PurchaseType, game::ShopCardInfoPurchaseType::ADS);
    EXPECT_EQ(gun.MaxAdsNeedsToWatch, 2);
    EXPECT_EQ(gun.AdWatched, 1);
    EXPECT_FALSE(gun.IsLocked);
}

// Shop and catalogue are both the game's own here, so a shipped card whose id the catalogue lacks
// fails this test.
TEST(ShopTable, TheShippedRowsAreReadAgainstTheShippedCatalogue) {
    std::string error;
    auto data = content::LoadGameData(std::filesystem::path(ARENA_SOURCE_DIR) / "content", error);
    ASSERT_TRUE(data) << error;
    for (const auto& rows : data->shop.rows) EXPECT_EQ(rows.size(), 3u);
}

TEST(ShopTable, BadRowsStopTheReadNamingTheField) {
    // spoil changes a fresh valid table. message is only the start of the expected text, so an
    // entry may stop after the field's path, as "head:" does.
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* message;  // after "shop.json: "
    } cases[] = {
        {"unknown field", [](json& s) { s["torso"][0]["cards"][0]["Price"] = 3; },
         "torso[0].cards[0].Price: is not a known field"},
        {"unknown category", [](json& s) { s["boots"] = json::array(); }, "boots: is not a known field"},
        {"missing category", [](json& s) { s.erase("head"); }, "head:"},
        {"wrong type", [](json& s) { s["leg"][1]["cards"][0]["Cost"] = "cheap"; }, "leg[1].cards[0].Cost:"},
        {"negative cost", [](json& s) { s["hand"][0]["cards"][0]["Cost"] = -5; }, "hand[0].cards[0].Cost:"},
        {"lock not a bool", [](json& s) { s["torso"][1]["cards"][0]["IsLocked"] = 1; },
         "torso[1].cards[0].IsLocked:"},
        {"unknown purchase type", [](json& s) { s["torso"][0]["cards"][0]["PurchaseType"] = "GEMS"; },
         "torso[0].cards[0].PurchaseType: must be \"COIN\" or \"ADS\""},
        {"video card without videos", [](json& s) { s["weapon"][0]["cards"][0]["MaxAdsNeedsToWatch"] = 0; },
         "weapon[0].cards[0].MaxAdsNeedsToWatch: a card unlocked by videos needs at least 1"},
        {"more videos watched than needed", [](json& s) { s["weapon"][0]["cards"][0]["AdWatched"] = 3; },
         "weapon[0].cards[0].AdWatched: must not exceed"},
        {"id not in the catalogue", [](json& s) { s["torso"][0]["cards"][0]["StoreID"] = "torso9"; },
         "torso[0].cards[0].StoreID: \"torso9\" is not a product of the catalogue"},
        {"id of another category", [](json& s) { s["leg"][0]["cards"][0]["StoreID"] = "hand6"; },
         "leg[0].cards[0].StoreID: \"hand6\" is no leg item"},
        {"item sold twice", [](json& s) { s["torso"][1]["cards"][0]["StoreID"] = "torso4"; },
         "torso[1].cards[0].StoreID: \"torso4\" is sold by another card already"},
        {"rows out of rarity order", [](json& s) { std::swap(s["hand"][0], s["hand"][1]); },
         "hand[0].Rarity: row 0 must be \"VIP\""},
        {"two rows", [](json& s) { s["weapon"].erase(2); }, "weapon: must hold the three rows"},
        {"name used twice", [](json& s) { s["leg"][2]["NameofData"] = "torsoVIP"; },
         "leg[2].NameofData: \"torsoVIP\" names another row already"},
        {"empty name", [](json& s) { s["leg"][2]["NameofData"] = ""; },
         "leg[2].NameofData: must not be empty"},
        {"body row longer than the torso's",
         [](json& s) { s["head"][1]["cards"].push_back(Card("helmet5")); },
         "head[1].cards: must hold no more cards than torso[1] (1; holds 2)"},
    };
    // Two cases depend on other values in the table. AdWatched of 3 is refused because that card
    // needs 2. The head's second row with two cards is refused because the torso's second row has
    // one; the torso's first row, with two, doesn't count for it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json shop = ValidShop();
        c.spoil(shop);
        content::DataErrors errors("shop.json");
        EXPECT_FALSE(Parse(shop.dump(), errors));
        // rfind() with position 0 can match only at the very start, so this is a starts-with test.
        EXPECT_EQ(errors.message().rfind(std::string("shop.json: ") + c.message, 0), 0u) << errors.message();
    }
}

TEST(ShopTable, ANumberBeyondADoubleIsRefusedInOneLine) {
    std::string text = ValidShop().dump();
    // Edited as text because a json number couldn't carry it: the largest double is about 1.8e308.
    // dump() writes no spaces, so the search text matches, and its ten characters are what gets
    // replaced.
    text.replace(text.find("\"Cost\":100"), 10, "\"Cost\":1e400");
    content::DataErrors errors("shop.json");
    EXPECT_FALSE(Parse(text, errors));
    EXPECT_EQ(errors.message().rfind("shop.json: ", 0), 0u) << errors.message();
    EXPECT_EQ(errors.message().find('\n'), std::string::npos);
}

TEST(ShopTable, ABadShopFileStopsTheStartNamingItsPath) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("shop_table_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shipped = fs::path(ARENA_SOURCE_DIR) / "content" / "data";
    // The other three files are the shipped ones, which leaves shop.json as the one that stops the
    // load.
    for (const char* file : {"levels.json", "catalogue.json", "settings.json"})
        fs::copy_file(shipped / file, dir / "data" / file);
    json shop = ValidShop();
    shop["torso"][0]["cards"][0]["Cost"] = -1;
    // The stream is a temporary, so it is closed at the end of this statement and the text is in
    // the file before the loader reads it.
    std::ofstream(dir / "data" / "shop.json") << shop.dump();
    std::string error;
    EXPECT_FALSE(content::LoadGameData(dir, error));
    EXPECT_EQ(error.rfind((dir / "data" / "shop.json").string() + ": torso[0].cards[0].Cost:", 0), 0u)
        << error;
    // A missing file must stop the load just as a bad one does; the game doesn't start with an
    // empty shop.
    fs::remove(dir / "data" / "shop.json");
    EXPECT_FALSE(content::LoadGameData(dir, error));
    EXPECT_NE(error.find("shop.json"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
