/*
 * Merges the size reports of the components on one object into a single number per query. The
 * three size queries go through Read, which keeps the non-negative value of highest priority and
 * the largest on a tie; the preferred query also runs the minimum query as a lower bound. Nothing
 * is cached, so each call sees the components as they are now.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>
#include <climits>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

enum class Property { Min, Preferred, Flexible };

// A component that is no Behaviour has no enabled flag to test and counts as live.
bool Live(const Component* c) {
    auto* b = ComponentCast<const Behaviour>(c);
    return !b || (b->enabled() && b->gameObject() && b->gameObject()->activeInHierarchy());
}

float Read(const RectTransform* rect, int axis, Property p, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    int bestPriority = INT_MIN;
    float best = fallback;
    for (auto& c : rect->gameObject()->components()) {
        if (!Live(c.get())) continue;
        float value = -1;
        int priority = 0;
        if (auto* e = ComponentCast<const ILayoutElement>(c.get())) {
            value = p == Property::Min         ? e->minSize(axis)
                    : p == Property::Preferred ? e->preferredSize(axis)
                                               : e->flexibleSize(axis);
            priority = e->layoutPriority();
        } else if (auto* g = ComponentCast<const Graphic>(c.get())) {
            if (p != Property::Preferred) continue;  // graphics have no minimum and no flexibility
            value = axis == 0 ? g->preferredWidth() : g->preferredHeight();
        } else {
            continue;
        }
        // A negative value drops out before priorities are compared, so a LayoutElement of
        // priority 1 with its width left at -1 does not hide a report of priority 0.
        if (value < 0) continue;
        // Reports of 40 and 60 at priority 0 give 60; adding 30 at priority 1 gives 30, because
        // priority beats size.
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Read(rect, axis, Property::Min, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return std::max(GetMinSize(rect, axis), Read(rect, axis, Property::Preferred, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Read(rect, axis, Property::Flexible, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // Without an object there is nothing to place, so the answer is to skip it.
    if (!rect || !rect->gameObject()) return true;
    auto* e = rect->gameObject()->GetComponent<LayoutElement>();
    return e && Live(e) && e->ignoreLayout;
}

}  // namespace engine
