#pragma once
// Base of the layout groups: places the active children of its object inside its rectangle minus the padding.
// Children are anchored to the group's top-left and sized along the axes the group controls.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text_generator.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutController, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    int layoutStage() const override { return 1; }
    // Horizontal first, so that heights that depend on width (wrapped text) see the new widths.
    void SetLayout() override;

    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int axis) const override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    virtual Totals CalculateAlongAxis(int axis) const = 0;
    virtual void SetLayoutAlongAxis(int axis) = 0;

    RectTransform* rectTransform() const;
    // Active children that take part in layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // 0 (start), 0.5 or 1 (end) along an axis, from childAlignment (vertical start is the top).
    float AlignmentOnAxis(int axis) const;
    // Where content of that size starts along an axis, aligned in the space inside the padding.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the group's left (axis 0) or top (axis 1) edge at pos; size < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);
};

}  // namespace engine
