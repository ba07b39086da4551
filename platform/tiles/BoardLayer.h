// One drawn layer of tiles on the shared board grid: a sparse map from cell to tile kind,
// with a tint per occupied cell. A cell is occupied exactly when the layer holds a tile
// there; the game's rules read occupancy straight from the layers, so there is no separate
// board array to keep in step.
//
// Cells are squares of one world unit, the grid's origin at world (0, 0, 0) (see Grid).
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/tiles/Cell.h"
#include "platform/tiles/TileRef.h"

namespace Vorn::Platform {

class BoardLayer : public Component {
public:
    // The tile at the cell, or none.
    TileRef GetTile(Cell cell) const;
    bool HasTile(Cell cell) const;
    // Puts the kind into the cell with the kind's own colour as its tint; none empties the
    // cell and drops its tint.
    void SetTile(Cell cell, TileRef tile);

    // The tint belongs to the tile in the cell: an empty cell reads white and ignores a new
    // tint, as there is nothing there to draw.
    Color GetColor(Cell cell) const;
    void SetColor(Cell cell, Color color);

    int tileCount() const { return static_cast<int>(cells_.size()); }
    void ClearAllTiles() { cells_.clear(); }

    // Visits every occupied cell in no particular order: visit(Cell, const TileRef&, Color).
    // The visitor must not change this layer; collect first (OccupiedCells) to do that.
    template <class Visitor>
    void ForEachTile(Visitor&& visit) const {
        for (const auto& [cell, entry] : cells_)
            visit(cell, entry.tile, entry.color);
    }
    // Occupied cells by z, then rows from the bottom, each row left to right.
    std::vector<Cell> OccupiedCells() const;

    // Layers draw in ascending order, so balls can sit above the field and stars below.
    int sortingOrder = 0;

private:
    struct Entry {
        TileRef tile;
        Color color;
    };
    std::unordered_map<Cell, Entry, CellHash> cells_;
};

}  // namespace Vorn::Platform
