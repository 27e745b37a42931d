// The program played by its autoplay driver with --shop over three levels: between levels it spends in
// the parts shop and on the purchase page and takes the free gift, and the store it leaves behind agrees
// with every line it printed.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "spawned_program.h"

namespace {

using namespace apptest;

constexpr int kDevelopmentCoins = 16000;  // a development run's balance at every level load

struct Spend {
    enum Kind { Shop, Purchase, Gift } kind;
    int level = 0;
    std::string row, item, list;  // row: the shop card's row; list: the purchase page's
    int price = 0;
    int watched = 0, needed = 0;
    bool unlocked = false;
    int balance = 0;
};

struct Level {
    int number = 0;
    bool won = false;
    int coins = 0, balance = 0;
};

// The stored index of the card of `row` granting `item`, or -1.
int StoredCardIndex(const std::string& row, const std::string& item) {
    for (int i = 0; engine::Prefs::HasKey(row + "ShopCardInfo_id_2343_" + std::to_string(i)); ++i)
        if (engine::Prefs::GetString(row + "ShopCardInfo_id_2343_" + std::to_string(i)) == item) return i;
    return -1;
}

TEST(ShopDriveProgram, ThreeLevelsWithShoppingBetweenThemLeaveAStoreThatAgreesWithTheLines) {
    const fs::path dir = CleanDirectory("shop_drive");
    // torso2 was won earlier: its card shows unlocked and is never charged, so the shop goes on to torso3
    // and then to the video card torso4.
    ASSERT_TRUE(engine::Prefs::Open(dir));
    engine::Prefs::SetInt("torso2", 1);
    engine::Prefs::Close();
    const pid_t run = Spawn(Arena({"--headless", "--autoplay", "--shop", "--dev", "--levels", "3", "--seed",
                                   "4", "--data-dir", dir.string()},
                                  {"env", "ROBOT_ARENA_REWARDED_VIDEO_MODE=always"}),
                            dir / "out.txt");
    const int code = WaitFor(run);
    const std::string out = ReadText(dir / "out.txt");
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;

    const std::regex levelLine(
        R"(autoplay: level=([0-9]+) index=[0-9]+ result=(won|lost) game_seconds=[0-9.]+ kills=[0-9]+ frames=[0-9]+ coins=([0-9]+) balance=([0-9]+))");
    const std::regex shopLine(
        R"(autoplay: level=([0-9]+) shop=(\w+) item=(\w+) price=([0-9]+) videos=([0-9]+)/([0-9]+) unlocked=(yes|no) balance=([0-9]+))");
    const std::regex purchaseLine(
        R"(autoplay: level=([0-9]+) purchase=(\w+) list=(\w+) price=([0-9]+) balance=([0-9]+))");
    const std::regex giftLine(R"(autoplay: level=([0-9]+) free_gift=([0-9]+) balance=([0-9]+))");
    const std::regex fightLogLine(
        R"(autoplay: (boost button tapped|the duel begins|the duel is over after [0-9]+ taps))");

    std::vector<Level> levels;
    std::vector<Spend> spends;
    std::vector<std::vector<Spend>> visits(1);  // the spending before each level line
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, levelLine)) {
            levels.push_back({std::stoi(m[1]), m[2] == "won", std::stoi(m[3]), std::stoi(m[4])});
            visits.emplace_back();
        } else if (std::regex_match(line, m, shopLine)) {
            visits.back().push_back({Spend::Shop, std::stoi(m[1]), m[2], m[3], "", std::stoi(m[4]),
                                     std::stoi(m[5]), std::stoi(m[6]), m[7] == "yes", std::stoi(m[8])});
        } else if (std::regex_match(line, m, purchaseLine)) {
            visits.back().push_back({Spend::Purchase, std::stoi(m[1]), "", m[2], m[3], std::stoi(m[4]), 0, 0,
                                     false, std::stoi(m[5])});
        } else if (std::regex_match(line, m, giftLine)) {
            ASSERT_FALSE(levels.empty()) << line;
            EXPECT_EQ(std::stoi(m[1]), levels.back().number) << line;
            EXPECT_EQ(std::stoi(m[2]), 50) << line;
            EXPECT_EQ(std::stoi(m[3]), levels.back().balance + 50)
                << "the gift adds to the level's pay: " << line;
            spends.push_back({Spend::Gift, std::stoi(m[1]), "", "", "", 50, 0, 0, false, std::stoi(m[3])});
        } else if (line.rfind("autoplay: levels=", 0) == 0) {
            EXPECT_EQ(line.rfind("autoplay: levels=3 ", 0), 0u) << line;
        } else if (std::regex_match(line, fightLogLine)) {
            // The fight driver's log lines share the output file; they say nothing about coins.
        } else {
            EXPECT_EQ(line.rfind("autoplay: ", 0), std::string::npos) << "an unknown line: " << line;
        }
    }
    ASSERT_EQ(levels.size(), 3u) << out;
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_TRUE(visits[0].empty()) << "nothing is spent before the first level\n" << out;
    EXPECT_TRUE(visits[3].empty()) << "nor after the last\n" << out;

    // Each visit: the shop's unlock presses, then one purchase-page item, on the next level's menu; the
    // coins run down from the level load's balance by exactly each price.
    for (int v = 1; v <= 2; ++v) {
        SCOPED_TRACE("visit before level line " + std::to_string(v + 1));
        const std::vector<Spend>& visit = visits[v];
        ASSERT_GE(visit.size(), 2u) << out;
        int balance = kDevelopmentCoins;
        for (size_t i = 0; i < visit.size(); ++i) {
            const Spend& s = visit[i];
            EXPECT_EQ(s.level, levels[v].number) << "spent on the menu of the level played next";
            EXPECT_EQ(s.balance, balance - s.price) << s.item;
            balance = s.balance;
            EXPECT_EQ(s.kind, i + 1 < visit.size() ? Spend::Shop : Spend::Purchase) << s.item;
            if (s.kind == Spend::Purchase) {
                EXPECT_TRUE(s.price == 100 || s.price == 0) << s.item;
            }
            if (s.kind == Spend::Shop && s.needed > 0) {
                EXPECT_EQ(s.price, 0) << "videos cost no coins";
            }
            spends.push_back(s);
        }
    }
    // The first visit buys torso3 for its 300 coins and characters on the purchase page; the second
    // watches torso4's three videos and turns to the sticks.
    EXPECT_EQ(visits[1][0].item, "torso3");
    EXPECT_EQ(visits[1][0].price, 300);
    EXPECT_EQ(visits[1].back().list, "character_template_key");
    ASSERT_EQ(visits[2].size(), 4u) << out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(visits[2][i].item, "torso4");
        EXPECT_EQ(visits[2][i].watched, i + 1);
        EXPECT_EQ(visits[2][i].unlocked, i == 2);
    }
    EXPECT_EQ(visits[2].back().list, "stick_template_key");

    // The store: every line's effect is there.
    ASSERT_TRUE(engine::Prefs::Open(dir));
    std::map<std::string, std::string> chosen;  // list -> the last item chosen in it
    for (const Spend& s : spends) {
        SCOPED_TRACE(s.item);
        if (s.kind == Spend::Shop) {
            const int card = StoredCardIndex(s.row, s.item);
            ASSERT_GE(card, 0);
            const std::string at = std::to_string(card);
            EXPECT_GE(engine::Prefs::GetInt(s.row + "ShopCardInfo_addWatched_2343_" + at), s.watched);
            if (s.unlocked) {
                EXPECT_EQ(engine::Prefs::GetInt(s.item), 1) << "owned";
                EXPECT_EQ(engine::Prefs::GetInt(s.row + "ShopCardInfo_locked_2343_" + at), 0) << "unlocked";
                EXPECT_EQ(engine::Prefs::GetInt(s.row + "ShopCardInfo_addWatched_2343_" + at), s.watched);
            }
        } else if (s.kind == Spend::Purchase) {
            EXPECT_EQ(engine::Prefs::GetInt(s.item), 1) << "owned";
            chosen[s.list] = s.item;
        }
    }
    for (const auto& [list, item] : chosen) EXPECT_EQ(engine::Prefs::GetString(list), item) << list;
    EXPECT_EQ(engine::Prefs::GetInt("TorsoVIPShopCardInfo_locked_2343_1"), 0) << "torso2's card, owned";
    for (const Spend& s : spends) EXPECT_NE(s.item, "torso2") << "an owned card is never charged";
    EXPECT_EQ(engine::Prefs::GetInt("VIRTUAL_CURRENCY"), levels.back().balance);
    engine::Prefs::Close();
    fs::remove_all(dir);
}

}  // namespace
