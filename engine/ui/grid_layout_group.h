#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a chosen corner.
#include "engine/math/math.h"
#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;  // fill rows first
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)

protected:
    Totals CalculateAlongAxis(int axis) const override;
    void SetLayoutAlongAxis(int axis) override;

private:
    int count() const { return static_cast<int>(LayoutChildren().size()); }
    int fixedCount() const { return constraintCount < 1 ? 1 : constraintCount; }
    // Cells that fit along an axis in the current rectangle (Flexible).
    int FittingCells(int axis) const;
};

}  // namespace engine
