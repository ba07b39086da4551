/*
 * Keeps tile and tint together in one map entry per occupied cell, so placing, replacing or
 * removing a tile can't leave a stale tint behind. Lookups use find, so reading an empty cell
 * doesn't create an entry.
 */
#include "platform/tiles/BoardLayer.h"

#include <algorithm>
#include <tuple>

namespace Vorn::Platform {

TileRef BoardLayer::GetTile(Cell cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? TileRef() : it->second.tile;
}

bool BoardLayer::HasTile(Cell cell) const {
    return cells_.find(cell) != cells_.end();
}

void BoardLayer::SetTile(Cell cell, TileRef tile) {
    if (!tile) {
        cells_.erase(cell);
        return;
    }
    // Copied before the move below, which empties tile. Placing a tile over another also resets a
    // tint set through SetColor.
    const Color color = tile->color;
    cells_.insert_or_assign(cell, Entry{std::move(tile), color});
}

Color BoardLayer::GetColor(Cell cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Color::white() : it->second.color;
}

void BoardLayer::SetColor(Cell cell, Color color) {
    auto it = cells_.find(cell);
    if (it != cells_.end())
        it->second.color = color;
}

std::vector<Cell> BoardLayer::OccupiedCells() const {
    std::vector<Cell> cells;
    cells.reserve(cells_.size());
    for (const auto& [cell, entry] : cells_)
        cells.push_back(cell);
    // The hash map's order is arbitrary; sorting makes the result repeatable.
    std::sort(cells.begin(), cells.end(),
              [](Cell a, Cell b) { return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x); });
    return cells;
}

}  // namespace Vorn::Platform
