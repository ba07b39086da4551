// A grid of equal cells: the active children that have a RectTransform, in child order, fill
// rows of `cellSize` cells from the upper left corner, left to right, then the next row down,
// with `spacing` between cells both ways. `columns` fixes the number of cells in a row; 0
// fits as many as the group's width (less `padding`) holds, at least one. The block of cells
// (as wide as its widest row, as high as its rows) sits in the inner area by
// `childAlignment`, so a short last row stays under the start of the rows above it.
//
// Every child is given the cell's size; childControlWidth and childControlHeight are not
// read. As with the other layouts, the grid drives its children every LateUpdate and at
// LayoutNow(), and a dragged child that changes its sibling index moves to its new cell.
#pragma once

#include "platform/core/Vector.h"
#include "platform/ui/LayoutGroup.h"

namespace Vorn::Platform {

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    int columns = 0;

    GridLayoutGroup() : LayoutGroup(false) {}

    // The cells in a row for the group's present width.
    int ColumnCount() const;

protected:
    void Arrange() override;
    bool SettingsAsLaidOut() const override;

private:
    Vector2 laidOutCellSize_;
    int laidOutColumns_ = -1;
};

}  // namespace Vorn::Platform
