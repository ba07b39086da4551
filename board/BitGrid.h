// The cells a search's balls can ever stand on, numbered for a bit board, with what the board
// around them holds: the obstacles in and around the box of those cells, and for each cell
// whether a tap can select a ball there, whether it is a star cell and which moves its
// obstacles allow.
//
// A split puts its halves on both cells beside the ball on one axis, and only when both are
// free of obstacles, a cell off the board (OffBoard of the position's size) counting as one as
// the game counts it, so from a cell a ball's halves reach exactly those neighbour pairs; after
// k moves every ball is within k such steps of a start ball, on a cell of its own. The grid is
// the box around the cells reached within `depth` moves, numbered by rows from the bottom,
// each left to right, as board scans go: bit order is board order. A ball of a position of
// fewer than `depth` moves never leaves the box, and every cell beside it that a move or the
// stricter rule reads lies in the box or the ring of cells around it, so the obstacles there
// are kept dense.
//
// The grid's cells are local: (0, 0, 0) is the box's lower left cell. The rules ask about the
// grid in Spots: a cell's bit and its place in the ring's dense obstacles, which a step to the
// cell beside changes by one addition each.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/BoardPosition.h"
#include "board/CellTable.h"
#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

class BitGrid {
public:
    // The four move directions in the order the player's moves are tried.
    static constexpr Cell directions[4] = {Cell::left(), Cell::right(), Cell::up(), Cell::down()};
    // Beyond this many reachable cells no search would end in any bound worth waiting for.
    static constexpr size_t maxReachable = size_t{1} << 16;
    // The largest box a search keeps a bit board of: 16 words, with room for the selection
    // (of at most 11 bits, as no position has more balls than cells). Far more than the
    // largest board a level store allows needs.
    static constexpr size_t maxArea = 16 * 64 - 16;

    // A cell of the box, or of the ring around it, as the rules ask about it.
    struct Spot {
        int32_t bit;    // the cell's index in the box: its bit in a bit board
        int32_t ring;   // the cell's index in the box with the ring around it
        int32_t width;  // the box's

        friend constexpr Spot operator+(Spot s, Cell d) {
            return {s.bit + d.x + d.y * s.width, s.ring + d.x + d.y * (s.width + 2), s.width};
        }
        friend constexpr Spot operator-(Spot s, Cell d) { return s + -d; }
        // The ring index alone tells cells apart: bit indices of ring cells repeat box cells'.
        friend constexpr bool operator==(Spot a, Spot b) { return a.ring == b.ring; }
    };

    // `balls`: distinct board cells (z = 0).
    BitGrid(const BoardPosition& position, const std::vector<Cell>& balls, int depth);

    // More than maxReachable cells are reachable: the grid holds nothing.
    bool tooLarge() const { return tooLarge_; }
    size_t reachable() const { return reachable_; }
    // The box is numbered (not tooLarge, at most maxArea cells); otherwise it holds nothing.
    bool fits() const { return fits_; }

    size_t area() const { return rings_.size(); }
    // Cells a row: the bits between a cell and the one above it.
    int width() const { return width_; }
    size_t words() const { return (area() + 63) / 64; }
    bool Inside(Cell local) const {
        return local.z == 0 && static_cast<uint32_t>(local.x) < static_cast<uint32_t>(width_) &&
               static_cast<uint32_t>(local.y) < static_cast<uint32_t>(height_);
    }
    // For a cell Inside the box.
    uint32_t Index(Cell local) const { return static_cast<uint32_t>(local.y * width_ + local.x); }
    Cell ToLocal(Cell board) const { return board - origin_; }
    // The board's cell of a box index.
    Cell BoardCell(uint32_t index) const {
        return origin_ + Cell{static_cast<int32_t>(index % static_cast<uint32_t>(width_)),
                              static_cast<int32_t>(index / static_cast<uint32_t>(width_)), 0};
    }

    [[gnu::always_inline]] Spot SpotAt(uint32_t index) const {
        return {static_cast<int32_t>(index), rings_[index], width_};
    }
    // For a Spot of the box or the ring.
    [[gnu::always_inline]] bool HasObstacle(Spot s) const {
        return ring_[static_cast<uint32_t>(s.ring)] != 0;
    }
    bool InBox(Spot s) const {
        const auto ringWidth = static_cast<uint32_t>(width_ + 2);
        const uint32_t x = static_cast<uint32_t>(s.ring) % ringWidth;
        const uint32_t y = static_cast<uint32_t>(s.ring) / ringWidth;
        return x >= 1 && x <= static_cast<uint32_t>(width_) && y >= 1 &&
               y <= static_cast<uint32_t>(height_) && SpotAt(s.bit) == s;
    }

    // Bit masks over the cells, words() long: a tap can select a ball there (on the board,
    // not off it); a star cell; a ball there can make a move on the rules without the
    // stricter one.
    const std::vector<uint64_t>& tappable() const { return tappable_; }
    const std::vector<uint64_t>& stars() const { return stars_; }
    const std::vector<uint64_t>& canSplit() const { return canSplit_; }
    // Bit d: without the stricter rule, the rules allow a move in directions[d] from the cell.
    uint8_t Moves(uint32_t index) const { return moves_[index]; }

    // The set bits of a word, inline: where the target has no instruction for it the
    // library's count is a call, several times dearer than this.
    [[gnu::always_inline]] static int Count(uint64_t word) {
#if defined(__POPCNT__) || defined(__aarch64__) || defined(__ARM_NEON)
        return std::popcount(word);
#else
        word -= (word >> 1) & 0x5555555555555555ull;
        word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
        word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((word * 0x0101010101010101ull) >> 56);
#endif
    }

private:
    void Reach(const CellTable& obstacles, Size2 size, const std::vector<Cell>& balls, int depth);
    void Build(const BoardPosition& position);

    std::vector<Cell> reached_;  // only while the grid is built
    size_t reachable_ = 0;
    bool tooLarge_ = false;
    bool fits_ = false;

    Cell origin_;
    int width_ = 0;
    int height_ = 0;
    std::vector<int32_t> rings_;  // by index: the cell's index in the box with the ring
    std::vector<uint8_t> ring_;   // obstacles (and cells off the board) over the box and one
                                  // cell around it
    std::vector<uint64_t> tappable_;
    std::vector<uint64_t> stars_;
    std::vector<uint64_t> canSplit_;
    std::vector<uint8_t> moves_;
};

}  // namespace Vorn::Game::Twinslide
