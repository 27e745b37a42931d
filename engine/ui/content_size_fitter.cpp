/*
 * Resizes the object's own rectangle, axis by axis, to the minimum or preferred size that
 * LayoutUtility reports for it.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/component_cast.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    auto* rt = ComponentCast<RectTransform>(transform());
    if (!rt) return;
    // Horizontal goes first, so the vertical size is queried after the new width is set.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
        if (fit == FitMode::Unconstrained) continue;
        const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                   : LayoutUtility::GetPreferredSize(rt, axis);
        // A rectangle already at its size is not written again.
        if (rt->rect().size()[axis] != size)
            rt->SetSizeWithCurrentAnchors(
                axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace engine
