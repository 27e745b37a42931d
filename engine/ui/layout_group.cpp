/*
 * Holds what layout groups share: choosing the children, aligning the content and writing a
 * child's rectangle. A derived group supplies CalculateAlongAxis, whose totals answer the size
 * queries, and SetLayoutAlongAxis, which SetLayout runs for each axis. Totals are computed again
 * on each query rather than stored.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return ComponentCast<RectTransform>(transform());
}

void LayoutGroup::SetLayout() {
    if (!rectTransform()) return;
    SetLayoutAlongAxis(0);
    SetLayoutAlongAxis(1);
}

float LayoutGroup::minSize(int axis) const {
    return CalculateAlongAxis(axis).min;
}
float LayoutGroup::preferredSize(int axis) const {
    return CalculateAlongAxis(axis).preferred;
}
float LayoutGroup::flexibleSize(int axis) const {
    return CalculateAlongAxis(axis).flexible;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    if (!transform()) return out;
    for (Transform* t : transform()->children()) {
        auto* rt = ComponentCast<RectTransform>(t);
        // The child's own active flag decides, so an inactive ancestor does not empty the list.
        if (!rt || !rt->gameObject()->activeSelf() || LayoutUtility::IgnoresLayout(rt)) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // This relies on TextAnchor being numbered row by row from the upper left, three to a row.
    // Value 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1, so 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = rectTransform();
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rt ? rt->rect().size()[axis] : 0.f;
    // Width 200, padding 10 on both sides and content 100 leave 80, so centred content starts at
    // 10 + 40 = 50. Content too large makes the surplus negative: 220 wide starts at 10 - 20 = -10
    // and overflows both sides equally.
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    if (size < 0) size = child->sizeDelta()[axis];
    // Left edge for x, top edge for y (the group's content runs down from the top).
    const float anchor = axis == 0 ? 0.f : 1.f;
    const float pivot = child->pivot()[axis];
    // The pos argument runs down from the top while anchored y runs up, hence the signs. For pos
    // 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    const float anchored = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
    Vector2 anchorMin = child->anchorMin(), anchorMax = child->anchorMax();
    Vector2 sizeDelta = child->sizeDelta(), position = child->anchoredPosition();
    // Setting anchors or size re-places the child's whole subtree, so values that already match
    // are not written.
    if (anchorMin[axis] != anchor || anchorMax[axis] != anchor) {
        anchorMin[axis] = anchor;
        anchorMax[axis] = anchor;
        child->SetAnchors(anchorMin, anchorMax);
    }
    if (sizeDelta[axis] != size) {
        sizeDelta[axis] = size;
        child->SetSizeDelta(sizeDelta);
    }
    if (position[axis] != anchored) {
        position[axis] = anchored;
        child->SetAnchoredPosition(position);
    }
}

}  // namespace engine
