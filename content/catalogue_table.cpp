#include "content/catalogue_table.h"

#include <fmt/format.h>

#include <climits>
#include <set>

#include "content/reserved_pref_keys.h"

namespace content {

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
        if (errors.failed()) break;
        if (currency.id.empty())
            errors.Fail(o.FieldPath("id"), "must not be empty");
        else if (!currencyIds.insert(currency.id).second)
            errors.Fail(o.FieldPath("id"), "\"" + currency.id + "\" is listed twice");
        table.currencies.push_back(currency);
    }

    std::set<std::string> productIds;
    for (size_t i = 0; i < products.size() && !errors.failed(); ++i) {
        StrictObject o(products[i], fmt::format("products[{}]", i), errors);
        game::NonConsumableProduct product;
        product.id = o.String("id");
        const std::string type = o.String("currencyType");
        product.price = o.Int("price", 0, INT_MAX);
        product.virtualCurrencyID = o.String("virtualCurrencyID", false);
        product.IgnoreUnlock = o.Bool("IgnoreUnlock", false);
        o.Finish();
        if (errors.failed()) break;

        if (type == "REAL")
            product.currencyType = game::CurrencyType::REAL;
        else if (type == "VIRTUAL")
            product.currencyType = game::CurrencyType::VIRTUAL;
        else
            errors.Fail(o.FieldPath("currencyType"), "must be \"REAL\" or \"VIRTUAL\" (is \"" + type + "\")");

        const std::string quoted = "\"" + product.id + "\"";
        if (product.id.empty())
            errors.Fail(o.FieldPath("id"), "must not be empty");
        else if (IsReservedPrefKey(product.id) || currencyIds.count(product.id))
            errors.Fail(o.FieldPath("id"), quoted + " is a key the game keeps its own state under");
        else if (!productIds.insert(product.id).second)
            errors.Fail(o.FieldPath("id"), quoted + " is listed twice");
        if (!product.virtualCurrencyID.empty() && !currencyIds.count(product.virtualCurrencyID))
            errors.Fail(o.FieldPath("virtualCurrencyID"),
                        "\"" + product.virtualCurrencyID + "\" is not one of the listed currencies");
        table.products.push_back(product);
    }
    if (errors.failed()) return std::nullopt;
    return table;
}

}  // namespace content
