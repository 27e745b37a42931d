#pragma once
// A second handle on the stored coin balance, used by the parts shop and the development coin grant.
#include <memory>

namespace game {

class CoinSystem {
public:
    // The one instance of the process, made on first use; it outlives scene loads.
    static CoinSystem& Instance();

    // The stored "VIRTUAL_CURRENCY" (0 when absent or not a balance the game can have).
    int Coins() const;
    // Stores the balance; raises no event (labels driven by the purchase event keep their number).
    void Coins(int value);

private:
    CoinSystem() = default;
    static inline std::unique_ptr<CoinSystem> _instance;
};

}  // namespace game
