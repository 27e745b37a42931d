/*
 * Checks how the horizontal, vertical and grid groups size and place the children of a panel. A
 * test builds a panel under the fixture's canvas, adds a group and children, writes the group's
 * fields, runs a layout pass and compares the resulting rectangles with numbers worked out by
 * hand. Field writes show up in the rectangles only after a pass, so an update or a frame step
 * stands between the setup and the checks. Places are measured from the panel's top-left corner
 * with y down, so they read directly as padding plus sizes plus spacing.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

RectTransform* Rt(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// The child's rectangle relative to its parent's top-left corner: (left, top, width, height), y down.
Rect PlaceInParent(RectTransform* child) {
    const auto* parent = static_cast<RectTransform*>(child->parent());
    const Rect p = parent->rect(), r = child->rect();
    const Vector2 local = child->localPosition().xy();
    // Both rects are relative to their own pivots with y up, so the child's edges are first
    // shifted by its local position. A 90 x 90 child centred at (-95, 0) in a centred 300 x 100
    // panel gives left -95 - 45 + 150 = 10 and top 50 - 45 = 5.
    return Rect(local.x + r.xMin() - p.xMin(), p.yMax() - (local.y + r.yMax()), r.width, r.height);
}

void ExpectPlace(RectTransform* child, Rect expected) {
    const Rect got = PlaceInParent(child);
    EXPECT_NEAR(got.x, expected.x, 1e-3f) << child->gameObject()->name;
    EXPECT_NEAR(got.y, expected.y, 1e-3f) << child->gameObject()->name;
    EXPECT_NEAR(got.width, expected.width, 1e-3f) << child->gameObject()->name;
    EXPECT_NEAR(got.height, expected.height, 1e-3f) << child->gameObject()->name;
}

class LayoutTest : public testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] { canvas = UIFactory::CreateCanvas("canvas"); });
    }
    RectTransform* Panel(Vector2 size) {
        RectTransform* panel = Rt(UIFactory::CreateObject("panel", canvas->transform()));
        panel->SetSizeDelta(size);
        return panel;
    }
    // The size is only a starting value, since a group that controls its children overwrites it.
    // The numbered names identify the child in a failure message.
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size = {50, 40}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            RectTransform* c = Rt(UIFactory::CreateObject("c" + std::to_string(i), parent));
            c->SetSizeDelta(size);
            out.push_back(c);
        }
        return out;
    }
    test::Harness h;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(LayoutTest, HorizontalGroupSharesOrAlignsTheRow) {
    RectTransform* panel = Panel({300, 100});
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset{10, 10, 5, 5};
    group->spacing = 5;
    auto c = Children(panel, 3);
    Canvas::ForceUpdateCanvases();
    // Controlled and expanded: (300 - 20 - 10) / 3 wide, full inner height.
    ExpectPlace(c[0], {10, 5, 90, 90});
    // Each child starts one width and one gap after the last: 10 + 90 + 5 = 105, then 105 + 90 + 5
    // = 200.
    ExpectPlace(c[1], {105, 5, 90, 90});
    ExpectPlace(c[2], {200, 5, 90, 90});

    // Sizes left alone and centred: the row of 3 x 50 + 10 is centred in the inner 280.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    // The first pass left the children 90 x 90, and with control off the group will not resize
    // them, so the size is written again.
    for (auto* child : c) child->SetSizeDelta({50, 40});
    Canvas::ForceUpdateCanvases();
    // Left is 10 + (280 - 160) / 2 = 70, and top is 5 + (90 - 40) / 2 = 30.
    ExpectPlace(c[0], {70, 30, 50, 40});
    ExpectPlace(c[2], {180, 30, 50, 40});

    // Ignored and inactive children take no room.
    c[1]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    c[2]->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // One child remains and no gaps are counted: 10 + (280 - 50) / 2 = 125.
    ExpectPlace(c[0], {125, 30, 50, 40});
}

TEST_F(LayoutTest, VerticalGroupWithLayoutElementsAndFitterGrowsWithItsItems) {
    RectTransform* list = Panel({200, 10});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset{0, 0, 10, 10};
    group->spacing = 4;
    group->childForceExpandHeight = false;
    // The fitter sits on the same object as the group, so the panel takes the height the group
    // asks for and its initial 10 is overwritten.
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto c = Children(list, 3);
    for (int i = 0; i < 3; ++i)
        c[i]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30.f + 10 * i;
    h.Step(1);  // the layout pass runs every frame
    EXPECT_NEAR(list->rect().height, 10 + 30 + 4 + 40 + 4 + 50 + 10, 1e-3f);
    ExpectPlace(c[0], {0, 10, 200, 30});
    ExpectPlace(c[1], {0, 44, 200, 40});
    ExpectPlace(c[2], {0, 88, 200, 50});

    // A text reports its preferred height, wrapped at the width the group gives it.
    Text* label = UIFactory::CreateText("label", list, "one two three four five six seven eight nine ten");
    label->fontSize = 20;
    h.Step(1);
    // The wrapped height depends on the font, so it is read back instead of being written as a
    // number.
    const float height = static_cast<RectTransform*>(label->transform())->rect().height;
    EXPECT_GT(height, 40);  // more than one line at width 200
    EXPECT_NEAR(list->rect().height, 10 + 30 + 4 + 40 + 4 + 50 + 4 + height + 10, 1e-2f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCornerAndFitsItsMinimumHeight) {
    RectTransform* grid = Panel({230, 10});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 10};
    layout->padding = RectOffset{10, 10, 10, 10};
    layout->childAlignment = TextAnchor::UpperCenter;
    grid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::MinSize;
    auto c = Children(grid, 5);
    Canvas::ForceUpdateCanvases();
    // The inner width of 210 holds exactly 100 + 10 + 100, so five cells need three rows and the
    // height is 190.
    EXPECT_NEAR(grid->rect().height, 10 + 3 * 50 + 2 * 10 + 10, 1e-3f);  // two columns fit in 230
    ExpectPlace(c[0], {10, 10, 100, 50});
    ExpectPlace(c[1], {120, 10, 100, 50});
    // The fifth cell opens the third row: 10 + 2 * (50 + 10) = 130. It stays in the left column,
    // because the alignment moves the block of cells and not each row.
    ExpectPlace(c[4], {10, 130, 100, 50});

    layout->startCorner = GridLayoutGroup::Corner::UpperRight;
    layout->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    layout->constraintCount = 1;  // one row of five, wider than the panel
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(grid->rect().height, 70, 1e-3f);
    // Filling from the right puts the last child leftmost. The panel's middle is 115 and half the
    // row is 270.
    ExpectPlace(c[4],
                {115 - 270, 10, 100, 50});  // the 540-wide row is centred: it starts 155 left of the panel
    // The first child is four steps of 100 + 10 to the right of the last one.
    ExpectPlace(c[0], {115 - 270 + 440, 10, 100, 50});
}
