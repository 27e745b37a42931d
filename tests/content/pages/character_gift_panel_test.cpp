// The gift-box panel on the game's own scene: the car's arrival, the opening sequence on a tap and the
// back button around it.
#include "content/pages/character_gift_panel.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/economy/item_info.h"
#include "game/screens/score_manager.h"
#include "game/screens/sound_manager.h"
#include "game/services/ui_character_gift.h"
#include "page_scene_fixture.h"

using engine::Vector3;
using game::SoundManager;
using game::UICharacterGift;

namespace pagetest {
namespace {

// Holds a copy of the gift panel that stays hidden until a test shows it, so the car's arrival
// starts under the test's control. The handles panel and gift refer to the same object, as the
// whole and as its UICharacterGift component.
class CharacterGiftPanelTest : public PageSceneTest {
protected:
    void SetUp() override {
        PageSceneTest::SetUp();
        // Sounds are switched on before the scene starts because the tests tell an accepted press
        // from an ignored one by its sound. The flag is static, so TearDown turns it off again for
        // the tests that follow.
        SoundManager::isSound = true;
        StartAt(1);
        engine::GameObject* copy = engine::Instantiate(content::CharacterGiftPanelTemplate());
        // The copy is inactive before it joins the canvas, so UICharacterGift::Instance is still
        // empty when a test begins.
        copy->SetActive(false);
        copy->transform()->SetParent(game::UI::Instance->UICanvas->transform(), false);
        panel = copy;
        gift = copy->GetComponent<UICharacterGift>();
    }
    void TearDown() override {
        SoundManager::isSound = false;
        PageSceneTest::TearDown();
    }
    void Show() {
        // Half a second is enough for the car to arrive at (0, 0, 0), which the first test checks,
        // so a tap after Show meets a box at rest.
        panel->SetActive(true);
        h.StepSeconds(0.5f);
    }
    void Tap(engine::Ref<engine::GameObject> target) { target->GetComponent<engine::Button>()->Press(); }
    bool Sounding(const SoundManager::Source& s) { return SoundManager::Instance->IsAudioPlaying(s); }
    // Silences both sounds, so that a later Sounding check reports what happened after this call
    // and not a leftover from showing the panel.
    void Hush() {
        SoundManager::Instance->button->Stop();
        SoundManager::Instance->celebrate->Stop();
    }

    engine::Ref<engine::GameObject> panel;
    engine::Ref<UICharacterGift> gift;
};

TEST_F(CharacterGiftPanelTest, TheCarBringsTheBoxWheneverThePanelIsShown) {
    ASSERT_TRUE(gift);
    EXPECT_FALSE(UICharacterGift::Instance);
    panel->SetActive(true);
    EXPECT_EQ(UICharacterGift::Instance.get(), gift.get());
    // Read before any frame has run: activation itself must put the car aside, not its first
    // animation step.
    EXPECT_NE(gift->UICar->transform()->localPosition(), Vector3(0, 0, 0)) << "the car comes from aside";
    h.StepSeconds(0.5f);
    EXPECT_EQ(gift->UICar->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(gift->UICar->transform()->localScale(), Vector3(1, 1, 0));
    EXPECT_TRUE(gift->UIGiftBox->activeSelf());
    panel->SetActive(false);
    // Hiding the panel clears the static Instance, so other code can test it to learn whether the
    // panel is up.
    EXPECT_FALSE(UICharacterGift::Instance);
}

// Two quick taps open the box once, 1.4 s after the first; the back button is ignored meanwhile.
TEST_F(CharacterGiftPanelTest, ATapOpensTheBoxOnceAndBackWaitsForIt) {
    Show();
    Hush();
    Tap(gift->UIGiftBox);
    h.StepSeconds(0.1f);
    // The second tap goes to the coin button if it is visible, otherwise to the box again. Neither
    // may start a second sequence.
    Tap(gift->UIUseCoinButton->activeSelf() ? gift->UIUseCoinButton : gift->UIGiftBox);
    EXPECT_FALSE(gift->isToClose);
    EXPECT_FALSE(gift->UIBackButton->activeSelf());
    EXPECT_FALSE(gift->UIUseCoinButton->activeSelf());
    EXPECT_EQ(gift->UIGiftBox->transform()->parent(), panel->transform()) << "the box leaves the car";
    gift->Back();
    EXPECT_FALSE(Sounding(SoundManager::Instance->button)) << "back is ignored while the box opens";

    // At 1.25 s the sequence is nearly done but not over: the box is centred and enlarged, the car
    // has left to the side, and the box hides only at 1.4 s.
    h.StepSeconds(1.15f);  // 1.25 s after the first tap
    EXPECT_TRUE(gift->UIGiftBox->activeSelf());
    EXPECT_EQ(gift->UIGiftBox->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(gift->UIGiftBoxHolder->transform()->localScale(), Vector3(1.5f, 1.5f, 0));
    EXPECT_EQ(gift->UICar->transform()->localPosition(), Vector3(-850, 0, 0));
    EXPECT_EQ(gift->UIGiftBoxAnimator->GetCurrentStateName(), "Open") << "the opening clip plays";

    // A sequence started by the second tap at 0.1 s would end at about 1.5 s. The further 0.3 s
    // below goes to 1.8 s, past that end, to show that no late effect brings the box back.
    h.StepSeconds(0.25f);  // 1.5 s: only the first tap's sequence has ended
    EXPECT_FALSE(gift->UIGiftBox->activeSelf());
    EXPECT_TRUE(gift->UIBackButton->activeSelf());
    EXPECT_TRUE(gift->isToClose && gift->isFinished);
    EXPECT_TRUE(Sounding(SoundManager::Instance->celebrate));
    EXPECT_TRUE(gift->particle->isPlaying());
    h.StepSeconds(0.3f);
    EXPECT_FALSE(gift->UIGiftBox->activeSelf()) << "no second opening follows";

    // The same sound that was missing for the ignored Back now proves that this one is accepted.
    Tap(gift->UIBackButton);
    EXPECT_TRUE(Sounding(SoundManager::Instance->button));
}

TEST_F(CharacterGiftPanelTest, AShownAgainPanelOpensAgain) {
    Show();
    Tap(gift->UIGiftBox);
    // The opening takes 1.4 s, so 1.6 s leaves it finished. The ASSERT below matters because
    // without a finished run the second showing would have nothing to reset.
    h.StepSeconds(1.6f);
    ASSERT_TRUE(gift->isFinished);
    panel->SetActive(false);
    Show();
    EXPECT_TRUE(gift->UIGiftBox->activeSelf()) << "the box is back";
    Tap(gift->UIGiftBox);
    // The new tap has to lower isToClose again, otherwise the flag left from the first run would
    // make the final check pass by itself.
    EXPECT_FALSE(gift->isToClose);
    h.StepSeconds(1.6f);
    EXPECT_TRUE(gift->isToClose);
    EXPECT_FALSE(gift->UIGiftBox->activeSelf());
}

// Back selects the panel's item only when it is owned (it never buys), and gives back the coin counter the
// shown panel hid.
TEST_F(CharacterGiftPanelTest, BackSelectsThePanelsItemWhenOwnedWithoutBuying) {
    struct Case {
        const char* name;
        const char* item;  // the panel's item, or none
        bool selected;
    };
    // The starter stick counts as owned without the test granting it, while char3 does not.
    const Case cases[] = {{"an owned stick", "stick0", true},
                          {"a character not owned", "char3", false},
                          {"no item", nullptr, false}};
    auto* scores = engine::GameObject::Create("ScoreManager")->AddComponent<game::ScoreManager>();
    engine::GameObject* counter = engine::GameObject::Create("CoinCounter");
    scores->rubyParent = counter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With coins in hand a purchase would show as a drop below 500.
        engine::Prefs::SetInt("VIRTUAL_CURRENCY", 500);
        // The first case stores "stick0" under this key, so it is removed before the next case
        // expects no selection.
        engine::Prefs::DeleteKey("gift_test_key");
        gift->info = nullptr;
        if (c.item) {
            // The object's name is the item's id: for the owned case Back stores "stick0" under
            // info->key.
            auto* info =
                engine::GameObject::Create(c.item, panel->transform())->AddComponent<game::ItemInfo>();
            info->key = "gift_test_key";
            gift->info = info;
        }
        Show();
        EXPECT_FALSE(counter->activeSelf()) << "the panel covers the coin counter";
        Tap(gift->UIBackButton);
        EXPECT_EQ(engine::Prefs::GetString("gift_test_key"), c.selected ? c.item : "");
        EXPECT_EQ(engine::Prefs::GetInt("VIRTUAL_CURRENCY"), 500) << "nothing is bought";
        EXPECT_TRUE(counter->activeSelf());
        // Hidden again so that the next Show is a real activation, which hides the counter anew.
        panel->SetActive(false);
    }
}

}  // namespace
}  // namespace pagetest
