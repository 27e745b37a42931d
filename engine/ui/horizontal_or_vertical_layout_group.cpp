/*
 * Stacks children in a row or column with one algorithm, adding sizes along the stacking direction
 * and taking the largest across it. SizesOf feeds both CalculateAlongAxis and SetLayoutAlongAxis,
 * so measuring and placing use the same child sizes. Along the stack, the rectangle is compared
 * with the totals: children shrink from preferred towards minimum, share a surplus by flexible
 * weight, or move as a block when none can grow.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const RectTransform* child, int axis) const {
    ChildSizes s{};
    if (controls(axis)) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child keeps its sizeDelta, so minimum and preferred coincide and its
        // slot cannot shrink.
        s.min = s.preferred = child->sizeDelta()[axis];
        s.flexible = 0;
    }
    // Forced expansion gives a weight of at least 1; a child that asks for more keeps its larger
    // share.
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

LayoutGroup::Totals HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis) const {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // True for axis 1 in a column and axis 0 in a row.
    const bool alongMain = (axis == 1) == vertical_;
    Totals t;
    const auto children = LayoutChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = SizesOf(child, axis);
        if (alongMain) {
            t.min += s.min;
            t.preferred += s.preferred;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // The emptiness check matters because size() - 1 is unsigned and would wrap to a huge count.
    if (alongMain && !children.empty()) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        t.min += gaps;
        t.preferred += gaps;
    }
    t.min += pad;
    t.preferred = std::max(t.min, t.preferred + pad);
    return t;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlongAxis(int axis) {
    const RectTransform* rt = rectTransform();
    const float size = rt->rect().size()[axis];
    const bool alongMain = (axis == 1) == vertical_;
    const float alignment = AlignmentOnAxis(axis);
    const auto children = LayoutChildren();
    if (!alongMain) {
        const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            const ChildSizes s = SizesOf(child, axis);
            // Each child fills the inner size, but not below its minimum nor, unless flexible,
            // above its preferred size. With size 220, padding 20, minimum 50 and preferred 120 it
            // gets 120; a flexible one gets 200.
            const float space =
                std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            const float start = StartOffset(axis, space);
            if (controls(axis)) {
                SetChildAlongAxis(child, axis, start, space);
            } else {
                const float offsetInCell = (space - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    const Totals totals = CalculateAlongAxis(axis);
    float pos = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    float flexibleMultiplier = 0;
    const float surplus = size - totals.preferred;
    if (surplus > 0) {
        if (totals.flexible == 0)
            pos =
                StartOffset(axis, totals.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexibleMultiplier = surplus / totals.flexible;
    }
    // 0 gives children their minimum, 1 their preferred size. Totals of 100 and 200 in a size of
    // 150 give 0.5, so a child ranging from 40 to 80 becomes 60. Equal totals skip the division by
    // zero.
    float minMaxLerp = 0;
    if (totals.min != totals.preferred)
        minMaxLerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.f, 1.f);
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(child, axis);
        const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (controls(axis)) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned within its slot: slot 100, child 60 and
            // alignment 0.5 shift it by 20.
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
