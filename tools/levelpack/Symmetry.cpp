#include "tools/levelpack/Symmetry.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "board/BoardPosition.h"
#include "board/BoardState.h"
#include "board/MoveRules.h"
#include "levels/TileIds.h"

namespace Vorn::Tools {

using Game::Twinslide::MoveRules;

namespace {

bool ScanLess(Cell a, Cell b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// The level's obstacles as the move rules read them, the cells off its board among them.
class IdBoard final : public Game::Twinslide::BoardState {
public:
    IdBoard(const std::map<std::pair<int32_t, int32_t>, int32_t>& ids, Size2 size)
        : ids_(ids), size_(size) {}
    bool HasObstacle(Cell cell) const override {
        if (Game::Twinslide::OffBoard(cell, size_))
            return true;
        const auto it = ids_.find({cell.x, cell.y});
        return it != ids_.end() && it->second == TileIds::obstacle;
    }
    bool HasBall(Cell) const override { return false; }

private:
    const std::map<std::pair<int32_t, int32_t>, int32_t>& ids_;
    Size2 size_;
};

// Whether a cell's neighbours have coordinates too: the board's own cells always do.
bool Near(Cell c) {
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max() - 1;
    return c.x > -kFar && c.x < kFar && c.y > -kFar && c.y < kFar;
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
    // The board the level is played on: its size within the shipped scene's bounds.
    const Game::Twinslide::LevelReading reading = Game::Twinslide::LevelReading::Shipped();
    const Size2 size =
        Game::Twinslide::BoardPosition::BoardSize(level.size, reading.minSize, reading.maxSize);
    const IdBoard board(ids, size);

    // The cells a ball may stand on while a move is still to come: the start balls, then the
    // halves of every split the obstacles allow, up to the move before the last. Other balls
    // only ever end a line, so they widen nothing. The rules read obstacles only beside these.
    std::set<std::pair<int32_t, int32_t>> live;
    std::vector<Cell> frontier;
    for (const auto& [xy, id] : ids) {
        if (id == TileIds::marker && live.insert(xy).second)
            frontier.push_back({xy.first, xy.second, 0});
    }
    const Cell directions[] = {Cell::left(), Cell::right(), Cell::up(), Cell::down()};
    for (int move = 1; move < level.score && !frontier.empty(); ++move) {
        std::vector<Cell> next;
        for (Cell c : frontier) {
            if (!Near(c))
                continue;
            for (Cell d : directions) {
                const Cell half = c + d;
                if (MoveRules::Allows(board, c, d, false) && live.insert({half.x, half.y}).second)
                    next.push_back(half);
            }
        }
        frontier = std::move(next);
    }
    // The edge where play meets it is an obstacle the rules read, whatever tile lies there:
    // the start of play takes markers off the board's own cells only.
    for (const auto& xy : live) {
        const Cell c{xy.first, xy.second, 0};
        if (!Near(c))
            continue;
        for (Cell d : directions) {
            const Cell n = c + d;
            if (Game::Twinslide::OffBoard(n, size))
                ids[{n.x, n.y}] = TileIds::obstacle;
        }
    }
    const auto read = [&](std::pair<int32_t, int32_t> xy) {
        const Cell c{xy.first, xy.second, 0};
        if (!Near(c))
            return true;  // kept: too far out to reason about
        for (Cell d : directions) {
            const Cell n = c + d;
            if (live.count({n.x, n.y}) > 0)
                return true;
        }
        return false;
    };
    for (auto it = ids.begin(); it != ids.end();)
        it = it->second == TileIds::obstacle && !read(it->first) ? ids.erase(it) : std::next(it);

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
