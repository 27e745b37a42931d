#pragma once
// The purchase page: two snapping carousels, characters and sticks, each starting on its list's stored
// choice. An owned item that comes to the centre becomes the chosen one (no buying from scrolling); when a
// selection finds too few coins the page opens the coin pop-up, shakes the coin counter and plays the
// not-enough sound.
#include "engine/core/core.h"
#include "engine/tween/tween_sequence.h"

namespace engine {
class Animator;
class Canvas;
class Text;
}  // namespace engine

namespace game {

class ItemInfo;
class ScrollSnapLayoutGroup;

class UIPurchase : public engine::Behaviour {
    ENGINE_COMPONENT(UIPurchase)
public:
    UIPurchase();

    // The live purchase page; the first one created wins while it lives.
    static inline engine::Ref<UIPurchase> Instance;

    engine::Ref<engine::Canvas> canvas;             // nothing reads it
    engine::Ref<engine::Text> currency;             // nothing reads it (the coin label has its own component)
    engine::Ref<engine::Animator> notEnoughVCAnim;  // nothing reads it
    int shakeStateHash = 0;                         // nothing reads it
    engine::Ref<engine::Transform> coinRoot;        // the coin counter that shakes
    engine::TweenSequence notEnoughCurrencySequence;  // the running shake, if any
    engine::Ref<ScrollSnapLayoutGroup> playerGroup;   // characters
    engine::Ref<ScrollSnapLayoutGroup> stickGroup;    // sticks

    // Records, for a carousel still switched off, the offset that starts it on its list's stored choice.
    void SetPositions(ScrollSnapLayoutGroup* slg);
    // The carousels' selection handlers: an owned centred item becomes its list's choice.
    void Player_ScrollSnapLayoutGroup_OnSelect(engine::GameObject* item);
    void Stick_ScrollSnapLayoutGroup_OnSelect(engine::GameObject* item);
    // Handler of PurchaseManager.OnSelectItem: the not-enough feedback when coins were short.
    void OnSelectItem(ItemInfo& info, bool notEnoughCurrency);
    // Coin pop-up, a shake of the coin counter (a running one is cut short) and the not-enough sound.
    void NotEnoughVC();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Labels, carousel positions, carousels on, then their selection handlers.
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnUIDisabling(const engine::MessageArg& answer);
    void SelectOwned(engine::GameObject* item);

    uint64_t selectSubscription_ = 0;  // on PurchaseManager.OnSelectItem while enabled
    uint64_t playerSubscription_ = 0;  // on playerGroup's OnSelect
    uint64_t stickSubscription_ = 0;   // on stickGroup's OnSelect
};

}  // namespace game
