#pragma once
// The main coin label (menu, fight and game-over pages). The last one created is the one written.
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class UIGamePlayCurrency : public engine::Component {
    ENGINE_COMPONENT(UIGamePlayCurrency)
public:
    static inline engine::Ref<UIGamePlayCurrency> Instance;

    engine::Ref<engine::Text> currencyText;

    // Shows balance as a plain decimal number on the registered label; nothing without one.
    static void UpdateCurrency(int balance);

protected:
    void OnCreate() override { Instance = this; }
};

}  // namespace game
