// The small panels: a message shown for 3 s, and paint stamps that keep their order.
#include <gtest/gtest.h>

#include "engine/render_state/sprite_renderer.h"
#include "game/screens/ui_message.h"
#include "game/screens/uv_views.h"
#include "tests/support/harness.h"

using engine::GameObject;

namespace {

// Second by second: the first message appears at 0 and the second at 2. At 4 the first one's 3 s
// have run out, yet the second stays because its own time ends at 5; at 5.1 it is gone.
TEST(UIMessageTest, AMessageStaysThreeSecondsAndANewOneRestartsTheTime) {
    test::Harness h;
    engine::Ref<GameObject> first, second;
    h.LoadScene([&] {
        GameObject::Create("Messages")->AddComponent<game::UIMessage>();
        first = GameObject::Create("First");
        second = GameObject::Create("Second");
        // Both start off, so an active message can only be the work of Show.
        first->SetActive(false);
        second->SetActive(false);
    });
    game::UIMessage& messages = *game::UIMessage::Instance;
    messages.Show(first.get());
    EXPECT_TRUE(first->activeSelf());
    h.StepSeconds(2);
    messages.Show(second.get());
    h.StepSeconds(2);
    EXPECT_TRUE(first->activeSelf()) << "the replaced message stays on";
    EXPECT_TRUE(second->activeSelf()) << "the new one has its own 3 s";
    h.StepSeconds(1.1f);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(messages.isShowing);
    EXPECT_TRUE(first->activeSelf());
}

TEST(UVViewsTest, EachStampKeepsTheOrderItsSourceHadAndGoesUnderTheParent) {
    test::Harness h;
    engine::Ref<game::UVViews> views;
    h.LoadScene([&] {
        views = GameObject::Create("Views")->AddComponent<game::UVViews>();
        views->paintObj = GameObject::Create("Paint");
        views->paintObj->AddComponent<engine::SpriteRenderer>();
        views->paintObj->transform()->SetPosition({1, 2, 3});
        views->waxRollerLine = GameObject::Create("Wax");
        views->parent = GameObject::Create("Stamps")->transform();
    });
    // Starting the mechanic swaps the tools: the paint object is on and the wax object off
    // afterwards.
    views->StartNailCutMechanics();
    EXPECT_TRUE(views->paintObj->activeSelf());
    EXPECT_FALSE(views->waxRollerLine->activeSelf());
    EXPECT_TRUE(views->isStartNailCut);
    // Each stamp takes the order the source has at that moment, and the source then moves up to
    // the running number. The stamps get 0, 0 and 1, while the source passes through 0 and 1 to 2
    // and sortNum ends at 3.
    for (int i = 0; i < 3; ++i) views->PaintNow();
    ASSERT_EQ(views->parent->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* copy = views->parent->GetChild(i);
        EXPECT_EQ(copy->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder,
                  i == 0 ? 0 : i - 1);
        EXPECT_EQ(copy->position(), engine::Vector3(1, 2, 3));
    }
    EXPECT_EQ(views->paintObj->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2);
    EXPECT_EQ(views->sortNum, 3);
}

}  // namespace
