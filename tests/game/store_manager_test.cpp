/*
 * Tests buying, granting and owning products, all of which end up as ints in preferences under the
 * product's id or the currency's key. Buy looks up the coin-priced catalogue entry, takes the
 * price from that entry's currency, grants one item and reports the outcome through
 * OnPurchaseComplete. GiveProduct adds to the stored number and raises the same event, while
 * CoinSystem works on the same balance without raising it. The fixture records each event, so the
 * tests check both what was stored and what listeners were told.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/coin_system.h"
#include "game_scene_fixture.h"

using engine::Prefs;
using game::CoinSystem;
using game::CurrencyType;
using game::StoreManager;

namespace gametest {
namespace {

// Counts over the log kept so far, so a test that expects exactly one line clears the log first.
int CountLines(std::string_view fragment) {
    int count = 0;
    for (const auto& line : engine::Debug::Lines())
        if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

// One recorded event. The overlay's state is copied while the handler runs, because by the time
// Buy returns it could no longer be told apart from a later change.
struct Raised {
    std::string id;
    bool success;
    bool overlayActive;  // the busy overlay's state when the event arrived
};

// Counts how often the busy overlay was switched on.
class EnableCounter : public engine::Behaviour {
    ENGINE_COMPONENT(EnableCounter)
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// Loads the game with a small catalogue and records each purchase event. The catalogue is filled
// before LoadGame so that the game works from these entries, and the handler is added after it.
// The entries cover an ordinary coin price, a second currency key, a REAL product and an id listed
// several times.
class StoreManagerTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        catalogue = {
            {"char1", CurrencyType::VIRTUAL, 100, "", false},
            {"stick2", CurrencyType::VIRTUAL, 100, "", false},
            {"gem_hat", CurrencyType::VIRTUAL, 30, "GEMS", false},
            {"free_cape", CurrencyType::REAL, 500, "", false},
            // The same id twice: the first VIRTUAL entry decides; the REAL one still makes it owned.
            {"twin", CurrencyType::REAL, 0, "", false},
            {"twin", CurrencyType::VIRTUAL, 40, "", false},
            {"twin", CurrencyType::VIRTUAL, 10, "", false},
        };
        LoadGame();
        events.clear();
        StoreManager::OnPurchaseComplete.Subscribe([this](const std::string& id, bool success) {
            events.push_back({id, success, overlay && overlay->activeSelf()});
        });
    }
    std::vector<Raised> events;
};

TEST_F(StoreManagerTest, OwnershipIsExactlyOneUnderTheIdOrARealCatalogueEntry) {
    Prefs::DeleteAll();
    struct Case {
        const char* id;
        std::optional<int> stored;
        bool owned;
    };
    // Only a stored 1 means owned; 2, 5, 0 and -1 do not. "free_cape" and "twin" are owned with
    // nothing stored, through their REAL entries, and "Char1" shows that ids are case-sensitive.
    const Case cases[] = {
        {"char1", std::nullopt, false},
        {"char1", 1, true},
        {"char1", 2, false},
        {"char1", 5, false},
        {"char1", -1, false},
        {"char1", 0, false},
        {"free_cape", std::nullopt, true},
        {"twin", std::nullopt, true},
        {"Char1", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Several rows share an id, so the value left by the row before has to go first; a row
        // without a stored value tests the missing key.
        Prefs::DeleteKey(c.id);
        if (c.stored) Prefs::SetInt(c.id, *c.stored);
        // The -99 only marks "nothing stored" in the failure message.
        EXPECT_EQ(StoreManager::IsPurchased(c.id), c.owned) << c.id << " stored " << c.stored.value_or(-99);
    }
    EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 0);
}

TEST_F(StoreManagerTest, GrantsAddUpSoASecondGrantReadsAsNotOwned) {
    // "char0" is not in the fixture's catalogue: a grant needs no entry, it adds to whatever
    // number is stored under the id.
    StoreManager::GiveProduct("char0", 1);
    EXPECT_TRUE(StoreManager::IsPurchased("char0"));
    StoreManager::GiveProduct("char0", 1);
    // 1 + 1 gives 2, and since ownership asks for exactly 1, the second grant takes the item away
    // again. Code that grants products must not repeat a grant for an owned item.
    EXPECT_EQ(Prefs::GetInt("char0"), 2);
    EXPECT_FALSE(StoreManager::IsPurchased("char0"));

    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 250);
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 50);
    EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 300);
    // Each of the four grants raises its own event, in call order, currency grants included.
    ASSERT_EQ(events.size(), 4u);
    for (const Raised& e : events) EXPECT_TRUE(e.success);
    EXPECT_EQ(events[0].id, "char0");
    EXPECT_EQ(events[3].id, "VIRTUAL_CURRENCY");
}

TEST_F(StoreManagerTest, GrantsStopAtTheLargestNumberInsteadOfWrapping) {
    // Only 10 more fit below INT_MAX, so adding 1000 would overflow a signed int. The sum stops at
    // INT_MAX, and the grant still reports success.
    Prefs::SetInt("VIRTUAL_CURRENCY", INT_MAX - 10);
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 1000);
    EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), INT_MAX);
    EXPECT_TRUE(h.LogContains("capped"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].success);
}

TEST_F(StoreManagerTest, BuyPaysTheFirstCoinPricedEntryWhenTheBalanceCoversIt) {
    struct Case {
        const char* name;
        const char* id;
        const char* currency;
        int balance;
        bool success;
        int balanceAfter;
    };
    // The price may use up the whole balance: 100 - 100 leaves 0, while 99 is refused and stays
    // 99. For "twin" the VIRTUAL entry at 40 comes before the one at 10, so 39 coins are not
    // enough although the later entry would be affordable.
    const Case cases[] = {
        {"exactly the price", "char1", "VIRTUAL_CURRENCY", 100, true, 0},
        {"one coin short", "char1", "VIRTUAL_CURRENCY", 99, false, 99},
        {"plenty", "stick2", "VIRTUAL_CURRENCY", 1234, true, 1134},
        {"another currency key", "gem_hat", "GEMS", 30, true, 0},
        {"first VIRTUAL entry of a twin decides", "twin", "VIRTUAL_CURRENCY", 39, false, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        events.clear();
        Prefs::SetInt(c.currency, c.balance);
        // The usual currency gets a balance of its own here, so the check below can show that a
        // product priced in GEMS leaves it alone.
        if (std::string(c.currency) != "VIRTUAL_CURRENCY") Prefs::SetInt("VIRTUAL_CURRENCY", 1000);

        StoreManager::Buy(c.id);

        EXPECT_EQ(Prefs::GetInt(c.id, 0), c.success ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt(c.currency), c.balanceAfter);
        if (std::string(c.currency) != "VIRTUAL_CURRENCY") {
            EXPECT_EQ(Prefs::GetInt("VIRTUAL_CURRENCY"), 1000);
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].id, c.id);
        EXPECT_EQ(events[0].success, c.success);
        // The flag was taken when the event arrived, so the overlay is already off when listeners
        // run, on failed purchases too.
        EXPECT_FALSE(events[0].overlayActive);  // shown and hidden again within the call
    }
}

TEST_F(StoreManagerTest, BuyShowsTheOverlayWithinTheCall) {
    // The overlay is off again when Buy returns, so looking at it afterwards proves nothing;
    // counting OnEnable shows that it was on in between, and only once.
    auto* counter = overlay->AddComponent<EnableCounter>();
    Prefs::SetInt("VIRTUAL_CURRENCY", 100);
    StoreManager::Buy("char1");
    EXPECT_EQ(counter->enables, 1);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(StoreManagerTest, BuyOfAnIdWithoutACoinPricedEntryChangesNothingAndReportsNothing) {
    Prefs::SetInt("VIRTUAL_CURRENCY", 1000);
    // One id is missing from the catalogue and the other has only a REAL entry. The 1000 coins
    // would cover its 500, so the currency type decides here and not the balance. Unlike a
    // purchase that is too expensive, neither raises an event.
    for (const char* id : {"unknown", "free_cape"}) {
        StoreManager::Buy(id);
        EXPECT_FALSE(Prefs::HasKey(id)) << id;
    }
    EXPECT_EQ(Prefs::GetInt("VIRTUAL_CURRENCY"), 1000);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(StoreManagerTest, BuyWithoutTheSceneServicesFailsWithALogLineInsteadOfCrashing) {
    Prefs::SetInt("VIRTUAL_CURRENCY", 1000);
    // The loader goes first while the store is still there, so the first failure can only be
    // blamed on the loader. The step lets the destruction take effect before Buy looks for it.
    engine::Destroy(loader->gameObject());
    h.Step();
    StoreManager::Buy("char1");
    EXPECT_TRUE(h.LogContains("cannot buy 'char1': no LoaderService"));

    engine::Destroy(store->gameObject());
    h.Step();
    // Both services are gone by now, and the line names the StoreManager.
    StoreManager::Buy("stick2");
    EXPECT_TRUE(h.LogContains("cannot buy 'stick2': no StoreManager"));

    // A missing service still raises a failed event, so a listener waiting for the outcome hears
    // one; nothing is paid or granted.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].success);
    EXPECT_FALSE(events[1].success);
    EXPECT_FALSE(StoreManager::IsPurchased("char1"));
    EXPECT_EQ(Prefs::GetInt("VIRTUAL_CURRENCY"), 1000);
}

TEST_F(StoreManagerTest, CoinSystemSharesTheStoredBalanceWithoutRaisingTheEvent) {
    // Coins with an argument sets the balance and without one reads it. Both classes use the same
    // stored number, so 420 plus a grant of 80 reads as 500 through either.
    CoinSystem::Instance().Coins(420);
    EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 420);
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 80);
    EXPECT_EQ(CoinSystem::Instance().Coins(), 500);
    EXPECT_EQ(&CoinSystem::Instance(), &CoinSystem::Instance());
    EXPECT_EQ(events.size(), 1u);  // only the grant
}

TEST_F(StoreManagerTest, BalancesAndOwnershipTheGameCannotHaveReadAsZeroLoggedOnceAndLeftStored) {
    struct Case {
        std::function<void()> store;
        const char* logged;
    };
    // Three ways a balance can be unusable: an int below zero, a text and a float. Neither the
    // text "1234" nor 99.5 is converted; each reads as 0.
    const std::vector<Case> cases = {
        {[] { Prefs::SetInt("VIRTUAL_CURRENCY", -50); },
         "\"VIRTUAL_CURRENCY\" holds the int -50, below 0; reading 0"},
        {[] { Prefs::SetString("VIRTUAL_CURRENCY", "1234"); },
         "\"VIRTUAL_CURRENCY\" holds the string \"1234\", not an int; reading 0"},
        {[] { Prefs::SetFloat("VIRTUAL_CURRENCY", 99.5f); },
         "\"VIRTUAL_CURRENCY\" holds the float 99.5, not an int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The rows damage the same key, so the log is cleared to count each row's message on its
        // own.
        engine::Debug::ClearLines();
        c.store();
        // Describe captures the kind and the value together, so the later comparison would notice
        // a read that repaired the row.
        const std::string stored = Prefs::Describe("VIRTUAL_CURRENCY");
        // Six reads through two classes, and the Buy after them, must leave a single log line
        // between them; a balance read every frame would otherwise flood the log.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(StoreManager::GetBalance("VIRTUAL_CURRENCY"), 0);
            EXPECT_EQ(CoinSystem::Instance().Coins(), 0);
        }
        StoreManager::Buy("char1");  // priced 100: nothing to pay with
        EXPECT_FALSE(StoreManager::IsPurchased("char1"));
        EXPECT_EQ(CountLines(c.logged), 1);
        EXPECT_EQ(Prefs::Describe("VIRTUAL_CURRENCY"), stored) << "the row waits for the game's next write";

        StoreManager::GiveProduct("VIRTUAL_CURRENCY", 100);  // the write starts from the sane balance
        // The grant adds to the 0 that was read, not to the stored value: for -50 the result is
        // 100 and not 50. This write also turns a text or float row back into an int.
        EXPECT_EQ(Prefs::GetInt("VIRTUAL_CURRENCY"), 100);
        EXPECT_EQ(Prefs::KindOf("VIRTUAL_CURRENCY"), Prefs::Kind::Int);
    }

    // An owned item is the int 1; the text "1" is a value of the wrong kind, told once.
    engine::Debug::ClearLines();
    Prefs::SetString("char1", "1");
    // The second call repeats the first so that the count below can show the message is not
    // written again.
    EXPECT_FALSE(StoreManager::IsPurchased("char1"));
    EXPECT_FALSE(StoreManager::IsPurchased("char1"));
    EXPECT_EQ(CountLines("\"char1\" holds the string \"1\", not an int"), 1);
    // Other numbers simply mean not owned, as they always did.
    Prefs::SetInt("stick2", 5);
    EXPECT_FALSE(StoreManager::IsPurchased("stick2"));
    // 5 is a proper int, so it is no damage and nothing is logged about it.
    EXPECT_FALSE(h.LogContains("stick2"));
}

}  // namespace
}  // namespace gametest
