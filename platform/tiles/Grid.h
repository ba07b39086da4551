// The grid every board layer shares: square cells of one world unit, cell (0, 0) with its
// lower left corner at world (0, 0, 0), flat on z = 0. The object's transform is not part of
// the mapping: the board is always laid out from the world origin and cameras frame it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/tiles/Cell.h"

namespace Vorn::Platform {

class Grid : public Component {
public:
    static constexpr float cellSize = 1;

    // The cell that contains the point: each axis rounds down, so x = -0.5 is column -1.
    // The board is flat, so the cell's z is always 0. Points beyond the cell range land on
    // its outermost cells (and a NaN coordinate on 0) rather than on an undefined cell.
    Cell WorldToCell(Vector3 world) const;
    // The cell's lower left corner.
    Vector3 CellToWorld(Cell cell) const;
    // The cell's centre: (x + 0.5, y + 0.5, 0).
    Vector3 GetCellCenterWorld(Cell cell) const;
};

}  // namespace Vorn::Platform
