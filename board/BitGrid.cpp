#include "board/BitGrid.h"

#include <algorithm>
#include <array>

#include "board/MoveRules.h"

namespace Vorn::Game::Twinslide {

namespace {

// The grid's obstacles and no ball: what the rules read when they read no balls.
struct NoBalls {
    const BitGrid& grid;
    bool HasObstacle(BitGrid::Spot s) const { return grid.HasObstacle(s); }
    bool HasBall(BitGrid::Spot) const { return false; }
};

}  // namespace

BitGrid::BitGrid(const BoardPosition& position, const std::vector<Cell>& balls, int depth) {
    CellTable obstacles(position.obstacles.size());
    for (Cell c : position.obstacles) {
        if (c.z == 0)
            obstacles.Emplace(c, 0);
    }
    Reach(obstacles, position.size, balls, depth);
    if (!tooLarge_)
        Build(position);
    std::vector<Cell>().swap(reached_);
}

void BitGrid::Reach(const CellTable& obstacles, Size2 size, const std::vector<Cell>& balls,
                    int depth) {
    struct Reached {
        Cell cell;
        int distance;
    };
    std::vector<Reached> queue;
    CellTable seen(balls.size() * 8);
    const auto reach = [&](Cell c, int distance) {
        if (!seen.Emplace(c, 0).second)
            return true;
        queue.push_back({c, distance});
        return queue.size() <= maxReachable;
    };
    for (Cell b : balls)
        reach(b, 0);
    for (size_t head = 0; head < queue.size(); ++head) {
        const auto [c, d] = queue[head];
        if (d >= depth)
            continue;
        for (int axis = 0; axis < 2; ++axis) {
            const Cell a = c + directions[axis * 2];
            const Cell b = c + directions[axis * 2 + 1];
            if (obstacles.Contains(a) || obstacles.Contains(b) || OffBoard(a, size) ||
                OffBoard(b, size))
                continue;
            if (!reach(a, d + 1) || !reach(b, d + 1)) {
                tooLarge_ = true;
                return;
            }
        }
    }
    reachable_ = queue.size();
    reached_.reserve(queue.size());
    for (const Reached& r : queue)
        reached_.push_back(r.cell);
}

void BitGrid::Build(const BoardPosition& position) {
    if (reached_.empty()) {
        fits_ = true;
        return;
    }
    int minX = reached_[0].x, maxX = minX, minY = reached_[0].y, maxY = minY;
    for (Cell c : reached_) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const int64_t width = int64_t{maxX} - minX + 1;
    const int64_t height = int64_t{maxY} - minY + 1;
    if (width * height > static_cast<int64_t>(maxArea))
        return;
    fits_ = true;
    origin_ = {minX, minY, 0};
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);

    const auto ringWidth = static_cast<size_t>(width_ + 2);
    ring_.assign(ringWidth * static_cast<size_t>(height_ + 2), 0);
    // The board's edge is a wall to the rules. A ball off the board (a position may be given
    // one) has a cell off the board on each axis, so it never moves.
    for (int y = -1; y <= height_; ++y) {
        for (int x = -1; x <= width_; ++x) {
            if (OffBoard(origin_ + Cell{x, y, 0}, position.size))
                ring_[static_cast<size_t>(y + 1) * ringWidth + static_cast<size_t>(x + 1)] = 1;
        }
    }
    for (Cell c : position.obstacles) {
        const Cell local = ToLocal(c);
        const auto x = static_cast<uint32_t>(local.x + 1);
        const auto y = static_cast<uint32_t>(local.y + 1);
        if (c.z == 0 && x < ringWidth && y < static_cast<uint32_t>(height_ + 2))
            ring_[y * ringWidth + x] = 1;
    }

    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    rings_.reserve(cells);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            rings_.push_back((y + 1) * (width_ + 2) + x + 1);
    }
    tappable_.assign(words(), 0);
    stars_.assign(words(), 0);
    canSplit_.assign(words(), 0);
    moves_.assign(cells, 0);
    const auto set = [](std::vector<uint64_t>& mask, uint32_t i) {
        mask[i / 64] |= uint64_t{1} << (i % 64);
    };
    for (Cell star : position.stars) {
        if (Inside(ToLocal(star)))
            set(stars_, Index(ToLocal(star)));
    }
    // Without the stricter rule a move reads no balls, so what each cell allows is asked of the
    // rules once, on the board without balls, and the search reads it from here.
    const NoBalls empty{*this};
    for (uint32_t i = 0; i < cells; ++i) {
        const Cell onBoard = BoardCell(i);
        // The tap rule: any cell of the board can be tapped, none off it.
        if (onBoard.x >= 0 && onBoard.x < position.size.x && onBoard.y >= 0 &&
            onBoard.y < position.size.y)
            set(tappable_, i);
        const Spot spot = SpotAt(i);
        for (int d = 0; d < 4; ++d) {
            if (MoveRules::Allows(empty, spot, directions[d], false))
                moves_[i] |= static_cast<uint8_t>(1u << d);
        }
        if (MoveRules::CheckCanAll(empty, std::array<Spot, 1>{spot}, false))
            set(canSplit_, i);
    }
}

}  // namespace Vorn::Game::Twinslide
