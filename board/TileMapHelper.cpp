/*
 * Answers questions about tile layers by reading cells and collecting those that match. The
 * neighbour queries all pass through CheckAndAdd, which tests bounds, then kind, then duplicates;
 * an empty TileRef there stands for an empty cell, so one routine serves both tile and gap
 * searches. GetNeighbours repeats the single-step neighbour query from a queue to cover a region,
 * and GetAllEmpty joins a board scan with GetEmpty. The layers are only read, and results go to
 * returned lists or the caller's output argument.
 */
#include "board/TileMapHelper.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Vorn::MultiMap {

using Platform::BoardLayer;
using Platform::CellHash;
using Platform::TileRef;

namespace {

// Linear, which suits the neighbour lists built here: they hold at most eight cells.
bool Contains(const std::vector<Cell>& list, Cell cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

// A list that keeps its order and answers "do you hold this cell" without a linear search,
// so a flood over a large board stays linear in the region's size.
class CellList {
public:
    bool Holds(Cell cell) const { return members_.count(cell) != 0; }
    bool Add(Cell cell) {
        // The set decides whether the cell is new, so the list and the set always gain a cell
        // together.
        if (!members_.insert(cell).second)
            return false;
        cells_.push_back(cell);
        return true;
    }
    // Moves out the ordered cells but leaves the set filled, so this has to be the last call on
    // the object.
    std::vector<Cell> Take() { return std::move(cells_); }

private:
    std::vector<Cell> cells_;
    std::unordered_set<Cell, CellHash> members_;
};

}  // namespace

Cell TileMapHelper::GetTilePositionByMouse(const Platform::Grid& grid, Platform::Camera* camera) {
    if (!camera || !camera->gameObject().activeInHierarchy())
        camera = Platform::Camera::main();
    if (!camera)
        return Cell::zero();
    const Platform::Vector2 pointer = Platform::Input::current().mousePosition();
    return grid.WorldToCell(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}));
}

void TileMapHelper::Find(const std::vector<Cell>& coord, const BoardLayer& tilemap,
                         FindData& data) {
    // Drops results of an earlier call, corners included. The input must not be one of the lists
    // inside data, since it would be emptied here before being read.
    data = FindData{};
    for (Cell c : coord) {
        if (!tilemap.HasTile(c + Cell::left()))
            data.leftList.push_back(c);
        if (!tilemap.HasTile(c + Cell::right()))
            data.rightList.push_back(c);
        if (!tilemap.HasTile(c + Cell::up()))
            data.upList.push_back(c);
        if (!tilemap.HasTile(c + Cell::down()))
            data.downList.push_back(c);
    }
    // A corner is a cell found in two side lists; the sets keep that test from rescanning a list
    // per cell. With only (0, 0) and (1, 0) filled, both are in upList, but leftList has just (0,
    // 0) and rightList just (1, 0), so these become leftUp and rightUp. A lone cell is all four
    // corners.
    const std::unordered_set<Cell, CellHash> up(data.upList.begin(), data.upList.end());
    const std::unordered_set<Cell, CellHash> down(data.downList.begin(), data.downList.end());
    for (Cell c : data.leftList) {
        if (up.count(c))
            data.leftUp = c;
        if (down.count(c))
            data.leftDown = c;
    }
    for (Cell c : data.rightList) {
        if (up.count(c))
            data.rightUp = c;
        if (down.count(c))
            data.rightDown = c;
    }
}

std::vector<Cell> TileMapHelper::GetAllByBase(const std::vector<Cell>& coords,
                                              const TileRef& tileBase, const BoardLayer& tilemap) {
    std::vector<Cell> found;
    // Without this, an empty reference would compare equal to the empty cells and return them all.
    if (!tileBase)
        return found;
    for (Cell c : coords) {
        if (tilemap.GetTile(c) == tileBase)
            found.push_back(c);
    }
    return found;
}

std::vector<Cell> TileMapHelper::GetAllByBase(const TileRef& find, const BoardLayer& tilemap,
                                              Size2 mapSize) {
    std::vector<Cell> found;
    if (!find)
        return found;
    for (int32_t y = 0; y < mapSize.y; ++y) {
        for (int32_t x = 0; x < mapSize.x; ++x) {
            if (tilemap.GetTile({x, y, 0}) == find)
                found.push_back({x, y, 0});
        }
    }
    return found;
}

std::vector<TileRef> TileMapHelper::GetUniqTileBase(const BoardLayer& tilemap, Size2 mapSize) {
    std::vector<TileRef> kinds;
    for (int32_t y = 0; y < mapSize.y; ++y) {
        for (int32_t x = 0; x < mapSize.x; ++x) {
            TileRef tile = tilemap.GetTile({x, y, 0});
            if (tile && std::find(kinds.begin(), kinds.end(), tile) == kinds.end()) {
                kinds.push_back(std::move(tile));
            }
        }
    }
    return kinds;
}

std::vector<Cell> TileMapHelper::GetAllEmpty(const TileRef& find, const BoardLayer& tilemap,
                                             Size2 mapSize, bool checkDiagonals) {
    // One gap can border several matches: with tiles at (0, 0) and (2, 0), both report (1, 0).
    // CellList keeps the first report and its place in the order.
    CellList result;
    for (Cell c : GetAllByBase(find, tilemap, mapSize)) {
        for (Cell empty : GetEmpty(c, tilemap, mapSize, checkDiagonals))
            result.Add(empty);
    }
    return result.Take();
}

std::vector<Cell> TileMapHelper::GetEmpty(Cell cell, const BoardLayer& tilemap, Size2 mapSize,
                                          bool checkDiagonals) {
    std::vector<Cell> empty;
    const TileRef none;
    CheckAndAdd(cell + Cell::left(), none, tilemap, empty, mapSize);
    CheckAndAdd(cell + Cell::right(), none, tilemap, empty, mapSize);
    CheckAndAdd(cell + Cell::up(), none, tilemap, empty, mapSize);
    CheckAndAdd(cell + Cell::down(), none, tilemap, empty, mapSize);
    if (checkDiagonals) {
        CheckAndAdd(cell + Cell::left() + Cell::up(), none, tilemap, empty, mapSize);
        CheckAndAdd(cell + Cell::left() + Cell::down(), none, tilemap, empty, mapSize);
        CheckAndAdd(cell + Cell::right() + Cell::up(), none, tilemap, empty, mapSize);
        CheckAndAdd(cell + Cell::right() + Cell::down(), none, tilemap, empty, mapSize);
    }
    return empty;
}

std::vector<Cell> TileMapHelper::GetNeighbours(Cell cell, const TileRef& tileBase,
                                               const BoardLayer& tilemap, Size2 mapSize) {
    std::vector<Cell> start;
    // The start cell passes the same test as its neighbours; if it fails, the queue starts empty
    // and the loop never runs.
    CheckAndAdd(cell, tileBase, tilemap, start, mapSize);

    std::deque<Cell> queue(start.begin(), start.end());
    std::unordered_set<Cell, CellHash> queued(start.begin(), start.end());
    CellList result;
    // Each round settles one cell, nearest first, so a region of 10100 cells returns the 10000
    // reached earliest.
    for (int round = 0; !queue.empty() && round < maxNeighbourRounds; ++round) {
        const Cell h = queue.front();
        const std::vector<Cell> next = GetNeighboursSingle(h, tileBase, tilemap, {0, 0}, mapSize);
        // A reached cell is either waiting in queued or settled in result, and both are checked
        // before queueing, so none is taken twice. In a filled 2 by 2 block started at (0, 0), the
        // cell (1, 1) is queued by the first of its two neighbours and refused for the second.
        result.Add(h);
        queue.pop_front();
        queued.erase(h);
        for (Cell n : next) {
            if (result.Holds(n))
                continue;
            if (queued.insert(n).second)
                queue.push_back(n);
        }
    }
    return result.Take();
}

std::vector<Cell> TileMapHelper::GetNeighboursSingle(Cell cell, const TileRef& tileBase,
                                                     const BoardLayer& tilemap, Size2 borderMin,
                                                     Size2 borderMax) {
    std::vector<Cell> found;
    for (Cell d : {Cell::left(), Cell::right(), Cell::up(), Cell::down()}) {
        CheckAndAdd(cell + d, tileBase, tilemap, found, borderMin, borderMax);
    }
    return found;
}

void TileMapHelper::CheckAndAdd(Cell tile, const TileRef& tileBase, const BoardLayer& tilemap,
                                std::vector<Cell>& list, Size2 mapSize) {
    CheckAndAdd(tile, tileBase, tilemap, list, {0, 0}, mapSize);
}

void TileMapHelper::CheckAndAdd(Cell tile, const TileRef& tileBase, const BoardLayer& tilemap,
                                std::vector<Cell>& list, Size2 borderMin, Size2 borderMax) {
    // Bounds come first, so the layer is never asked about a cell outside them. A flood of empty
    // cells relies on this to stop at the board's edge.
    if (!checkBounds(tile, borderMin, borderMax))
        return;
    if (tilemap.GetTile(tile) != tileBase)
        return;
    if (Contains(list, tile))
        return;
    list.push_back(tile);
}

bool TileMapHelper::checkBounds(Cell cell, Size2 mapSize) {
    return checkBounds(cell, {0, 0}, mapSize);
}

bool TileMapHelper::checkBounds(Cell cell, Size2 borderMin, Size2 borderMax) {
    // With borders {0, 0} and {8, 8}, x = 7 passes and x = 8 fails. If borderMax is not above
    // borderMin on both axes, no cell passes.
    return borderMin.x <= cell.x && cell.x < borderMax.x && borderMin.y <= cell.y &&
           cell.y < borderMax.y;
}

}  // namespace Vorn::MultiMap
