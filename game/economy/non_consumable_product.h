#pragma once
// One entry of the catalogue of items bought once, and the currency records beside it.
#include <string>

namespace game {

// How a catalogue entry is priced: REAL entries count as owned from the start, VIRTUAL ones cost coins.
enum class CurrencyType { REAL = 0, VIRTUAL = 1 };

struct NonConsumableProduct {
    std::string id;  // the item id (ownership is stored under it)
    CurrencyType currencyType = CurrencyType::VIRTUAL;
    int price = 0;                  // in units of the currency under virtualCurrencyID
    std::string virtualCurrencyID;  // stored key of the currency paid; empty = "VIRTUAL_CURRENCY"
    bool IgnoreUnlock = false;      // nothing reads it
};

struct VirtualCurrency {
    std::string id;
};

}  // namespace game
