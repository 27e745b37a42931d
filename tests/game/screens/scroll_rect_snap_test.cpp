/*
 * Builds a snapping carousel and a vertical scroll grid in code and checks where their content
 * ends up and which events they raise. ScrollRectSnap::Create copies the given items, but the
 * carousel sets itself up in the first frame after that, so the tests step the harness before they
 * look at distances or simulate a drag. From then on it glides to the nearest item by itself, and
 * the tests move its content directly or press on it through the input helper. The grid needs no
 * frames: its calls take effect at once.
 */
#include "game/screens/scroll_rect_snap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/screens/vertical_scroll_grid_layout_group.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using engine::GameObject;
using engine::RectTransform;
using engine::UIFactory;
using engine::Vector2;
using engine::Vector3;
using game::ScrollRectSnap;

namespace {

RectTransform* Rt(GameObject* obj) {
    return static_cast<RectTransform*>(obj->transform());
}

class ScrollRectSnapTest : public testing::Test {
protected:
    void SetUp() override {
        // The canvas is created inside the scene load. Tests that loop call SetUp again to get a
        // new scene and canvas for the next case.
        h.LoadScene([this] { canvas = UIFactory::CreateCanvas("canvas"); });
    }
    // A carousel of `count` 60 x 60 items named item0.. over a 540 x 200 band across the screen's centre.
    ScrollRectSnap* Make(int count) {
        // The originals are built on a shelf of their own, copied by Create, and hidden with the
        // shelf afterwards, so just the copies remain in view. With a count of 0 the list passed
        // to Create is empty.
        std::vector<GameObject*> originals;
        GameObject* shelf = GameObject::Create("Shelf");
        for (int i = 0; i < count; ++i) {
            engine::Image* item = UIFactory::CreateImage("item" + std::to_string(i), shelf->transform());
            Rt(item->gameObject())->SetSizeDelta({60, 60});
            // Pointer presses pass through the items and land on the band behind them.
            item->raycastTarget = false;
            originals.push_back(item->gameObject());
        }
        ScrollRectSnap* snap = ScrollRectSnap::Create(originals, canvas, {1, 1, 1});
        Rt(snap->gameObject())->SetSizeDelta({540, 200});
        shelf->SetActive(false);
        return snap;
    }
    test::Harness h;
    test::UiInput input{h};
    engine::Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(ScrollRectSnapTest, CreateCopiesTheItemsUnderItsContentAndSpreadsThemByThePadding) {
    ScrollRectSnap* snap = Make(4);
    int initialized = 0;
    // Subscribing after Create is early enough, because the event is raised in the first frame.
    snap->OnInitialized.Subscribe([&] { ++initialized; });
    h.Step(1);
    EXPECT_EQ(snap->gameObject()->name, "ItemHolder");
    ASSERT_TRUE(snap->scrollPanel);
    EXPECT_EQ(snap->scrollPanel->gameObject()->name, "ScrollPanel");
    EXPECT_EQ(snap->GetComponent<engine::ScrollRect>()->content.get(), snap->scrollPanel.get());
    ASSERT_EQ(snap->items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        GameObject* item = snap->items[i].get();
        EXPECT_EQ(item->name, "item" + std::to_string(i));
        EXPECT_EQ(item->transform()->parent(), snap->scrollPanel.get());
        // The first item sits at 0 and the others follow 200 apart, which is also the itemDistance
        // checked below.
        EXPECT_FLOAT_EQ(item->transform()->localPosition().x, 200.f * i);
    }
    EXPECT_EQ(snap->itemDistance, 200);
    EXPECT_EQ(initialized, 1);
    // The list's x position of an item, as the purchase page's helper reads it.
    EXPECT_FLOAT_EQ(game::PurchaseManager::GetItemXPos(*snap, "item2"), -400);
    // The helper returns the content position that centres an item, so it is the item's own x
    // negated: item2 at 400 gives -400. An unknown name gives 0, the same answer as for the first
    // item.
    EXPECT_FLOAT_EQ(game::PurchaseManager::GetItemXPos(*snap, "missing"), 0);
}

TEST_F(ScrollRectSnapTest, GlidesToTheNearestItemGrowsItAndReportsEachChangeOnce) {
    // Items are centred with the content at 0, -200 and -400. At -190 the nearest is item 1, 10
    // away; at -380 it is item 2, 20 away against 180 for item 1.
    struct Case {
        float contentX;  // where a drag left the content
        int nearest;
    } cases[] = {{-10, 0}, {-190, 1}, {-380, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nearest);
        SetUp();
        ScrollRectSnap* snap = Make(3);
        std::vector<std::string> selected;
        int deselected = 0;
        snap->OnSelect.Subscribe([&](GameObject* item) { selected.push_back(item->name); });
        snap->OnDeselect.Subscribe([&](GameObject*) { ++deselected; });
        h.Step(1);
        // The drag is played by calling its two ends directly. No frame runs between them, so the
        // glide cannot move the content before the release.
        snap->BeginDrag();
        snap->scrollPanel->SetAnchoredPosition({c.contentX, 0});
        // Drops what the first frame reported, so the list holds just the changes that follow from
        // the drag.
        selected.clear();
        snap->EndDrag();
        h.StepSeconds(1.f);
        EXPECT_EQ(snap->minItemNum, c.nearest);
        EXPECT_NEAR(snap->scrollPanel->anchoredPosition().x, -200.f * c.nearest, 0.5f);
        for (int i = 0; i < 3; ++i) {
            // An item that has left the screen is switched off, so its scale need not have reached
            // the final value.
            if (!snap->items[i]->activeSelf()) continue;  // left the screen
            EXPECT_NEAR(snap->items[i]->transform()->localScale().x, i == c.nearest ? 2.f : 0.5f, 0.01f);
        }
        ASSERT_LE(selected.size(), 1u);  // once per change, not every frame
        // Item 0 was nearest from the start, so staying on it need not report anything.
        if (c.nearest != 0) {
            ASSERT_EQ(selected.size(), 1u);
            EXPECT_EQ(selected[0], "item" + std::to_string(c.nearest));
        }
        EXPECT_GT(deselected, 60);  // the others, every frame
    }
}

TEST_F(ScrollRectSnapTest, APressOnTheCarouselItselfSelectsThePanelAndFocusCanFollowThePointer) {
    ScrollRectSnap* snap = Make(3);
    int panel = 0;
    snap->OnPanelSelect.Subscribe([&] { ++panel; });
    h.Step(2);
    ASSERT_TRUE(snap->lastSelectedItem == nullptr);
    // Planted so that the press has a selection to clear; it was empty until now.
    snap->lastSelectedItem = snap->items[1].get();
    // The band is 540 wide around x = 270, so it reaches from 0 to 540. Item 0, even grown to
    // twice its 60 units, covers 210 to 330, so x = 120 hits the band alone.
    input.Press({120, 480});  // on the band, beside the items
    input.Release();
    EXPECT_EQ(panel, 1);
    EXPECT_FALSE(snap->lastSelectedItem);

    // Without always-in-focus the selection only runs in frames whose press hit the UI.
    snap->alwaysInFocus = false;
    // No press happens in this frame, so the focus has to drop.
    h.Step(1);
    EXPECT_FALSE(snap->isFocus);
}

TEST_F(ScrollRectSnapTest, FewerThanTwoItemsLogAndLeaveTheCarouselStill) {
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        SetUp();
        ScrollRectSnap* snap = Make(count);
        // Placed off centre on purpose: a carousel that still ran would start gliding back towards
        // 0 during the five frames.
        snap->scrollPanel->SetAnchoredPosition({-50, 0});
        h.Step(5);
        EXPECT_TRUE(h.LogContains("needs a scrollPanel and two items"));
        EXPECT_FLOAT_EQ(snap->scrollPanel->anchoredPosition().x, -50);
        EXPECT_EQ(snap->itemDistance, 0);
    }
}

TEST(VerticalScrollGridLayoutGroupTest, CreatePanelsBuildsATopPivotedGridAndMoveToBringsAnItemUp) {
    test::Harness h;
    engine::Canvas* canvas = nullptr;
    h.LoadScene([&] { canvas = UIFactory::CreateCanvas("canvas"); });
    engine::Image* band = UIFactory::CreateImage("Grid", canvas->transform());
    // CreatePanels works with the scroll view on the same object, and the checks below expect it
    // to set that view's content and turn horizontal scrolling off.
    band->gameObject()->AddComponent<engine::ScrollRect>();
    auto* grid = band->gameObject()->AddComponent<game::VerticalScrollGridLayoutGroup>();
    grid->MoveTo(nullptr);  // nothing to move yet: logged, no crash
    grid->CreatePanels();
    ASSERT_TRUE(grid->scrollPanel);
    GameObject* panel = grid->scrollPanel->gameObject();
    EXPECT_EQ(panel->name, "PutItemsUnderThisObject");
    EXPECT_EQ(grid->putItemsUnderThisObject.get(), panel);
    // With the pivot at the top edge, rows lie at negative y below it and the panel grows
    // downwards as rows are added.
    EXPECT_EQ(grid->scrollPanel->pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(panel->GetComponent<engine::ContentSizeFitter>()->verticalFit,
              engine::ContentSizeFitter::FitMode::MinSize);
    ASSERT_NE(panel->GetComponent<engine::GridLayoutGroup>(), nullptr);
    auto* view = band->gameObject()->GetComponent<engine::ScrollRect>();
    EXPECT_EQ(view->content.get(), grid->scrollPanel.get());
    EXPECT_FALSE(view->horizontal);
    EXPECT_FLOAT_EQ(band->color.a, 0.3f);
    grid->CreatePanels();  // a second call keeps the content it built
    EXPECT_EQ(grid->scrollPanel->gameObject(), panel);

    GameObject* item = UIFactory::CreateObject("row", grid->scrollPanel.get());
    // The row is 240 below the pivot, so raising the panel to y = 240 cancels that and brings the
    // row to the view's origin.
    item->transform()->SetLocalPosition({10, -240, 0});
    grid->MoveTo(item);
    EXPECT_EQ(grid->scrollPanel->localPosition().y, 240);
}
