/*
 * Checks the purchase page in the game's own scene: which items are owned, what a selection costs,
 * where the carousels rest and what the coin label shows. A test loads the scene with StartAt,
 * opens the page with ShowPage, then selects an item by call, by scrolling or by a pointer tap.
 * Results are read back from the preferences, the store manager and the page's objects. Record
 * adds the selection announcements, each with the label text of that moment, which is how the
 * order of label refresh and announcement becomes visible. The page belongs to the loaded scene,
 * so ShowPage has to follow every StartAt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/ui_purchase_page_currency.h"
#include "game/foundation/constant.h"
#include "game/screens/scroll_snap_layout_group.h"
#include "game/screens/ui_purchase.h"
#include "game/services/incentive_pop_up.h"
#include "page_scene_fixture.h"
#include "tests/support/ui_input.h"

using engine::Prefs;
using game::ItemInfo;
using game::PurchaseManager;
using game::ScrollSnapLayoutGroup;
using game::StoreManager;
using game::UIPurchase;

namespace {

// Taken from the game's constants, so the tests read and write the same preference entries as the
// carousels even if a key is renamed.
const std::string kCharacterKey(game::CONSTANT::CHARACTER_TEMPLATE_KEY);
const std::string kStickKey(game::CONSTANT::STICK_TEMPLATE_KEY);

// Holds copies rather than a reference to the item, because the label text must be kept as it was
// during the announcement, before later steps change it.
struct Announced {
    std::string id;
    bool notEnoughCurrency;
    std::string pageCoins;  // the purchase page's coin label when the announcement came
};

class PurchasePageTest : public pagetest::PageSceneTest {
protected:
    // The base fixture clears the purchase event but not this one, so a selection handler left by
    // another test would still be called here.
    void SetUp() override {
        PageSceneTest::SetUp();
        PurchaseManager::OnSelectItem.Clear();
    }
    // The handler from Record captures this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override {
        PurchaseManager::OnSelectItem.Clear();
        PageSceneTest::TearDown();
    }
    // The purchase page, shown as its button shows it (without the loading image), ten frames on.
    UIPurchase& ShowPage() {
        game::UI& ui = *game::UI::Instance;
        ui.Show(ui.purchaseTemplate.get(), true, false);
        h.Step(10);  // off-screen items go one a frame before the first selection
        EXPECT_TRUE(UIPurchase::Instance);
        return *UIPurchase::Instance;
    }
    // Looks an item up by its object's name, passing over null entries. An unknown id fails the
    // test but still returns the front item, because the function has to return a reference; the
    // list must therefore not be empty.
    static ItemInfo& Item(ScrollSnapLayoutGroup& group, const std::string& id) {
        for (auto& item : group.items)
            if (item && item->name == id) return *item->GetComponent<ItemInfo>();
        ADD_FAILURE() << "no item " << id;
        return *group.items.front()->GetComponent<ItemInfo>();
    }
    // The stored balance, which can differ from the label: a grant made while the manager is
    // disabled changes this and leaves the label as it was.
    static int Coins() { return Prefs::GetInt("VIRTUAL_CURRENCY", 0); }
    static std::string PageCoins() { return game::UIPurchasePageCurrency::Instance->currencyText->text; }
    // Each call adds one more handler, so calling it twice without clearing the event would list
    // every announcement twice.
    void Record() {
        PurchaseManager::OnSelectItem.Subscribe([this](ItemInfo& info, bool notEnough) {
            announced.push_back({info.gameObject()->name, notEnough, PageCoins()});
        });
    }
    std::vector<Announced> announced;
};

}  // namespace

// The preferences start out empty, so the ownership seen here comes from the scene's own start,
// and the two reloads run with the starters already stored.
TEST_F(PurchasePageTest, TheFirstSceneGrantsTheStarterCharacterAndStickOnceAndShowsZeroCoins) {
    StartAt(0);
    EXPECT_TRUE(StoreManager::IsPurchased("char0"));
    EXPECT_TRUE(StoreManager::IsPurchased("stick0"));
    EXPECT_FALSE(StoreManager::IsPurchased("char1"));
    // Granted once: a second grant would store 2, which reads as not owned.
    for (int reload = 0; reload < 2; ++reload) StartAt(0);
    EXPECT_EQ(Prefs::GetInt("char0", 0), 1);
    EXPECT_EQ(Prefs::GetInt("stick0", 0), 1);
    EXPECT_EQ(ShowPage().stickGroup->items.size(), 6u);
    EXPECT_EQ(PageCoins(), "0");
}

TEST_F(PurchasePageTest, TheManagerRefreshesTheCoinLabelsOnlyWhileEnabled) {
    StartAt(0);
    ShowPage();
    PurchaseManager& manager = *PurchaseManager::Instance;
    manager.SetEnabled(false);
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 40);
    EXPECT_EQ(PageCoins(), "0");
    manager.SetEnabled(true);
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 2);
    // The 40 coins given while the manager was disabled were stored all the same, so the next
    // refresh shows 40 + 2 and not just the 2.
    EXPECT_EQ(PageCoins(), "42");
    // After reloads each scene's manager holds exactly one subscription: the labels are written once.
    StartAt(0);
    StartAt(0);
    int writes = 0;
    StoreManager::OnPurchaseComplete.Subscribe([&](const std::string&, bool) { ++writes; });
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 1);
    EXPECT_EQ(writes, 1);
    // One subscription is the manager's and one is the counting handler above. A manager of an
    // earlier scene that stayed subscribed would make it three or more.
    EXPECT_EQ(StoreManager::OnPurchaseComplete.count(), 2u);
}

TEST_F(PurchasePageTest, EachCarouselStartsOnItsStoredChoiceOrItsFirstItem) {
    struct Case {
        std::string character, stick;
        int characterIndex, stickIndex;
    };
    // An id that no list holds and an id from the other list (char2 among the sticks) both fall
    // back to index 0. The last case pairs a stored first item with a stored second one, so the
    // two lists are seen to choose independently.
    const Case cases[] = {{"char3", "stick5", 3, 5},
                          {"", "", 0, 0},
                          {"no_such_item", "char2", 0, 0},
                          {"char0", "stick1", 0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.character + " / " + k.stick);
        Prefs::SetString(kCharacterKey, k.character);
        Prefs::SetString(kStickKey, k.stick);
        StartAt(0);
        UIPurchase& page = ShowPage();
        h.Step(60);
        EXPECT_EQ(page.playerGroup->minItemNum, k.characterIndex);
        EXPECT_EQ(page.stickGroup->minItemNum, k.stickIndex);
        EXPECT_TRUE(page.playerGroup->gameObject()->activeSelf());
        // Not-owned items show their lock; the starters do not.
        EXPECT_FALSE(Item(*page.playerGroup, "char0").locker->activeSelf());
        EXPECT_TRUE(Item(*page.playerGroup, "char3").locker->activeSelf());
    }
}

TEST_F(PurchasePageTest, BuyingTakesOneHundredCoinsAndNinetyNineAreRefused) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case& k : {Case{99, false}, Case{100, true}, Case{250, true}, Case{0, false}}) {
        SCOPED_TRACE(k.coins);
        // An earlier round may have bought char2 and made it the stored choice, so both are put
        // back before the scene loads again.
        Prefs::SetInt("char2", 0);
        Prefs::SetString(kCharacterKey, "char0");
        StartAt(0);
        UIPurchase& page = ShowPage();
        Prefs::SetInt("VIRTUAL_CURRENCY", k.coins);
        // Recording starts only once the page is open, so selections made while it opens do not
        // count towards the single announcement expected below.
        announced.clear();
        Record();
        ItemInfo& item = Item(*page.playerGroup, "char2");
        item.Select();

        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].id, "char2");
        EXPECT_EQ(announced[0].notEnoughCurrency, !k.bought);
        EXPECT_EQ(StoreManager::IsPurchased("char2"), k.bought);
        // 100 coins leave 0 and 250 leave 150, while 99 and 0 stay untouched.
        EXPECT_EQ(Coins(), k.bought ? k.coins - 100 : k.coins);
        EXPECT_EQ(item.locker->activeSelf(), !k.bought);
        EXPECT_EQ(Prefs::GetString(kCharacterKey), k.bought ? "char2" : "char0");
        if (k.bought) {
            EXPECT_EQ(announced[0].pageCoins, std::to_string(k.coins - 100));  // labels first
        }
        // Too few coins: the coin pop-up opens and the counter shakes.
        EXPECT_EQ(game::IncentivePopUp::Instance->canvas->gameObject()->activeSelf(), !k.bought);
        EXPECT_EQ(page.notEnoughCurrencySequence.IsPlaying(), !k.bought);
        // Without this the next round would have two recorders, and its one selection would be
        // counted twice.
        PurchaseManager::OnSelectItem.Clear();
    }
}

TEST_F(PurchasePageTest, APriceAboveTheBalanceIsRefusedWithoutUnlockingOrSelecting) {
    StartAt(0);
    // The balance of 120 would cover the 100 that char2 costs in the test above but not 150, so
    // the refusal has to come from this product's own price. The price is changed after StartAt
    // because the manager is reached through the loaded scene.
    for (auto& product : StoreManager::instance->nonConsumableProducts)
        if (product.id == "stick3") product.price = 150;
    UIPurchase& page = ShowPage();
    Prefs::SetInt("VIRTUAL_CURRENCY", 120);
    Record();
    ItemInfo& item = Item(*page.stickGroup, "stick3");
    item.Select();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0].notEnoughCurrency);
    EXPECT_FALSE(StoreManager::IsPurchased("stick3"));
    EXPECT_TRUE(item.locker->activeSelf());
    EXPECT_EQ(Prefs::GetString(kStickKey), "stick0");  // the starter, centred at the start
    EXPECT_EQ(Coins(), 120);
    EXPECT_TRUE(page.notEnoughCurrencySequence.IsPlaying());
}

TEST_F(PurchasePageTest, ScrollingAnOwnedItemToTheCentreStoresItUnderItsListsKeyAcrossReloads) {
    Prefs::SetInt("stick4", 1);
    StartAt(0);
    UIPurchase& page = ShowPage();
    // Enough to pay for char1, so a purchase made by scrolling would show up in the balance
    // instead of being refused.
    Prefs::SetInt("VIRTUAL_CURRENCY", 500);
    Record();
    // stick4 is owned, char1 is not: scrolling selects only the owned one and buys nothing.
    page.stickGroup->scrollPanel->SetAnchoredPosition({-4 * page.stickGroup->spacing + 20, 0});
    // Item n is centred at -n * spacing. This list stops 20 units past item 1 and the stick list
    // 20 units short of item 4, so both must settle on the nearest item from either side.
    page.playerGroup->scrollPanel->SetAnchoredPosition({-page.playerGroup->spacing - 20, 0});
    h.Step(60);
    EXPECT_EQ(page.stickGroup->minItemNum, 4);
    EXPECT_EQ(page.playerGroup->minItemNum, 1);
    EXPECT_EQ(Prefs::GetString(kStickKey), "stick4");
    EXPECT_EQ(Prefs::GetString(kCharacterKey), "char0");  // the starter, centred at the start
    EXPECT_FALSE(StoreManager::IsPurchased("char1"));
    EXPECT_EQ(Coins(), 500);
    for (const Announced& a : announced) EXPECT_FALSE(a.notEnoughCurrency) << a.id;

    // The stick comes back at index 4 because it was stored. The characters return to index 0,
    // since char1 was centred but never stored as the choice.
    StartAt(0);
    UIPurchase& again = ShowPage();
    h.Step(30);
    EXPECT_EQ(again.stickGroup->minItemNum, 4);
    EXPECT_EQ(again.playerGroup->minItemNum, 0);
}

TEST_F(PurchasePageTest, ASecondShakeCutsTheFirstShortAndEndsAtRest) {
    StartAt(0);
    UIPurchase& page = ShowPage();
    page.NotEnoughVC();
    h.StepSeconds(0.15f);
    EXPECT_NE(page.coinRoot->localPosition().x, 0.f);
    // Starts while the counter is still displaced. If the second shake took that displaced
    // position as its rest, the counter would end away from 0.
    page.NotEnoughVC();
    h.StepSeconds(0.5f);
    EXPECT_FALSE(page.notEnoughCurrencySequence.IsActive());
    EXPECT_FLOAT_EQ(page.coinRoot->localPosition().x, 0.f);
}

TEST_F(PurchasePageTest, SelectionsWithoutAnItemOrSetUpAreLoggedNotFatal) {
    StartAt(0);
    PurchaseManager::Instance->Select(nullptr, false);
    EXPECT_TRUE(h.LogContains("Select without an item"));
    UIPurchase& page = ShowPage();
    // These two calls have nothing to check afterwards; returning normally from a null item is the
    // whole expectation.
    page.SetPositions(nullptr);
    page.Player_ScrollSnapLayoutGroup_OnSelect(nullptr);
    ItemInfo& item = Item(*page.playerGroup, "char0");
    // An item without its list key cannot tell which choice to store, so Select has to log that.
    item.key.clear();
    item.Select();
    EXPECT_TRUE(h.LogContains("has no list key"));
}

TEST_F(PurchasePageTest, TappingALockedNeighbourBuysItThroughItsButton) {
    StartAt(0);
    UIPurchase& page = ShowPage();
    // Lets the carousel come to rest first, because the tap position is computed once from where
    // the item stands.
    h.Step(30);
    Prefs::SetInt("VIRTUAL_CURRENCY", 100);
    ItemInfo& item = Item(*page.playerGroup, "char1");
    ASSERT_TRUE(item.locker->activeSelf());
    test::UiInput input(h);
    input.Tap(test::UiInput::ScreenCentre(static_cast<const engine::RectTransform*>(item.transform())));
    EXPECT_TRUE(StoreManager::IsPurchased("char1"));
    EXPECT_FALSE(item.locker->activeSelf());
    EXPECT_EQ(Prefs::GetString(kCharacterKey), "char1");
    EXPECT_EQ(PageCoins(), "0");
}

TEST_F(PurchasePageTest, ARandomUnlockBuysOneEntryNotOwnedUntilEveryEntryIsOwned) {
    StartAt(0);
    PurchaseManager& manager = *PurchaseManager::Instance;
    const auto& products = StoreManager::instance->nonConsumableProducts;
    // Templates for half the entries: the others have no object to hand back.
    const std::string path = "UnlockTest/";
    // Every second entry gets a template, so the loop below meets both outcomes: an ItemInfo for
    // entries with one and null for the rest.
    for (size_t i = 0; i < products.size(); i += 2) {
        const std::string name = path + products[i].id;
        if (!engine::Templates::Has(name))
            engine::Templates::Define(name, [](engine::GameObject* root) { root->AddComponent<ItemInfo>(); });
    }
    // Far more than the purchases need, so a round without a purchase can only mean that nothing
    // is left to buy.
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 100000);
    std::set<std::string> bought;
    // One round for each entry at most, plus one that finds everything owned. Entries owned from
    // the start make the break come sooner.
    for (size_t round = 0; round <= products.size(); ++round) {
        std::vector<std::string> notOwned;
        for (const auto& p : products)
            if (!StoreManager::IsPurchased(p.id)) notOwned.push_back(p.id);
        ItemInfo* info = manager.UnlockRandomCharacter(path, kCharacterKey);
        // The expected list was taken before the call, so the manager's list still contains the id
        // it has just bought.
        EXPECT_EQ(manager.notPurchasedItemList, notOwned);
        std::vector<std::string> nowOwned;
        for (const std::string& id : notOwned)
            if (StoreManager::IsPurchased(id)) nowOwned.push_back(id);
        if (notOwned.empty()) {
            EXPECT_EQ(info, nullptr);  // everything owned: nothing bought, nothing handed back
            break;
        }
        ASSERT_EQ(nowOwned.size(), 1u) << "round " << round;
        bought.insert(nowOwned[0]);
        const std::string name = path + nowOwned[0];
        // The purchase goes through with or without a template; only the returned object depends
        // on it.
        if (engine::Templates::Has(name))
            EXPECT_EQ(info, engine::Templates::Get(name)->GetComponent<ItemInfo>());
        else
            EXPECT_EQ(info, nullptr);
    }
    for (const auto& p : products) EXPECT_TRUE(StoreManager::IsPurchased(p.id)) << p.id;
    EXPECT_FALSE(bought.empty());
}
