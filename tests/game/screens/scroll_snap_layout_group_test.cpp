/*
 * Exercises a scrolling carousel that lays its items out at a fixed spacing, glides the item
 * nearest the centre into place, enlarges it and reports it. Each test builds a Carousel on the
 * fixture's canvas while the group is switched off, adjusts fields or subscribes, calls Start,
 * then advances frames through the harness and reads the group's public state. Content position is
 * the shared measure: with spacing 150, item i is centred when the content stands at -150 * i. The
 * later tests cover vertical layout, culling of items off the screen, and carousels with too few
 * items or a destroyed one.
 */
#include "game/screens/scroll_snap_layout_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using engine::GameObject;
using engine::RectTransform;
using engine::UIFactory;
using engine::Vector2;
using game::ScrollSnapLayoutGroup;

namespace {

// The middle of the 540 x 960 canvas, where the band lies, so a press here lands on the carousel.
constexpr Vector2 kCentre{270, 480};

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as those
// UIFactory makes.
RectTransform* Rt(GameObject* obj) {
    return static_cast<RectTransform*>(obj->transform());
}

// A carousel band across a 540 x 960 overlay canvas, centred on the screen, with `count` 60 x 60 items.
// Switched off until Start, as the purchase page keeps its carousels.
struct Carousel {
    ScrollSnapLayoutGroup* group = nullptr;
    std::vector<GameObject*> items;
    RectTransform* content = nullptr;

    Carousel(engine::Transform* parent, int count) {
        engine::Image* band = UIFactory::CreateImage("Carousel", parent);
        Rt(band->gameObject())->SetSizeDelta({540, 200});
        GameObject* panel = UIFactory::CreateObject("PutItemsUnderThisObject", band->transform());
        content = Rt(panel);
        GameObject* centre = UIFactory::CreateObject("CenterTransform", band->transform());
        for (int i = 0; i < count; ++i) {
            engine::Image* item = UIFactory::CreateImage("item" + std::to_string(i), panel->transform());
            Rt(item->gameObject())->SetSizeDelta({60, 60});
            // Items must not take the pointer, or a press at the centre would hit item 0 instead
            // of the band that carries the ScrollRect.
            item->raycastTarget = false;
            items.push_back(item->gameObject());
        }
        auto* view = band->gameObject()->AddComponent<engine::ScrollRect>();
        view->content = content;
        view->vertical = false;
        // Unrestricted movement and no inertia keep the ScrollRect from moving the content by
        // itself, so any motion after a drag comes from the group's glide.
        view->movementType = engine::ScrollRect::MovementType::Unrestricted;
        view->inertia = false;
        // Off before the group is added, so scrollPanel, centerTransform and whatever a test
        // changes are in place before the group first runs.
        band->gameObject()->SetActive(false);
        group = band->gameObject()->AddComponent<ScrollSnapLayoutGroup>();
        group->scrollPanel = content;
        group->centerTransform = centre->transform();
    }
    void Start() { group->gameObject()->SetActive(true); }
    float ContentX() const { return content->anchoredPosition().x; }
};

class ScrollSnapLayoutGroupTest : public testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] { canvas = UIFactory::CreateCanvas("canvas"); });
    }
    test::Harness h;
    test::UiInput input{h};
    engine::Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(ScrollSnapLayoutGroupTest, LaysItemsOutAtTheSpacingWhenSwitchedOn) {
    Carousel c(canvas->transform(), 5);
    EXPECT_TRUE(c.group->items.empty());  // nothing happens while the carousel is off
    c.Start();
    ASSERT_EQ(c.group->GetItemCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(c.items[i]->transform()->localPosition().x, 150.f * i);
    EXPECT_EQ(c.group->itemDistance, 150);
    EXPECT_TRUE(c.group->initializeDone);
    EXPECT_EQ(c.group->distance.size(), 5u);
}

TEST_F(ScrollSnapLayoutGroupTest, GlidesToTheItemNearestTheCentreAndGrowsIt) {
    struct Case {
        float contentX;  // where a drag left the content
        int nearest;
    };
    // An item stands at contentX + 150 * i from the centre. At -80 item 1 is 70 away and item 0 is
    // 80 away, so 1 wins; at -70 it is the other way round. At -1000 every item is left of the
    // centre, and the last one, 400 away, is nearest.
    const Case cases[] = {{-440, 3}, {-80, 1}, {-70, 0}, {30, 0}, {-1000, 4}, {-230, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.contentX);
        Carousel c(canvas->transform(), 5);
        c.Start();
        c.content->SetAnchoredPosition({k.contentX, 0});
        h.Step(120);
        EXPECT_EQ(c.group->minItemNum, k.nearest);
        // The glide ends with the chosen item on the centre: from -440 the content settles at -450
        // for item 3.
        EXPECT_NEAR(c.ContentX(), -150.f * k.nearest, 0.5f);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(c.items[i]->transform()->localScale().x, i == k.nearest ? 2.f : 1.f, 0.01f) << i;
        // All cases share one canvas and scene, so the finished carousel is switched off before
        // the next one is built.
        c.group->gameObject()->SetActive(false);
    }
}

TEST_F(ScrollSnapLayoutGroupTest, ADragFreezesTheGlideAndEachNewCentredItemIsReportedOnce) {
    Carousel c(canvas->transform(), 5);
    std::vector<std::string> selected;
    // Subscribed before Start, so the report of the first centred item is caught too.
    c.group->OnSelect.Subscribe([&](GameObject* item) { selected.push_back(item->name); });
    c.Start();
    h.Step(30);
    EXPECT_EQ(selected, std::vector<std::string>{"item0"});  // once, not every frame

    // Drag left by about two items: the content follows the pointer while the drag runs.
    input.Press(kCentre);
    input.MoveTo(kCentre + Vector2(-20, 0));
    // The drag need not be exact: any content x between -375 and -225 is nearest to item 2, so
    // movement lost before the drag takes hold does not change the result.
    input.MoveTo(kCentre + Vector2(-310, 0), 6);
    EXPECT_TRUE(c.group->isDragging);
    const float held = c.ContentX();
    // The pointer is still down but at rest, so any change over these frames could come only from
    // the glide.
    h.Step(10);
    EXPECT_FLOAT_EQ(c.ContentX(), held);  // no glide during the drag
    input.Release();
    EXPECT_FALSE(c.group->isDragging);
    h.Step(120);
    EXPECT_NEAR(c.ContentX(), -300, 0.5f);
    // Item 1 passed the centre on the way: each centred item is reported once.
    EXPECT_EQ(selected, (std::vector<std::string>{"item0", "item1", "item2"}));
    EXPECT_EQ(c.group->selectedObject.get(), c.items[2]);
}

TEST_F(ScrollSnapLayoutGroupTest, NegativeSpacingGlidesTheOtherWay) {
    Carousel c(canvas->transform(), 5);
    c.group->spacing = -150;
    c.Start();
    // With spacing -150 item 3 lies at -450, which is 10 left of the centre here, so the content
    // has to move on to +450 to centre it.
    c.content->SetAnchoredPosition({440, 0});
    h.Step(120);
    EXPECT_EQ(c.group->minItemNum, 3);
    EXPECT_NEAR(c.ContentX(), 450, 0.5f);
}

TEST_F(ScrollSnapLayoutGroupTest, MoveToBeforeTheCarouselIsOnStartsItCentredOnThatItem) {
    Carousel c(canvas->transform(), 5);
    // Laid out as the page template is, so the item has its place before the carousel is on.
    c.group->SetItems();
    c.group->SetHorizontalSpacing();
    c.group->MoveTo(c.items[3]);
    std::vector<std::string> selected;
    c.group->OnSelect.Subscribe([&](GameObject* item) { selected.push_back(item->name); });
    c.Start();
    // Checked before any frame has run: the content is put at -450 on switching on, not brought
    // there by a glide. That is also why item0 is missing from the reports below.
    EXPECT_FLOAT_EQ(c.content->localPosition().x, -450);
    h.Step(60);
    EXPECT_NEAR(c.ContentX(), -450, 0.5f);
    EXPECT_EQ(selected, std::vector<std::string>{"item3"});

    // On a carousel already laid out it waits for the next layout.
    c.group->MoveTo(c.items[1]);
    h.Step(30);
    EXPECT_NEAR(c.ContentX(), -450, 0.5f);
    // A change of one unit is enough to cause a new layout, and that layout carries out the
    // waiting MoveTo. Item 1 then lies at 151.
    c.group->spacing = 151;
    h.Step(60);
    EXPECT_EQ(c.group->minItemNum, 1);
}

TEST_F(ScrollSnapLayoutGroupTest, ItemsLeavingTheScreenAreSwitchedOffOnePerFrame) {
    Carousel c(canvas->transform(), 5);
    c.Start();
    // Items stand at screen x 270, 420, 570, 720 and 870; beyond 540 + 50 they go, one per frame.
    h.Step();
    EXPECT_FALSE(c.items[3]->activeSelf());
    EXPECT_TRUE(c.items[4]->activeSelf());
    h.Step();
    EXPECT_FALSE(c.items[4]->activeSelf());
    // Item 2 at x 570 is past the canvas edge at 540 but inside the 50 margin, so it stays on.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.items[i]->activeSelf()) << i;

    // Centred on item 3 they come back, and item 0 (at x -180) goes.
    c.content->SetAnchoredPosition({-450, 0});
    h.Step(3);
    EXPECT_TRUE(c.items[3]->activeSelf());
    EXPECT_TRUE(c.items[4]->activeSelf());
    EXPECT_FALSE(c.items[0]->activeSelf());
    EXPECT_EQ(c.group->minItemNum, 3);
}

TEST_F(ScrollSnapLayoutGroupTest, FewItemsDestroyedItemsAndMissingSetUpNeverCrash) {
    // With no items or one item the set-up does not complete: initializeDone stays false and
    // nothing is reported, though a single item still gets its place.
    Carousel none(canvas->transform(), 0);
    none.Start();
    Carousel one(canvas->transform(), 1);
    std::vector<GameObject*> selected;
    one.group->OnSelect.Subscribe([&](GameObject* item) { selected.push_back(item); });
    one.Start();
    h.Step(10);
    EXPECT_FALSE(none.group->initializeDone);
    EXPECT_FALSE(one.group->initializeDone);
    EXPECT_FLOAT_EQ(one.items[0]->transform()->localPosition().x, 0);  // still laid out
    EXPECT_TRUE(selected.empty());
    none.group->MoveTo(nullptr);
    EXPECT_TRUE(h.LogContains("cannot move to no item"));

    Carousel c(canvas->transform(), 3);
    c.Start();
    h.Step();
    // Destroys the middle item of a running carousel; the frames that follow must cope with the
    // gap and take initializeDone back to false.
    engine::Destroy(c.items[1]);
    h.Step(3);
    EXPECT_FALSE(c.group->initializeDone);

    Carousel bare(canvas->transform(), 2);
    bare.group->centerTransform = nullptr;
    bare.Start();
    h.Step(2);
    EXPECT_TRUE(h.LogContains("has no centerTransform"));
}

TEST_F(ScrollSnapLayoutGroupTest, SwitchedToAColumnItBendsIntoAChevronAroundTheCentredItem) {
    Carousel c(canvas->transform(), 5);
    c.Start();
    h.Step();
    // Changed on a running carousel: one frame later the items are laid out along y and the
    // ScrollRect's axes have been swapped to match.
    c.group->scrollType = ScrollSnapLayoutGroup::ScrollType::Verical;
    c.group->circular = true;
    c.group->rightCircular = true;
    h.Step();
    auto* view = c.group->GetComponent<engine::ScrollRect>();
    EXPECT_TRUE(view->vertical);
    EXPECT_FALSE(view->horizontal);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(c.items[i]->transform()->localPosition().y, 150.f * i);

    // Item 2 is then 20 from the centre and item 1 is 130 away, so the glide ends at -300.
    c.content->SetAnchoredPosition({0, -280});
    h.Step(120);
    EXPECT_EQ(c.group->minItemNum, 2);
    EXPECT_NEAR(c.content->anchoredPosition().y, -300, 0.5f);
    for (int i = 0; i < 5; ++i) {
        // Each place away from the centred item adds 35 sideways, giving x 70, 35, 0, 35, 70. The
        // bend leaves y untouched.
        EXPECT_NEAR(c.items[i]->transform()->localPosition().x, 35.f * std::abs(i - 2), 0.1f) << i;
        EXPECT_FLOAT_EQ(c.items[i]->transform()->localPosition().y, 150.f * i) << i;
    }
}

TEST_F(ScrollSnapLayoutGroupTest, ACentredIndexPastTheItemsBendsNothingOutOfRange) {
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        Carousel c(canvas->transform(), count);
        c.group->circular = true;
        c.Start();
        // If 7 were used as it is, a lone item would be pushed 35 * 7 = 245 sideways; the check
        // below expects it at 0.
        c.group->CURRENT_ITEM_IND = 7;  // left from a longer list
        h.Step(30);
        if (count == 1) EXPECT_NEAR(c.items[0]->transform()->localPosition().x, 0, 1e-3f);
        c.group->gameObject()->SetActive(false);
    }
}
