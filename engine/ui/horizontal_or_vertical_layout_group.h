#pragma once
// Lays children out in a row (horizontal) or a column (vertical), with spacing, optional control of the
// children's sizes and optional expansion into the spare room.
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;  // set each child's width from its layout sizes
    bool childControlHeight = true;
    bool childForceExpandWidth = true;  // share spare room even without flexible sizes
    bool childForceExpandHeight = true;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    Totals CalculateAlongAxis(int axis) const override;
    void SetLayoutAlongAxis(int axis) override;

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(const RectTransform* child, int axis) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

    bool vertical_;
};

}  // namespace engine
