/*
 * Turns the catalogue's JSON text into a table, stopping at the first record with a fault.
 * Currencies are read before products because a product may name a currency and may not share an
 * id with one. The id sets gathered on the way serve the duplicate checks and the closing check of
 * what the game itself needs, which runs only when nothing has failed before it.
 */
#include "content/catalogue_table.h"

#include <fmt/format.h>

#include <climits>
#include <set>

#include "content/reserved_pref_keys.h"
#include "game/control/level_controller.h"
#include "game/economy/store_manager.h"

namespace content {
namespace {

// The coins every price defaults to, and the parts the first launch hands out, must exist.
void CheckWhatTheGameNeeds(const CatalogueTable& table, const std::set<std::string>& currencyIds,
                           const std::set<std::string>& productIds, DataErrors& errors) {
    // The branches exclude one another, and the loop over starter parts returns at the first one
    // missing, so at most one fault is reported from here.
    const std::string coins(game::StoreManager::DEFAULT_VIRTUAL_CURENCY);
    if (table.products.empty()) {
        errors.Fail("products", "must list at least one product");
    } else if (!currencyIds.count(coins)) {
        errors.Fail("currencies", "must list the coin currency " + Quoted(coins));
    } else {
        for (std::string_view starter : game::LevelController::kStarterItems) {
            if (!productIds.count(std::string(starter))) {
                errors.Fail("products", "must list " + Quoted(std::string(starter)) +
                                            ", a part every player owns from the first launch");
                return;
            }
        }
    }
}

}  // namespace

std::optional<CatalogueTable> ParseCatalogueTable(const std::string& text, DataErrors& errors) {
    auto json = ParseJson(text, errors);
    if (!json) return std::nullopt;
    CatalogueTable table;
    StrictObject doc(*json, "", errors);
    const auto& currencies = doc.Array("currencies");
    const auto& products = doc.Array("products");
    doc.Finish();

    std::set<std::string> currencyIds;
    for (size_t i = 0; i < currencies.size() && !errors.failed(); ++i) {
        StrictObject o(currencies[i], fmt::format("currencies[{}]", i), errors);
        game::VirtualCurrency currency;
        currency.id = o.String("id");
        o.Finish();
        // Stops before the values are looked at, as a failed read leaves nothing worth checking.
        if (errors.failed()) break;
        if (currency.id.empty())
            errors.Fail(o.FieldPath("id"), "must not be empty");
        else if (!currencyIds.insert(currency.id).second)
            errors.Fail(o.FieldPath("id"), Quoted(currency.id) + " is listed twice");
        table.currencies.push_back(currency);
    }

    std::set<std::string> productIds;
    for (size_t i = 0; i < products.size() && !errors.failed(); ++i) {
        StrictObject o(products[i], fmt::format("products[{}]", i), errors);
        game::NonConsumableProduct product;
        product.id = o.String("id");
        const std::string type = o.String("currencyType");
        product.price = o.Int("price", 0, INT_MAX);
        // An empty value is accepted for either currency type and skips the lookup below.
        product.virtualCurrencyID = o.String("virtualCurrencyID", false);
        product.IgnoreUnlock = o.Bool("IgnoreUnlock", false);
        o.Finish();
        if (errors.failed()) break;

        if (type == "REAL")
            product.currencyType = game::CurrencyType::REAL;
        else if (type == "VIRTUAL")
            product.currencyType = game::CurrencyType::VIRTUAL;
        else
            errors.Fail(o.FieldPath("currencyType"),
                        "must be \"REAL\" or \"VIRTUAL\" (is " + Quoted(type) + ")");

        const std::string quoted = Quoted(product.id);
        // Tests run from empty to reserved to duplicate, and an id enters productIds only at the
        // last test. A product with the id of a listed currency is refused too, so currencyIds
        // must be complete by now.
        if (product.id.empty())
            errors.Fail(o.FieldPath("id"), "must not be empty");
        else if (IsReservedPrefKey(product.id) || currencyIds.count(product.id))
            errors.Fail(o.FieldPath("id"), quoted + " is a key the game keeps its own state under");
        else if (!productIds.insert(product.id).second)
            errors.Fail(o.FieldPath("id"), quoted + " is listed twice");
        if (!product.virtualCurrencyID.empty() && !currencyIds.count(product.virtualCurrencyID))
            errors.Fail(o.FieldPath("virtualCurrencyID"),
                        Quoted(product.virtualCurrencyID) + " is not one of the listed currencies");
        // A faulty product is added as well, but the loop then ends and the table is discarded
        // below.
        table.products.push_back(product);
    }
    // The starter and coin checks need complete id sets, which a loop cut short would not have
    // filled.
    if (!errors.failed()) CheckWhatTheGameNeeds(table, currencyIds, productIds, errors);
    if (errors.failed()) return std::nullopt;
    return table;
}

}  // namespace content
