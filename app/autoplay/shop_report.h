#pragma once
// The driver's lines about spending between levels, on standard output. A checker accounts for the coins
// with them, so their shape is fixed.
#include <string>

namespace app::autoplay {

// A press of the shop's unlock button that changed a card: its row, its item, the coins it took, the
// card's videos watched of those needed, and the stored coins after it.
// "autoplay: level=2 shop=TorsoVIP item=torso2 price=150 videos=0/0 unlocked=yes balance=15850"
struct ShopUnlock {
    int level = 0;
    std::string row;  // the row's NameofData
    std::string item;
    int price = 0;  // coins the press took
    int videosWatched = 0;
    int videosNeeded = 0;
    bool unlocked = false;  // the card is unlocked now
    int balance = 0;
};
std::string ShopLine(const ShopUnlock& unlock);

// An item chosen on the purchase page, bought first when it was not owned (price 0 for an owned one).
// "autoplay: level=2 purchase=char1 list=character_template_key price=100 balance=15900"
std::string PurchaseLine(int level, const std::string& item, const std::string& list, int price, int balance);

// The game-over page's free gift: "autoplay: level=1 free_gift=50 balance=16090"
std::string FreeGiftLine(int level, int coins, int balance);

}  // namespace app::autoplay
