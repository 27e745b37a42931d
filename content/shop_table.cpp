/*
 * Reads the shop's JSON into rows of cards and checks it against the product catalogue.
 * ParseShopTable fetches all category arrays first, then passes each row to ShopReader::Row, which
 * calls Card for each of its cards. RowFault and CardFault judge values already read, and their
 * callers report the fault under the field's path. One reader serves the whole parse, because its
 * sets of names and ids carry uniqueness across categories. Loops stop once errors has failed, and
 * a partial table is dropped.
 */
#include "content/shop_table.h"

#include <fmt/format.h>

#include <set>

namespace content {
namespace {

// The position is the rarity: Row casts a row's index to ShopCardInfoRarity, so this order has to
// match the enum's values.
constexpr const char* kRarities[] = {"VIP", "EPIC", "RARE"};
// The item ids of a category start with these (the assembly screen's naming: "torso2", "gun7").
constexpr const char* kIdPrefixes[] = {"torso", "leg", "hand", "helmet", "gun"};
constexpr int kMaxCost = 1000000;
constexpr int kMaxVideos = 100;
constexpr int kMaxCardsPerRow = 30;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Holds a reference to the caller's errors and must not outlive it. The names and ids sets grow as
// rows are checked, so use a fresh reader for each parse.
struct ShopReader {
    DataErrors& errors;
    std::set<std::string> productIds;  // of the catalogue
    std::set<std::string> names, ids;  // of the rows and cards read so far

    // What makes a card impossible, or "" for a good one.
    std::string CardFault(const game::ShopCardInfo& card, size_t category, const char*& field) {
        const std::string quoted = Quoted(card.StoreID);
        const bool videos = card.PurchaseType == game::ShopCardInfoPurchaseType::ADS;
        // Set ahead of each group of checks, so that on a fault it names the field the caller
        // should report.
        field = "StoreID";
        if (!productIds.count(card.StoreID)) return quoted + " is not a product of the catalogue";
        // The category indexes both kIdPrefixes and kShopCategories, so the two lists must stay
        // parallel. For example, category 3 is "head" but its ids start with "helmet", so "gun7"
        // is refused there.
        if (!StartsWith(card.StoreID, kIdPrefixes[category]))
            return fmt::format("{} is no {} item (ids start with \"{}\")", quoted, kShopCategories[category],
                               kIdPrefixes[category]);
        // The insert both tests and records the id: the first card with an id passes, and a later
        // one in any row or category fails.
        if (!ids.insert(card.StoreID).second) return quoted + " is sold by another card already";
        field = "MaxAdsNeedsToWatch";
        if (videos && card.MaxAdsNeedsToWatch < 1) return "a card unlocked by videos needs at least 1 (is 0)";
        field = "AdWatched";
        // Equal counts pass: with a maximum of 3, a card with 3 watched is accepted and one with 4
        // is refused. Coin cards skip both video checks.
        if (videos && card.AdWatched > card.MaxAdsNeedsToWatch)
            return fmt::format("must not exceed MaxAdsNeedsToWatch {} (is {})", card.MaxAdsNeedsToWatch,
                               card.AdWatched);
        return "";
    }

    // Returns the card even when a check fails, possibly half filled, so the caller has to look at
    // errors and not at the result.
    game::ShopCardInfo Card(const nlohmann::json& value, const std::string& path, size_t category,
                            game::ShopCardInfoRarity rarity) {
        StrictObject o(value, path, errors);
        game::ShopCardInfo card;
        card.StoreID = o.String("StoreID");
        card.Cost = o.Int("Cost", 0, kMaxCost);
        card.MaxAdsNeedsToWatch = o.Int("MaxAdsNeedsToWatch", 0, kMaxVideos);
        card.AdWatched = o.Int("AdWatched", 0, kMaxVideos, false, 0);
        card.IsLocked = o.Bool("IsLocked");
        const std::string type = o.String("PurchaseType");
        o.SkipComments();
        o.Finish();
        card.Rarity = rarity;
        // Stops before the checks that compare fields, so they never judge a card whose reading
        // failed, nor record its id.
        if (errors.failed()) return card;
        if (type != "COIN" && type != "ADS") {
            errors.Fail(o.FieldPath("PurchaseType"), "must be \"COIN\" or \"ADS\" (is " + Quoted(type) + ")");
            return card;
        }
        card.PurchaseType =
            type == "ADS" ? game::ShopCardInfoPurchaseType::ADS : game::ShopCardInfoPurchaseType::COIN;
        const char* field = "";
        const std::string fault = CardFault(card, category, field);
        if (!fault.empty()) errors.Fail(o.FieldPath(field), fault);
        return card;
    }

    // What makes a row impossible, or "" for a good one.
    std::string RowFault(const game::ShopData& row, const std::string& rarity, int index, size_t cards,
                         const char*& field) {
        field = "Rarity";
        // The index is below 3 here, since ParseShopTable checks the row count before it calls
        // Row.
        if (rarity != kRarities[index])
            return fmt::format("row {} must be \"{}\" (is {})", index, kRarities[index], Quoted(rarity));
        field = "NameofData";
        if (row.NameofData.empty()) return "must not be empty";
        if (!names.insert(row.NameofData).second)
            return Quoted(row.NameofData) + " names another row already";
        field = "cards";
        // The limit is inclusive: 30 cards pass, 31 fail.
        if (cards > static_cast<size_t>(kMaxCardsPerRow))
            return fmt::format("must hold at most {} cards (holds {})", kMaxCardsPerRow, cards);
        return "";
    }

    game::ShopData Row(const nlohmann::json& value, const std::string& path, size_t category, int index) {
        StrictObject o(value, path, errors);
        game::ShopData row;
        row.NameofData = o.String("NameofData");
        const std::string rarity = o.String("Rarity");
        const auto& cards = o.Array("cards");
        o.SkipComments();
        o.Finish();
        if (errors.failed()) return row;
        const char* field = "";
        const std::string fault = RowFault(row, rarity, index, cards.size(), field);
        if (!fault.empty()) {
            errors.Fail(o.FieldPath(field), fault);
            return row;
        }
        // The path grows with the nesting, so a fault in the fifth card of the second torso row is
        // reported under torso[1].cards[4].
        for (size_t i = 0; i < cards.size() && !errors.failed(); ++i)
            row.Info.push_back(Card(cards[i], fmt::format("{}.cards[{}]", path, i), category,
                                    static_cast<game::ShopCardInfoRarity>(index)));
        return row;
    }
};

}  // namespace

// Works in three passes: fetch the category arrays, read their rows, then compare row lengths
// across categories. The last pass needs every row in place. If torso[0] has 4 cards, then leg[0],
// hand[0] and head[0] may have up to 4 each; weapon rows, at index 4, are exempt.
std::optional<ShopTable> ParseShopTable(const std::string& text, const CatalogueTable& catalogue,
                                        DataErrors& errors) {
    auto json = ParseJson(text, errors);
    if (!json) return std::nullopt;
    ShopReader reader{errors, {}, {}, {}};
    for (const auto& product : catalogue.products) reader.productIds.insert(product.id);

    ShopTable table;
    StrictObject doc(*json, "", errors);
    doc.SkipComments();
    // Holds pointers to the arrays and not copies, so json has to stay alive while the rows are
    // read.
    std::array<const nlohmann::json*, kShopCategories.size()> categories{};
    for (size_t c = 0; c < kShopCategories.size(); ++c) categories[c] = &doc.Array(kShopCategories[c]);
    doc.Finish();
    for (size_t c = 0; c < kShopCategories.size() && !errors.failed(); ++c) {
        const nlohmann::json& rows = *categories[c];
        // Fixes the row count at three, which also keeps the index into kRarities and the later
        // lookups in table.rows[0] within bounds.
        if (rows.size() != std::size(kRarities)) {
            errors.Fail(kShopCategories[c],
                        fmt::format("must hold the three rows VIP, EPIC, RARE (holds {})", rows.size()));
            break;
        }
        for (size_t r = 0; r < rows.size() && !errors.failed(); ++r)
            table.rows[c].push_back(
                reader.Row(rows[r], fmt::format("{}[{}]", kShopCategories[c], r), c, static_cast<int>(r)));
    }
    // The body-part pages follow the torso rows: a longer leg, hand or head row would have unreachable cards.
    for (size_t c = 1; c < 4 && !errors.failed(); ++c)
        for (size_t r = 0; r < table.rows[c].size() && !errors.failed(); ++r)
            if (table.rows[c][r].Info.size() > table.rows[0][r].Info.size())
                errors.Fail(fmt::format("{}[{}].cards", kShopCategories[c], r),
                            fmt::format("must hold no more cards than torso[{}] ({}; holds {})", r,
                                        table.rows[0][r].Info.size(), table.rows[c][r].Info.size()));
    if (errors.failed()) return std::nullopt;
    return table;
}

}  // namespace content
