#pragma once
// The second coin label (purchase and game-over pages). The first one created wins while it lives.
#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class UIPurchasePageCurrency : public engine::Component {
    ENGINE_COMPONENT(UIPurchasePageCurrency)
public:
    static inline engine::Ref<UIPurchasePageCurrency> Instance;

    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Animator> anim;  // plays the not-enough-coins cue

    // Shows balance as a plain decimal number on the registered label; nothing without one.
    static void UpdateCurrency(int balance);
    // Sets the trigger "triggerNotEnoughRuby" on the registered label's animator. Nothing calls it.
    static void NotEnoughCurrency();

protected:
    void OnCreate() override {
        if (!Instance) Instance = this;
    }
};

}  // namespace game
