/*
 * Checks the arithmetic that ties anchors, pivot, offsets, anchored position and size delta to a
 * child's local position and rectangle, then how a root canvas follows the screen size through its
 * scaler. Expected values are worked out by hand from a parent centred on its pivot, so a 400 x
 * 300 parent has its edges at x -200 and 200 and y -150 and 150. The checks within a test build on
 * each other: a resize, move or re-parenting done early stays in force for the later ones. The
 * canvas test also writes the global screen size, which a guard puts back.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

RectTransform* Rt(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A 400 x 300 root rectangle centred on its pivot.
RectTransform* MakeParent() {
    RectTransform* parent = Rt(UIFactory::CreateObject("parent"));
    parent->SetSizeDelta({400, 300});
    return parent;
}

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// Saves the global screen size when constructed and restores it when the scope ends, also when a
// test leaves early. It has to be created before the size is changed.
struct ScreenGuard {
    int w = Screen::width, h = Screen::height;
    ~ScreenGuard() {
        Screen::width = w;
        Screen::height = h;
    }
};

}  // namespace

TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    test::Harness h;
    h.LoadScene([] {});
    RectTransform* parent = MakeParent();
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot;
        bool useOffsets;
        Vector2 a, b;  // anchored position and size delta, or offsetMin and offsetMax
        // The pivot's place relative to the parent's pivot, while rect below is relative to the
        // child's own pivot. A pivot of (0, 1) therefore gives a 100 x 50 rect starting at (0,
        // -50).
        Vector2 local;
        Rect rect;
    };
    // In the offsets case the edges are -200 + 10 = -190 and 200 - 30 = 170 across, -150 + 20 =
    // -130 and 150 - 40 = 110 up. That makes 360 x 240 with its centre at (-10, -10). In the
    // corner case the anchor is (-200, 150), and adding (5, -5) gives (-195, 145).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         false,
         {10, 20},
         {50, 40},
         {10, 20},
         {-25, -20, 50, 40}},
        {"stretched with offsets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         true,
         {10, 20},
         {-30, -40},
         {-10, -10},
         {-180, -120, 360, 240}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         false,
         {5, -5},
         {100, 50},
         {-195, 145},
         {0, -50, 100, 50}},
        {"horizontal stretch",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         false,
         {0, 0},
         {-20, 30},
         {0, 0},
         {-190, 0, 380, 30}},
    };
    for (const Case& c : cases) {
        RectTransform* child = Rt(UIFactory::CreateObject(c.name, parent));
        // Anchors and pivot come first because the values set next are measured from them.
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        if (c.useOffsets) {
            child->SetOffsetMin(c.a);
            child->SetOffsetMax(c.b);
            ExpectNear(child->offsetMin(), c.a, c.name);
            ExpectNear(child->offsetMax(), c.b, c.name);
        } else {
            child->SetAnchoredPosition(c.a);
            child->SetSizeDelta(c.b);
        }
        ExpectNear(child->localPosition().xy(), c.local, c.name);
        const Rect r = child->rect();
        ExpectNear(r.position(), c.rect.position(), c.name);
        ExpectNear(r.size(), c.rect.size(), c.name);
    }

    // World corners follow the parent's pose; a parent resize moves anchored children and stretches others.
    parent->SetLocalPosition({1000, 500, 0});
    parent->SetLocalScale({2, 2, 1});
    // The case names double as object names, so the children made in the loop can be found again
    // here.
    RectTransform* corner = Rt(parent->Find("top-left corner")->gameObject());
    Vector3 corners[4];
    corner->GetWorldCorners(corners);
    // Corner 0 is the bottom left, 50 below the pivot at y 145, hence 95. Scaling comes before the
    // shift: 1000 - 390 = 610 and 500 + 190 = 690.
    ExpectNear(corners[0].xy(), {1000 + 2 * -195.f, 500 + 2 * 95.f}, "bottom-left world corner");
    ExpectNear(corners[2].xy(), {1000 + 2 * -95.f, 500 + 2 * 145.f}, "top-right world corner");

    parent->SetSizeDelta({800, 600});
    // The anchor moves out to (-400, 300) and the anchored position (5, -5) is unchanged.
    ExpectNear(corner->localPosition().xy(), {-395, 295}, "corner after parent resize");
    RectTransform* stretched = Rt(parent->Find("stretched with offsets")->gameObject());
    // The offsets stay fixed while the parent grows: 800 - 10 - 30 = 760 and 600 - 20 - 40 = 540.
    ExpectNear(stretched->rect().size(), {760, 540}, "stretched after parent resize");
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(stretched->rect().width, 100, 1e-3f);
    // The size delta is the size minus the span between the anchors, here 100 - 800.
    EXPECT_NEAR(stretched->sizeDelta().x, -700, 1e-3f);
}

TEST(RectTransform, DirectLocalPositionsReparentingAndCopiesKeepTheLayoutConsistent) {
    test::Harness h;
    h.LoadScene([] {});
    RectTransform* parent = MakeParent();
    RectTransform* child = Rt(UIFactory::CreateObject("child", parent));
    child->SetAnchors({0, 1}, {0, 1});
    // A local position written through Transform becomes the anchored position relative to the corner.
    child->SetLocalPosition({-180, 100, 0});
    // The top-left anchor is at (-200, 150), so (-180, 100) lies 20 right of it and 50 below.
    ExpectNear(child->anchoredPosition(), {20, -50}, "adopted anchored position");
    parent->SetSizeDelta({800, 600});
    ExpectNear(child->localPosition().xy(), {-380, 250}, "kept relative to its anchor");

    // Re-parenting without keeping the world pose keeps the anchored position; keeping it keeps the world.
    RectTransform* other = Rt(UIFactory::CreateObject("other"));
    other->SetSizeDelta({200, 100});
    other->SetLocalPosition({50, 0, 0});
    child->SetParent(other, false);
    // The new parent's top-left corner is (-100, 50), and the anchored position (20, -50) is added
    // to it.
    ExpectNear(child->localPosition().xy(), {-100 + 20, 50 - 50}, "anchored position kept");
    const Vector3 world = child->position();
    // With the world position kept, the anchored position has to change instead, because the
    // anchor is now the corner (-400, 300) of the 800 x 600 parent.
    child->SetParent(parent, true);
    ExpectNear(child->position().xy(), world.xy(), "world position kept");
    ExpectNear(child->anchoredPosition(), child->localPosition().xy() - Vector2(-400, 300),
               "anchored follows");

    // A copy placed under a differently sized parent is laid out there from its own anchors.
    GameObject* tmpl = Templates::Create("tmpl");
    tmpl->transform()->SetParent(nullptr);
    GameObject* page = UIFactory::CreateObject("page");
    page->transform()->SetParent(tmpl->transform(), false);  // a plain-transform template holding a rect
    RectTransform* pageRt = Rt(page);
    pageRt->SetAnchors({1, 0}, {1, 0});
    pageRt->SetPivot({1, 0});
    pageRt->SetAnchoredPosition({-10, 10});
    GameObject* copy = Instantiate(page, parent, false);
    // The parent is still 800 x 600 from the resize above, so its bottom-right anchor is (400,
    // -300).
    ExpectNear(copy->transform()->localPosition().xy(), {400 - 10, -300 + 10}, "copy laid out in new parent");
    ExpectNear(Rt(copy)->anchoredPosition(), {-10, 10}, "copy keeps its anchored position");
}

TEST(Canvas, ScreenSpaceRootSpansTheScreenThroughTheScaler) {
    test::Harness h;
    ScreenGuard guard;
    Screen::width = 1080;
    Screen::height = 1920;
    Canvas* canvas = nullptr;
    RectTransform* full = nullptr;
    h.LoadScene([&] {
        canvas = UIFactory::CreateCanvas("canvas");
        full = Rt(UIFactory::CreateObject("full", canvas->transform()));
        full->SetAnchors({0, 0}, {1, 1});
        full->SetSizeDelta({0, 0});
    });
    // The root's size in canvas units is the screen divided by this factor: 1080 / 2 = 540 and
    // 1920 / 2 = 960.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    ExpectNear(canvas->rectTransform()->rect().size(), {540, 960}, "root rectangle in canvas units");
    Vector3 corners[4];
    full->GetWorldCorners(corners);
    ExpectNear(corners[0].xy(), {0, 0}, "fills from the screen's lower-left");
    ExpectNear(corners[2].xy(), {1080, 1920}, "to its upper-right");

    // A different window: the root follows at the next frame; matching height keeps 960 units tall.
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    Screen::width = 1920;
    Screen::height = 1080;
    h.Step(1);
    // Only the height counts now: 1080 / 960 = 1.125.
    EXPECT_NEAR(canvas->scaleFactor(), 1.125f, 1e-4f);
    EXPECT_NEAR(canvas->rectTransform()->rect().height, 960, 1e-2f);
    full->GetWorldCorners(corners);
    ExpectNear(corners[2].xy(), {1920, 1080}, "still fills the window");

    // Bad scaler data falls back to scale 1 with a logged error.
    canvas->GetComponent<CanvasScaler>()->referenceResolution = {0, 960};
    h.Step(1);
    // The zero width alone is enough to reject the resolution, although matching is still set to
    // height.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_TRUE(h.LogContains("CanvasScaler on 'canvas'"));
}
