#include "tools/levelpack/Symmetry.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "levels/TileIds.h"

namespace Vorn::Tools {

namespace {

bool ScanLess(Cell a, Cell b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// The mirror, then the quarter turns (x, y) -> (-y, x).
template <typename T>
void Turn(int symmetry, T& x, T& y) {
    if (symmetry >= 4)
        x = -x;
    for (int turn = 0; turn < (symmetry & 3); ++turn)
        x = -std::exchange(y, x);
}

}  // namespace

Cell Symmetry::Apply(int symmetry, Cell cell) {
    Turn(symmetry, cell.x, cell.y);
    return cell;
}

TileLevelData Symmetry::Transformed(const TileLevelData& level, int symmetry) {
    // The board's corners land on the corners of the new board; the least of them is its origin.
    const Cell a = Apply(symmetry, Cell::zero());
    const Cell b = Apply(symmetry, {level.size.x - 1, level.size.y - 1, 0});
    const Cell shift{-std::min(a.x, b.x), -std::min(a.y, b.y), 0};

    TileLevelData out;
    out.size = (symmetry & 1) ? Size2{level.size.y, level.size.x} : level.size;
    out.score = level.score;
    const size_t count = std::min(level.positions.size(), level.tiles.size());
    std::vector<std::pair<Cell, int32_t>> tiles;
    for (size_t i = 0; i < count; ++i)
        tiles.emplace_back(Apply(symmetry, level.positions[i]) + shift, level.tiles[i]);
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const auto& p, const auto& q) { return ScanLess(p.first, q.first); });
    for (const auto& [cell, id] : tiles) {
        out.positions.push_back(cell);
        out.tiles.push_back(id);
    }
    for (Cell c : level.backTiles)
        out.backTiles.push_back(Apply(symmetry, c) + shift);
    std::sort(out.backTiles.begin(), out.backTiles.end(), ScanLess);
    return out;
}

Symmetry::Form Symmetry::CanonicalForm(const TileLevelData& level) {
    std::map<std::pair<int32_t, int32_t>, int32_t> ids;  // (x, y) -> the id listed last
    const size_t count = std::min(level.positions.size(), level.tiles.size());
    for (size_t i = 0; i < count; ++i) {
        const int32_t id = TileIds::IsStar(level.tiles[i]) ? TileIds::tileStar : level.tiles[i];
        ids[{level.positions[i].x, level.positions[i].y}] = id;
    }

    Form best;
    for (int s = 0; s < kCount; ++s) {
        Form form;
        form.moves = level.score;
        int64_t minX = std::numeric_limits<int64_t>::max();
        int64_t minY = minX;
        for (const auto& [xy, id] : ids) {
            // In 64 bits: no 32-bit coordinate overflows when turned or moved.
            int64_t x = xy.first;
            int64_t y = xy.second;
            Turn(s, x, y);
            form.tiles.push_back({x, y, id});
            minX = std::min(minX, x);
            minY = std::min(minY, y);
        }
        for (Tile& t : form.tiles) {
            t.x -= minX;
            t.y -= minY;
        }
        std::sort(form.tiles.begin(), form.tiles.end(),
                  [](const Tile& p, const Tile& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
        if (s == 0 || form < best)
            best = std::move(form);
    }
    return best;
}

bool Symmetry::SamePuzzle(const TileLevelData& a, const TileLevelData& b) {
    return CanonicalForm(a) == CanonicalForm(b);
}

}  // namespace Vorn::Tools
