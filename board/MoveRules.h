// The rules of a move, as small pure functions over a BoardState, shared by the board
// component and the level-pack solver.
//
// A move splits the selected ball at `from` into two halves that go one cell each in opposite
// directions along the move's axis. It is allowed when both cells beside the ball on that axis
// are free of obstacles (and, with `checkOur`, free of balls too). A half fails when its cell
// already holds a ball; the board a half is tested on no longer holds the split ball.
//
// After the move, with `movesLeft` the level's remaining move count before this move is
// counted: the move fails when a half failed, or when no ball can move while more than this
// one move remains. A failed move loses the level even when it spends the last move; an
// unfailed move that spends the last move wins it.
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
    struct Landing {
        Cell first;
        Cell second;

        friend constexpr bool operator==(Landing, Landing) = default;
    };

    enum class Outcome { Continue, Won, Lost };

    // Exactly left or right / exactly up or down; no other value is either.
    static bool IsHorizontal(Cell direction);
    static bool IsVertical(Cell direction);

    // Which axes the ball at `cell` may split along.
    static Axes CheckCan(const BoardState& board, Cell cell, bool checkOur);
    // Whether `direction` is a unit direction along an allowed axis.
    static bool Allows(const BoardState& board, Cell cell, Cell direction, bool checkOur);

    static Landing Halves(Cell from, Cell direction);
    // A half landing on `target` fails when a ball is there already.
    static bool HalfFails(const BoardState& board, Cell target);

    // Whether any of the listed balls (duplicates and failed balls asked like any other) may
    // make a move; false for an empty list.
    static bool CheckCanAll(const BoardState& board, const std::vector<Cell>& balls, bool checkOur);

    // The failure decision of a finished move.
    static bool MoveFails(bool halfFailed, bool anyBallCanMove, int movesLeft);
    // What the finished move does to the level.
    static Outcome Decide(bool moveFailed, int movesLeft);
};

}  // namespace Vorn::Game::Twinslide
