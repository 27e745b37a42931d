/*
 * Checks which coin labels show the balance and when their text changes. The fixture adds two
 * labels of each currency type to the game scene, and the static update calls reach just the one
 * registered as that type's Instance. A third kind of label follows the coin system frame by
 * frame, without being told of a change.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator_controller.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/economy/coin_amount_ui_sync.h"
#include "game/economy/coin_system.h"
#include "game/economy/ui_game_play_currency.h"
#include "game/economy/ui_purchase_page_currency.h"
#include "game_scene_fixture.h"

using game::UIGamePlayCurrency;
using game::UIPurchasePageCurrency;

namespace gametest {
namespace {

// The text starts as "-", so a label that was never updated can be told from one showing 0.
template <typename Label>
Label* MakeLabel(const char* name) {
    engine::Text* text = engine::UIFactory::CreateText(name, nullptr, "-");
    auto* label = text->gameObject()->AddComponent<Label>();
    label->currencyText = text;
    return label;
}

class CoinLabelsTest : public GameSceneTest {
protected:
    // The order of creation matters: the tests on which label registers expect index 0 to come
    // before index 1.
    void BuildExtras(game::Controller*) override {
        gameplay[0] = MakeLabel<UIGamePlayCurrency>("GameplayCoins0");
        gameplay[1] = MakeLabel<UIGamePlayCurrency>("GameplayCoins1");
        purchase[0] = MakeLabel<UIPurchasePageCurrency>("PurchaseCoins0");
        purchase[1] = MakeLabel<UIPurchasePageCurrency>("PurchaseCoins1");
    }
    const std::string& TextOf(engine::Component* label) { return label->GetComponent<engine::Text>()->text; }
    engine::Ref<UIGamePlayCurrency> gameplay[2];
    engine::Ref<UIPurchasePageCurrency> purchase[2];
};

TEST_F(CoinLabelsTest, SceneStartShowsTheBalanceOnTheRegisteredLabels) {
    // The stored balance has to be written before the game loads, because the labels take it at
    // scene start.
    engine::Prefs::SetInt("VIRTUAL_CURRENCY", 275);
    LoadGame();
    // The gameplay label registers unconditionally (the last one wins), the purchase label only when none
    // is registered (the first one wins).
    EXPECT_EQ(UIGamePlayCurrency::Instance.get(), gameplay[1].get());
    EXPECT_EQ(UIPurchasePageCurrency::Instance.get(), purchase[0].get());
    EXPECT_EQ(TextOf(gameplay[1].get()), "275");
    EXPECT_EQ(TextOf(purchase[0].get()), "275");
    EXPECT_EQ(TextOf(gameplay[0].get()), "-");
    EXPECT_EQ(TextOf(purchase[1].get()), "-");

    UIGamePlayCurrency::UpdateCurrency(-4);
    EXPECT_EQ(TextOf(gameplay[1].get()), "-4");

    engine::Destroy(gameplay[1]->gameObject());
    engine::Destroy(purchase[0]->gameObject());
    // Lets the destruction finish, so that the static calls below find no live label.
    h.Step();
    UIGamePlayCurrency::UpdateCurrency(9);  // no live label: nothing happens
    UIPurchasePageCurrency::UpdateCurrency(9);
    UIPurchasePageCurrency::NotEnoughCurrency();
    // The surviving label did not take over when the registered one was destroyed.
    EXPECT_EQ(TextOf(gameplay[0].get()), "-");
}

TEST_F(CoinLabelsTest, NotEnoughCoinsSetsTheLabelsTrigger) {
    LoadGame();
    auto controller = std::make_shared<engine::AnimatorController>("coins");
    controller->AddParameter({"triggerNotEnoughRuby", engine::AnimatorControllerParameterType::Trigger});
    auto* animator = purchase[0]->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    purchase[0]->anim = animator;
    UIPurchasePageCurrency::NotEnoughCurrency();
    // The trigger is read before any frame runs, while it is still set.
    EXPECT_TRUE(animator->GetBool("triggerNotEnoughRuby"));
}

TEST_F(CoinLabelsTest, SyncedLabelFollowsSilentCoinWritesNextFrame) {
    LoadGame();
    engine::Text* text = engine::UIFactory::CreateText("Synced", nullptr, "-");
    text->gameObject()->AddComponent<game::CoinAmountUISync>()->m_CoinAmountTxt = text;
    game::CoinSystem::Instance().Coins(880);
    // Writing the coins does not touch the label at once; it picks up the value in the next step.
    EXPECT_EQ(text->text, "-");
    h.Step();
    EXPECT_EQ(text->text, "880");
    EXPECT_EQ(TextOf(UIGamePlayCurrency::Instance.get()), "0");  // event-driven labels keep their number
}

}  // namespace
}  // namespace gametest
