#include "game/screens/scroll_rect_extended.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using engine::RectTransform;
using engine::ScrollRect;
using engine::UIFactory;
using engine::Vector2;

namespace {

constexpr Vector2 kCentre{270, 480};

RectTransform* Rt(engine::Component* c) {
    return static_cast<RectTransform*>(c->transform());
}

// A 200 x 200 view centred on its parent over content of the given size.
template <typename T>
T* MakeView(engine::Transform* parent, const char* name, Vector2 contentSize, bool horizontal) {
    engine::Image* view = UIFactory::CreateImage(name, parent);
    Rt(view)->SetSizeDelta({200, 200});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = Rt(UIFactory::CreateObject("content", view->transform())->transform());
    content->SetSizeDelta(contentSize);
    T* scroll = view->gameObject()->template AddComponent<T>();
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    return scroll;
}

}  // namespace

TEST(ScrollRectExtendedTest, ADragAcrossTheInnerListsAxisScrollsTheOuterView) {
    test::Harness h;
    test::UiInput input(h);
    engine::Canvas* canvas = nullptr;
    h.LoadScene([&] { canvas = UIFactory::CreateCanvas("canvas"); });
    auto* outer = MakeView<ScrollRect>(canvas->transform(), "outer", {200, 600}, false);
    // A horizontal list filling the outer view, inside its content.
    auto* inner = MakeView<game::ScrollRectExtended>(outer->content.get(), "inner", {600, 200}, true);
    h.Step();

    struct Case {
        Vector2 move;
        float outerY, innerX;  // how far each content went
    };
    // The drag begins 20 units into the movement (the drag threshold), so 20 of it is not applied.
    const Case cases[] = {{{0, 100}, 80, 0}, {{-100, 5}, 80, -80}, {{5, -100}, 0, -80}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.move.x);
        input.Drag(kCentre, kCentre + k.move, 5);
        EXPECT_NEAR(outer->content->anchoredPosition().y, k.outerY, 1.5f);
        EXPECT_NEAR(inner->content->anchoredPosition().x, k.innerX, 1.5f);
        EXPECT_FALSE(inner->routeToParent);  // cleared at the drag's end
    }
}
