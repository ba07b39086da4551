// What the move rules read of a board: which cells hold an obstacle and which hold a ball.
//
// The rules (MoveRules) are written against the `CellBoard` concept and nothing else, so the
// game's tile layers (LayerBoard) and the level solver's bit board (BitBoard) answer the same
// questions through the same functions and cannot drift apart. `BoardState` is the concept as
// an interface, for boards that are chosen at run time. A cell outside the board is simply a
// cell that holds nothing: the rules make no bounds test of their own.
#pragma once

#include <concepts>

#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

template <class Board>
concept CellBoard = requires(const Board& board, Cell cell) {
    { board.HasObstacle(cell) } -> std::convertible_to<bool>;
    { board.HasBall(cell) } -> std::convertible_to<bool>;
};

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
