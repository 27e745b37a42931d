#include "game/economy/shop_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/economy/store_manager.h"

namespace {

using engine::Prefs;
using game::ShopCardInfo;
using game::ShopCardInfoPurchaseType;
using game::ShopCardInfoRarity;
using game::ShopData;

// Every tag the row stores a card under, in the order Load reads them.
const std::string_view kTags[] = {
    ShopData::IdKey,       ShopData::CostKey,         ShopData::AdWatchedKey, ShopData::MaxAddNeedsToWatchKey,
    ShopData::IsLockedKey, ShopData::purchaseTypeKey, ShopData::rarityKey};

ShopCardInfo Card(const std::string& id, int cost, ShopCardInfoPurchaseType type, int videos, bool locked) {
    ShopCardInfo card;
    card.StoreID = id;
    card.Cost = cost;
    card.MaxAdsNeedsToWatch = videos;
    card.PurchaseType = type;
    card.IsLocked = locked;
    card.Rarity = ShopCardInfoRarity::EPIC;
    return card;
}

ShopData Row(size_t cards) {
    const ShopCardInfo all[] = {Card("torso2", 150, ShopCardInfoPurchaseType::COIN, 0, true),
                                Card("torso3", 0, ShopCardInfoPurchaseType::ADS, 3, true),
                                Card("torso4", 500, ShopCardInfoPurchaseType::COIN, 0, false),
                                Card("torso5", 800, ShopCardInfoPurchaseType::COIN, 0, true)};
    ShopData row;
    row.NameofData = "TorsoEpic";
    row.Info.assign(all, all + cards);
    return row;
}

class ShopDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        game::StoreManager::OnPurchaseComplete.Clear();
    }
    void TearDown() override { game::StoreManager::OnPurchaseComplete.Clear(); }

    static int StoredKeys(const ShopData& row, size_t cards) {
        int n = 0;
        for (size_t i = 0; i < cards; ++i)
            for (std::string_view tag : kTags) n += Prefs::HasKey(row.Key(tag, i));
        return n;
    }
};

TEST_F(ShopDataTest, AFreshStoreIsSeededOnceFromTheRowAndTheStoredStateWinsAfterwards) {
    ShopData asset = Row(3);
    auto first = asset.Copy();
    first->Load();
    EXPECT_EQ(StoredKeys(asset, 3), 21);
    EXPECT_FALSE(Prefs::HasKey(asset.Key(ShopData::IsSelectedKey, 0)));
    EXPECT_EQ(Prefs::GetString("TorsoEpicShopCardInfo_id_2343_1"), "torso3");
    EXPECT_EQ(Prefs::GetInt("TorsoEpicShopCardInfo_purchase_2343_1"), 1);
    EXPECT_EQ(first->Info[1].MaxAdsNeedsToWatch, 3);
    // Unlocked in the row but not owned: stored as locked, while the copy keeps its own flag until reloaded.
    EXPECT_EQ(Prefs::GetInt("TorsoEpicShopCardInfo_locked_2343_2"), 1);
    EXPECT_FALSE(first->Info[2].IsLocked);

    first->Info[1].AdWatched = 2;
    first->Save();

    // A later version of the row changes price and video count: the stored card keeps what it had.
    ShopData updated = Row(3);
    updated.Info[0].Cost = 999;
    updated.Info[1].MaxAdsNeedsToWatch = 9;
    auto second = updated.Copy();
    second->Load();
    EXPECT_EQ(second->Info[0].Cost, 150);
    EXPECT_EQ(second->Info[1].AdWatched, 2);
    EXPECT_EQ(second->Info[1].MaxAdsNeedsToWatch, 3);
    EXPECT_TRUE(second->Info[2].IsLocked);
    EXPECT_EQ(updated.Info[0].Cost, 999) << "the row itself is never changed";
}

TEST_F(ShopDataTest, SaveWritesOnlyKeysThatExist) {
    ShopData row = Row(2);
    row.Save();
    EXPECT_EQ(StoredKeys(row, 2), 0);
}

// After an update of the data, the stored cards keep their state, the new ones are seeded, and cards the
// row no longer holds stay in the store.
TEST_F(ShopDataTest, StoredCardsThatDisagreeWithTheRowAreKeptAndTheRestSeeded) {
    auto old = Row(4).Copy();
    old->Load();
    old->Info[1].AdWatched = 1;
    old->Save();
    const ShopData shorter = Row(2);
    Prefs::DeleteKey(shorter.Key(ShopData::CostKey, 1));  // one field of a stored card lost

    struct Case {
        const char* name;
        size_t cards;
    } cases[] = {{"fewer cards than stored", 2}, {"as many", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopData now = Row(4);
        now.Info.resize(c.cards);
        auto copy = now.Copy();
        copy->Load();
        copy->Save();
        EXPECT_EQ(copy->Info[1].AdWatched, 1);
        EXPECT_EQ(Prefs::GetInt(now.Key(ShopData::CostKey, 1)), 0) << "the lost field is seeded from the row";
        EXPECT_EQ(StoredKeys(now, 4), 28) << "nothing stored is dropped";
        EXPECT_EQ(Prefs::GetString(now.Key(ShopData::IdKey, 3)), "torso5");
    }

    // A row that grew: its first cards are the stored ones, the new card is seeded.
    Prefs::DeleteAll();
    auto two = Row(2).Copy();
    two->Load();
    two->Info[0].IsLocked = false;
    Prefs::SetInt("torso2", 1);
    two->Save();
    auto grown = Row(4).Copy();
    grown->Load();
    EXPECT_FALSE(grown->Info[0].IsLocked);
    EXPECT_EQ(StoredKeys(*grown, 4), 28);
    EXPECT_EQ(Prefs::GetInt(grown->Key(ShopData::CostKey, 3)), 800);
}

TEST_F(ShopDataTest, ACardWhoseItemIsOwnedReadsAndIsStoredUnlocked) {
    auto seeded = Row(2).Copy();
    seeded->Load();
    ASSERT_EQ(Prefs::GetInt("TorsoEpicShopCardInfo_locked_2343_0"), 1);

    Prefs::SetInt("torso2", 1);  // won in a gift box
    auto row = Row(2).Copy();
    row->Load();
    EXPECT_FALSE(row->Info[0].IsLocked);
    EXPECT_EQ(Prefs::GetInt("TorsoEpicShopCardInfo_locked_2343_0"), 0);
    EXPECT_TRUE(row->Info[1].IsLocked);

    // Owned only by a second grant (2 is not owned): the card stays locked.
    Prefs::SetInt("torso3", 2);
    row->Load();
    EXPECT_TRUE(row->Info[1].IsLocked);
}

TEST_F(ShopDataTest, AStoredValueOfAnotherKindIsReportedAndReplacedByTheCardsOwn) {
    auto seeded = Row(1).Copy();
    seeded->Load();
    Prefs::SetString("TorsoEpicShopCardInfo_cost_2343_0", "lots");
    Prefs::SetInt("TorsoEpicShopCardInfo_id_2343_0", 7);
    engine::Debug::ClearLines();
    auto row = Row(1).Copy();
    row->Load();
    EXPECT_EQ(row->Info[0].Cost, 150);
    EXPECT_EQ(row->Info[0].StoreID, "torso2");
    EXPECT_EQ(Prefs::GetInt("TorsoEpicShopCardInfo_cost_2343_0"), 150);
    EXPECT_EQ(Prefs::GetString("TorsoEpicShopCardInfo_id_2343_0"), "torso2");
    EXPECT_TRUE(engine::Debug::Contains("TorsoEpicShopCardInfo_cost_2343_0"));
}

// Save skips values already stored as they are; anything else under the key must still be replaced.
TEST_F(ShopDataTest, SaveReplacesEveryStoredCostThatIsNotTheCardsOwnInt) {
    const std::string key = "TorsoEpicShopCardInfo_cost_2343_0";
    const std::vector<std::function<void()>> stored = {
        [&] { Prefs::SetInt(key, 150); },  // the same value
        [&] { Prefs::SetInt(key, 151); },  // one off the card's value
        [&] { Prefs::SetInt(key, 149); },  // one below
        [&] { Prefs::SetString(key, "150"); }, [&] { Prefs::SetFloat(key, 150.f); },
    };
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        Prefs::OpenInMemory();
        auto row = Row(1).Copy();
        row->Load();
        stored[i]();
        row->Save();
        EXPECT_EQ(Prefs::KindOf(key), Prefs::Kind::Int);
        EXPECT_EQ(Prefs::GetInt(key), 150);
    }
}

TEST_F(ShopDataTest, UnlockStoresOwnershipAsOneAndRaisesThePurchaseEvent) {
    Prefs::SetInt("torso2", 2);
    std::vector<std::pair<std::string, bool>> events;
    game::StoreManager::OnPurchaseComplete.Subscribe(
        [&](const std::string& id, bool ok) { events.emplace_back(id, ok); });
    Row(1).Info[0].UnlockOnStoreManager();
    EXPECT_TRUE(game::StoreManager::IsPurchased("torso2"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(std::string("torso2"), true));
}

}  // namespace
