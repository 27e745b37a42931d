#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using namespace engine;

namespace {

RectTransform* Rt(Component* c) {
    return static_cast<RectTransform*>(c->transform());
}

// A scroll view that hands drags across its own axis to the scroll views above it.
class RoutingScrollRect : public ScrollRect {
    ENGINE_COMPONENT(RoutingScrollRect)
public:
    bool routeToParent = false;
    void OnBeginDrag(PointerEventData& e) override {
        routeToParent = (!horizontal && std::abs(e.delta.x) > std::abs(e.delta.y)) ||
                        (!vertical && std::abs(e.delta.x) < std::abs(e.delta.y));
        if (routeToParent)
            ForParents(e, ExecuteEvents::beginDragHandler);
        else
            ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (routeToParent)
            ForParents(e, ExecuteEvents::dragHandler);
        else
            ScrollRect::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (routeToParent)
            ForParents(e, ExecuteEvents::endDragHandler);
        else
            ScrollRect::OnEndDrag(e);
        routeToParent = false;
    }

private:
    template <typename H>
    void ForParents(PointerEventData& e, EventMethod<H> method) {
        for (Transform* t = transform()->parent(); t; t = t->parent())
            ExecuteEvents::Execute(t->gameObject(), e, method);
    }
};

// A 200 x 200 view (centred on the screen) over content 200 x 600 hanging from the view's top edge.
template <typename T = ScrollRect>
T* MakeScrollView(Transform* parent, const char* name, Vector2 contentSize = {200, 600}) {
    Image* view = UIFactory::CreateImage(name, parent);
    Rt(view)->SetSizeDelta({200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* content =
        static_cast<RectTransform*>(UIFactory::CreateObject("content", view->transform())->transform());
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta(contentSize);
    auto* scroll = view->gameObject()->AddComponent<T>();
    scroll->content = content;
    scroll->horizontal = false;
    return scroll;
}

constexpr Vector2 kCentre{270, 480};

class ScrollRectTest : public testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] { canvas = UIFactory::CreateCanvas("canvas"); });
    }
    test::Harness h;
    test::UiInput input{h};
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, DragMovesTheContentAlongEnabledAxesAndReportsTheNormalisedPosition) {
    ScrollRect* scroll = MakeScrollView(canvas->transform(), "view");
    scroll->inertia = false;
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });
    h.Step(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // showing the top

    // The drag starts where the pointer passes the drag threshold; the content follows it from there.
    input.Press(kCentre);
    input.MoveTo(kCentre + Vector2(0, 20));
    input.MoveTo(kCentre + Vector2(30, 120), 4);
    input.Release();
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 100, 1e-3f);
    EXPECT_NEAR(scroll->content->anchoredPosition().x, 0, 1e-3f);  // horizontal is off
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.75f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0);  // the bottom end
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 400, 1e-3f);

    // Clamped content never leaves its bounds, however far it is dragged.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    input.Drag(kCentre, kCentre + Vector2(0, 300), 3);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 400, 1e-3f);
}

TEST_F(ScrollRectTest, ItemsOutsideTheMaskedViewportTakeNoPointer) {
    ScrollRect* scroll = MakeScrollView(canvas->transform(), "view");
    Image* far = UIFactory::CreateImage("far", scroll->content.get());
    Rt(far)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rt(far)->SetAnchoredPosition({0, -350});  // the view spans screen y 380..580; this sits at 230
    auto topAt = [&](Vector2 p) {
        PointerEventData e;
        e.position = p;
        std::vector<RaycastResult> hits;
        EventSystem::GetOrCreate()->RaycastAll(e, hits);
        return hits.empty() ? std::string() : hits.front().gameObject->name;
    };
    EXPECT_EQ(topAt({270, 230}), "");
    scroll->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(topAt({270, 230}), "far");
    Rect clip;
    EXPECT_FALSE(RectMask2D::ScreenClipRect(far, clip));
    scroll->GetComponent<RectMask2D>()->SetEnabled(true);
    ASSERT_TRUE(RectMask2D::ScreenClipRect(far, clip));
    EXPECT_EQ(clip, Rect(170, 380, 200, 200));
}

TEST_F(ScrollRectTest, ElasticSpringsBackAndInertiaGlidesUnlessDecelerationIsZero) {
    ScrollRect* scroll = MakeScrollView(canvas->transform(), "view");
    h.Step(1);
    // Pulled down past the top: rubber-banded while dragging, back at the top shortly after release.
    input.Press(kCentre);
    input.MoveTo(kCentre - Vector2(0, 100), 2);
    const float stretched = scroll->content->anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100);
    input.Release();
    h.StepSeconds(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 0, 0.5f);

    // A quick flick keeps moving after the release, slowing down.
    input.Press(kCentre);
    input.MoveTo(kCentre + Vector2(0, 60), 3);
    input.Release();
    const float atRelease = scroll->content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    h.Step(10);
    EXPECT_GT(scroll->content->anchoredPosition().y, atRelease + 1);

    // With no deceleration left the content stops where it is let go.
    scroll->decelerationRate = 0;
    scroll->StopMovement();
    input.Press(kCentre);
    input.MoveTo(kCentre + Vector2(0, 60), 3);
    input.Release();
    const float stopped = scroll->content->anchoredPosition().y;
    h.Step(10);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, stopped, 1e-3f);
}

TEST_F(ScrollRectTest, AnOverriddenScrollViewRoutesCrossAxisDragsToTheOuterOne) {
    ScrollRect* outer = MakeScrollView(canvas->transform(), "outer");
    outer->inertia = false;
    // A horizontal list inside the outer view's content.
    auto* inner = MakeScrollView<RoutingScrollRect>(outer->content.get(), "inner", {600, 200});
    inner->horizontal = true;
    inner->vertical = false;
    inner->inertia = false;
    Rt(inner)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rt(inner)->SetPivot({0.5f, 1});
    inner->content->SetAnchors({0, 0.5f}, {0, 0.5f});
    inner->content->SetPivot({0, 0.5f});
    h.Step(1);

    // Mostly vertical: the outer view scrolls (from where the drag began, 20 above the press).
    input.Drag(kCentre, kCentre + Vector2(0, 100), 5);
    EXPECT_NEAR(outer->content->anchoredPosition().y, 80, 1e-3f);
    EXPECT_NEAR(inner->content->anchoredPosition().x, 0, 1e-3f);
    // Mostly horizontal: the inner list scrolls.
    input.Drag(kCentre, kCentre + Vector2(-100, 5), 5);
    EXPECT_NEAR(inner->content->anchoredPosition().x, -80, 1e-3f);
    EXPECT_NEAR(outer->content->anchoredPosition().y, 80, 1e-3f);
}
