#include "content/shop_table.h"

#include <fmt/format.h>

#include <set>

namespace content {
namespace {

constexpr const char* kRarities[] = {"VIP", "EPIC", "RARE"};
// The item ids of a category start with these (the assembly screen's naming: "torso2", "gun7").
constexpr const char* kIdPrefixes[] = {"torso", "leg", "hand", "helmet", "gun"};
constexpr int kMaxCost = 1000000;
constexpr int kMaxVideos = 100;
constexpr int kMaxCardsPerRow = 30;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

struct ShopReader {
    const CatalogueTable& catalogue;
    DataErrors& errors;
    std::set<std::string> names, ids, productIds;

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
        if (errors.failed()) return card;
        if (type == "COIN")
            card.PurchaseType = game::ShopCardInfoPurchaseType::COIN;
        else if (type == "ADS")
            card.PurchaseType = game::ShopCardInfoPurchaseType::ADS;
        else
            return Fail(o, "PurchaseType", "must be \"COIN\" or \"ADS\" (is " + Quoted(type) + ")"), card;

        const std::string quoted = Quoted(card.StoreID);
        if (!productIds.count(card.StoreID))
            Fail(o, "StoreID", quoted + " is not a product of the catalogue");
        else if (!StartsWith(card.StoreID, kIdPrefixes[category]))
            Fail(o, "StoreID",
                 quoted + " is no " + kShopCategories[category] + " item (ids start with \"" +
                     kIdPrefixes[category] + "\")");
        else if (!ids.insert(card.StoreID).second)
            Fail(o, "StoreID", quoted + " is sold by another card already");
        else if (card.PurchaseType == game::ShopCardInfoPurchaseType::ADS && card.MaxAdsNeedsToWatch < 1)
            Fail(o, "MaxAdsNeedsToWatch", "a card unlocked by videos needs at least 1 (is 0)");
        else if (card.AdWatched > card.MaxAdsNeedsToWatch &&
                 card.PurchaseType == game::ShopCardInfoPurchaseType::ADS)
            Fail(o, "AdWatched",
                 fmt::format("must not exceed MaxAdsNeedsToWatch {} (is {})", card.MaxAdsNeedsToWatch,
                             card.AdWatched));
        return card;
    }

    void Fail(const StrictObject& o, const char* field, const std::string& what) {
        errors.Fail(o.FieldPath(field), what);
    }

    game::ShopData Row(const nlohmann::json& value, const std::string& path, size_t category, int rarity) {
        StrictObject o(value, path, errors);
        game::ShopData row;
        row.NameofData = o.String("NameofData");
        const std::string rarityName = o.String("Rarity");
        const auto& cards = o.Array("cards");
        o.SkipComments();
        o.Finish();
        if (errors.failed()) return row;
        if (rarityName != kRarities[rarity])
            return Fail(o, "Rarity",
                        fmt::format("row {} must be \"{}\" (is {})", rarity, kRarities[rarity],
                                    Quoted(rarityName))),
                   row;
        if (row.NameofData.empty()) return Fail(o, "NameofData", "must not be empty"), row;
        if (!names.insert(row.NameofData).second)
            return Fail(o, "NameofData", Quoted(row.NameofData) + " names another row already"), row;
        if (cards.size() > static_cast<size_t>(kMaxCardsPerRow))
            return Fail(o, "cards",
                        fmt::format("must hold at most {} cards (holds {})", kMaxCardsPerRow, cards.size())),
                   row;
        for (size_t i = 0; i < cards.size() && !errors.failed(); ++i)
            row.Info.push_back(Card(cards[i], fmt::format("{}.cards[{}]", path, i), category,
                                    static_cast<game::ShopCardInfoRarity>(rarity)));
        return row;
    }
};

}  // namespace

std::optional<ShopTable> ParseShopTable(const std::string& text, const CatalogueTable& catalogue,
                                        DataErrors& errors) {
    auto json = ParseJson(text, errors);
    if (!json) return std::nullopt;
    ShopReader reader{catalogue, errors, {}, {}, {}};
    for (const auto& product : catalogue.products) reader.productIds.insert(product.id);

    ShopTable table;
    StrictObject doc(*json, "", errors);
    doc.SkipComments();
    std::array<const nlohmann::json*, kShopCategories.size()> categories{};
    for (size_t c = 0; c < kShopCategories.size(); ++c) categories[c] = &doc.Array(kShopCategories[c]);
    doc.Finish();
    for (size_t c = 0; c < kShopCategories.size() && !errors.failed(); ++c) {
        const nlohmann::json& rows = *categories[c];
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
