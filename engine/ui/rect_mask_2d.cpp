/*
 * Walks from a graphic up through its parents and treats each live RectMask2D or Mask as a
 * clipping rectangle. One routine intersects the rectangles on screen, the other tests a single
 * point against them.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {

bool IsClipper(const GameObject* o) {
    auto* m2d = o->GetComponent<RectMask2D>();
    if (m2d && m2d->isActiveAndEnabled()) return true;
    auto* m = o->GetComponent<Mask>();
    return m && m->isActiveAndEnabled();
}

}  // namespace

bool RectMask2D::ScreenClipRect(const Graphic* graphic, Rect& out) {
    bool any = false;
    for (Transform* t = graphic ? graphic->transform() : nullptr; t; t = t->parent()) {
        auto* rt = ComponentCast<RectTransform>(t);
        if (!rt || !IsClipper(t->gameObject())) continue;
        Rect r;
        // A mask for which ScreenRect returns false adds no limit.
        if (!RectTransformUtility::ScreenRect(rt, r)) continue;
        if (!any) {
            out = r;
            any = true;
        } else {
            const float x0 = std::max(out.xMin(), r.xMin()), y0 = std::max(out.yMin(), r.yMin());
            const float x1 = std::min(out.xMax(), r.xMax()), y1 = std::min(out.yMax(), r.yMax());
            // Spans 0 to 100 and 60 to 150 give 60 to 100. For 0 to 50 and 80 to 120 the outer max
            // yields the empty span 80 to 80 instead of a negative width, and the result still
            // counts as a clip.
            out = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
        }
    }
    return any;
}

bool RectMask2D::PassesClipping(const Graphic* graphic, Vector2 screen) {
    for (Transform* t = graphic ? graphic->transform() : nullptr; t; t = t->parent()) {
        auto* rt = ComponentCast<RectTransform>(t);
        if (!rt || !IsClipper(t->gameObject())) continue;
        // One miss settles the answer; with no masks, or a null graphic, the point passes.
        if (!RectTransformUtility::RectangleContainsScreenPoint(rt, screen)) return false;
    }
    return true;
}

}  // namespace engine
