/*
 * Places children in equal cells and reports the size such a grid needs. CalculateAlongAxis turns
 * the child count into columns or rows and then into a size; SetLayoutAlongAxis works out the grid
 * shape again and positions each child by its index. The height of a flexible grid depends on how
 * many columns fit the current width, so the width must be settled before axis 1 is calculated.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Rounds up in integers: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

}  // namespace

int GridLayoutGroup::FittingCells(int axis) const {
    const float step = cellSize[axis] + spacing[axis];
    // No limit when a cell and its gap take no room; this also keeps zero out of the division
    // below.
    if (step <= 0) return INT_MAX;
    const RectTransform* rt = rectTransform();
    const float size = rt ? rt->rect().size()[axis] : 0.f;
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: size 320, no
    // padding, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 stops rounding error from
    // losing an exact fit.
    return std::max(1, static_cast<int>(std::floor((size - pad + spacing[axis] + 0.001f) / step)));
}

LayoutGroup::Totals GridLayoutGroup::CalculateAlongAxis(int axis) const {
    const int n = count();
    int minCells = 1, preferredCells = 1;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount) {
            minCells = preferredCells = fixedCount();
        } else if (constraint == Constraint::FixedRowCount) {
            minCells = preferredCells = CeilDiv(n, fixedCount());
        } else {
            minCells = 1;
            // Aims at a roughly square grid: 10 children prefer ceil(3.16) = 4 columns.
            preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
    } else {
        if (constraint == Constraint::FixedColumnCount) {
            minCells = CeilDiv(n, fixedCount());
        } else if (constraint == Constraint::FixedRowCount) {
            minCells = fixedCount();
        } else {
            const int columns = FittingCells(0);
            minCells = columns == INT_MAX ? 1 : CeilDiv(n, columns);
        }
        preferredCells = minCells;
    }
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    auto span = [&](int cells) { return pad + (cellSize[axis] + spacing[axis]) * cells - spacing[axis]; };
    Totals t;
    // With no children the cell count can be 0, and span(0) is the padding minus one spacing,
    // hence the floor at pad.
    t.min = std::max(pad, span(minCells));
    t.preferred = std::max(t.min, span(preferredCells));
    return t;
}

void GridLayoutGroup::SetLayoutAlongAxis(int axis) {
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixedCount();
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixedCount();
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = FittingCells(0);
        cellsY = FittingCells(1);
    }
    // The order of Corner encodes two choices: the remainder selects right, the quotient selects
    // lower. LowerLeft is 2, giving 0 and 1, so only y is mirrored.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the cells in use, so alignment and mirroring apply to the occupied block: 2
        // children where 5 columns fit give actualX = 2 and actualY = 1.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    const float required = axis == 0 ? actualX * cellSize.x + (actualX - 1) * spacing.x
                                     : actualY * cellSize.y + (actualY - 1) * spacing.y;
    const float start = StartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        const int cell = axis == 0 ? x : y;
        SetChildAlongAxis(children[i], axis, start + (cellSize[axis] + spacing[axis]) * cell, cellSize[axis]);
    }
}

}  // namespace engine
