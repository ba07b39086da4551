// Static queries over the board's tile layers: the cell under the pointer, and small scans
// over one layer (tiles of one kind, distinct kinds, empty neighbours, connected regions,
// corner cells). No state is kept between calls.
//
// A cell is empty when the layer holds no tile there. Board scans visit exactly the cells
// x = 0..mapSize.x-1, y = 0..mapSize.y-1 (z = 0), rows from the bottom up and each row from
// left to right; results keep that order, or the order of the input list.
#pragma once

#include <vector>

#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/tiles/Cell.h"
#include "platform/tiles/Grid.h"
#include "platform/tiles/TileRef.h"

namespace Vorn::MultiMap {

class TileMapHelper {
public:
    using BoardLayer = Platform::BoardLayer;
    using TileRef = Platform::TileRef;

    // Cells with empty sides, found by Find. A corner is (0, 0, 0) when no cell qualifies,
    // which callers cannot tell from a real corner at the origin.
    struct FindData {
        Cell leftUp;
        Cell rightUp;
        Cell leftDown;
        Cell rightDown;
        std::vector<Cell> leftList;
        std::vector<Cell> rightList;
        std::vector<Cell> upList;
        std::vector<Cell> downList;
    };

    // A flood fill never takes more rounds than this, so a region is cut to this many cells.
    static constexpr int maxNeighbourRounds = 10000;

    // The cell under the pointer. Without a camera, or with one whose object is inactive,
    // the scene's main camera is used; with no camera at all the answer is (0, 0, 0).
    static Cell GetTilePositionByMouse(const Platform::Grid& grid, Platform::Camera* camera);

    // Sorts the cells by which of their sides are empty; a corner is the last cell in list
    // order that has both of its sides empty.
    static void Find(const std::vector<Cell>& coord, const BoardLayer& tilemap, FindData& data);

    // The cells of the list, in list order, that hold exactly this kind (none matches nothing).
    static std::vector<Cell> GetAllByBase(const std::vector<Cell>& coords, const TileRef& tileBase,
                                          const BoardLayer& tilemap);
    // The board cells that hold exactly this kind, in scan order.
    static std::vector<Cell> GetAllByBase(const TileRef& find, const BoardLayer& tilemap,
                                          Size2 mapSize);
    // The kinds on the board, in order of first appearance.
    static std::vector<TileRef> GetUniqTileBase(const BoardLayer& tilemap, Size2 mapSize);

    // Every in-bounds empty cell next to a cell holding `find`, each once.
    static std::vector<Cell> GetAllEmpty(const TileRef& find, const BoardLayer& tilemap,
                                         Size2 mapSize, bool checkDiagonals);
    // The in-bounds empty neighbours of the cell: left, right, up, down, then with
    // diagonals left+up, left+down, right+up, right+down.
    static std::vector<Cell> GetEmpty(Cell cell, const BoardLayer& tilemap, Size2 mapSize,
                                      bool checkDiagonals);

    // The connected region of `tileBase` around the cell (4-neighbourhood), breadth first
    // from the cell itself; empty when the cell is out of bounds or does not match. None
    // floods empty cells.
    static std::vector<Cell> GetNeighbours(Cell cell, const TileRef& tileBase,
                                           const BoardLayer& tilemap, Size2 mapSize);
    // The matching in-bounds neighbours of the cell: left, right, up, down.
    static std::vector<Cell> GetNeighboursSingle(Cell cell, const TileRef& tileBase,
                                                 const BoardLayer& tilemap, Size2 borderMin,
                                                 Size2 borderMax);

    // Appends the cell to `list` when it is in bounds, holds exactly `tileBase` (none: the
    // cell is empty) and is not in the list yet.
    static void CheckAndAdd(Cell tile, const TileRef& tileBase, const BoardLayer& tilemap,
                            std::vector<Cell>& list, Size2 mapSize);
    static void CheckAndAdd(Cell tile, const TileRef& tileBase, const BoardLayer& tilemap,
                            std::vector<Cell>& list, Size2 borderMin, Size2 borderMax);

    // borderMin is inside, borderMax outside; z is not looked at.
    static bool checkBounds(Cell cell, Size2 mapSize);
    static bool checkBounds(Cell cell, Size2 borderMin, Size2 borderMax);
};

}  // namespace Vorn::MultiMap
