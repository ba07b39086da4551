// What the move rules read of a board: which cells hold an obstacle and which hold a ball.
//
// The rules (MoveRules) are written against the `CellBoard` concept and nothing else, so the
// game's tile layers (LayerBoard) and the level solver's grid (BitGrid) answer the same
// questions through the same functions and cannot drift apart. A board names its cells by a
// place type: the game's boards by Cell, the grid by the bit of the cell, so that a step
// to a cell beside another costs it one addition. `BoardState` is the concept as an interface
// over Cell, for boards chosen at run time. The rules make no bounds test of their own: a
// board that knows its size answers for the cells outside it (OffBoard), which block a split
// like an obstacle, so that no half ever leaves the board.
#pragma once

#include <concepts>

#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

// A cell as a board names it: a direction (a Cell) steps it either way.
template <class Place>
concept BoardPlace = std::equality_comparable<Place> && requires(Place place, Cell direction) {
    { place + direction } -> std::same_as<Place>;
    { place - direction } -> std::same_as<Place>;
};

template <class Board, class Place = Cell>
concept CellBoard = BoardPlace<Place> && requires(const Board& board, Place place) {
    { board.HasObstacle(place) } -> std::convertible_to<bool>;
    { board.HasBall(place) } -> std::convertible_to<bool>;
};

// Whether `cell` lies outside a board of `size`, whose cells are 0 <= x < size.x and
// 0 <= y < size.y (whatever z, as for taps). A size with no cells is a board whose size is not
// known: nothing is outside it, and a cell beyond the layers simply holds nothing.
constexpr bool OffBoard(Cell cell, Size2 size) {
    if (size.x <= 0 || size.y <= 0)
        return false;
    return cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y;
}

class BoardState {
public:
    virtual ~BoardState() = default;

    virtual bool HasObstacle(Cell cell) const = 0;
    virtual bool HasBall(Cell cell) const = 0;

protected:
    BoardState() = default;
    BoardState(const BoardState&) = default;
    BoardState& operator=(const BoardState&) = default;
};

}  // namespace Vorn::Game::Twinslide
