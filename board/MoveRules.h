// The rules of a move, as small pure functions over any board the `CellBoard` concept admits,
// shared by the board component (over its tile layers) and the level solver (over its bit
// board). They are inline templates so that the solver's millions of questions cost a bit test
// each, through the very functions the game asks.
//
// A move splits the selected ball at `from` into two halves that go one cell each in opposite
// directions along the move's axis. It is allowed when both cells beside the ball on that axis
// are free of obstacles (and, with `checkOur`, free of balls too); a board that knows its size
// counts every cell off it as an obstacle (OffBoard), so a half never leaves the board. A half
// fails when its cell already holds a ball; the board a half is tested on no longer holds the
// split ball.
//
// After the move, with `movesLeft` the level's remaining move count before this move is
// counted: the move fails when a half failed, or when no ball can move after it and it is not
// the move that spends the last of the count (whatever the count, so a level whose count is
// at or below zero ends too once its board is stuck). A failed move loses the level even when
// it spends the last move; an unfailed move that spends the last move wins it.
#pragma once

#include <vector>

#include "board/BoardState.h"
#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

class MoveRules {
public:
    MoveRules() = delete;

    struct Axes {
        bool horizontal = false;
        bool vertical = false;

        friend constexpr bool operator==(Axes, Axes) = default;
    };

    // Where the halves of a split land: `first` goes the chosen way and becomes the selection,
    // `second` goes the opposite way.
    template <class Place>
    struct LandingOn {
        Place first;
        Place second;

        friend constexpr bool operator==(const LandingOn&, const LandingOn&) = default;
    };
    using Landing = LandingOn<Cell>;

    enum class Outcome { Continue, Won, Lost };

    // Exactly left or right / exactly up or down; no other value is either.
    static constexpr bool IsHorizontal(Cell direction) {
        return direction == Cell::left() || direction == Cell::right();
    }
    static constexpr bool IsVertical(Cell direction) {
        return direction == Cell::up() || direction == Cell::down();
    }

    // Which axes the ball at `cell` may split along.
    template <class Board, class Place = Cell>
    requires CellBoard<Board, Place>
    [[gnu::always_inline]] static Axes CheckCan(const Board& board, Place cell, bool checkOur) {
        const auto free = [&](Place a, Place b) {
            if (board.HasObstacle(a) || board.HasObstacle(b))
                return false;
            return !checkOur || (!board.HasBall(a) && !board.HasBall(b));
        };
        return {free(cell + Cell::left(), cell + Cell::right()),
                free(cell + Cell::up(), cell + Cell::down())};
    }
    // Whether `direction` is a unit direction along an allowed axis.
    template <class Board, class Place = Cell>
    requires CellBoard<Board, Place>
    static bool Allows(const Board& board, Place cell, Cell direction, bool checkOur) {
        const Axes axes = CheckCan(board, cell, checkOur);
        return (IsHorizontal(direction) && axes.horizontal) ||
               (IsVertical(direction) && axes.vertical);
    }

    template <BoardPlace Place = Cell>
    [[gnu::always_inline]] static constexpr LandingOn<Place> Halves(Place from, Cell direction) {
        return {from + direction, from - direction};
    }
    // A half landing on `target` fails when a ball is there already.
    template <class Board, class Place = Cell>
    requires CellBoard<Board, Place>
    [[gnu::always_inline]] static bool HalfFails(const Board& board, Place target) {
        return board.HasBall(target);
    }

    // Whether any of the listed balls (any range of places; duplicates and failed balls asked
    // like any other) may make a move; false for an empty list.
    template <class Board, class Balls = std::vector<Cell>>
    static bool CheckCanAll(const Board& board, const Balls& balls, bool checkOur) {
        for (const auto ball : balls) {
            const Axes axes = CheckCan(board, ball, checkOur);
            if (axes.horizontal || axes.vertical)
                return true;
        }
        return false;
    }

    // The failure decision of a finished move.
    static bool MoveFails(bool halfFailed, bool anyBallCanMove, int movesLeft);
    // What the finished move does to the level.
    static Outcome Decide(bool moveFailed, int movesLeft);
};

}  // namespace Vorn::Game::Twinslide
