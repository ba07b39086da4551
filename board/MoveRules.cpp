#include "board/MoveRules.h"

namespace Vorn::Game::Twinslide {

bool MoveRules::IsHorizontal(Cell direction) {
    return direction == Cell::left() || direction == Cell::right();
}

bool MoveRules::IsVertical(Cell direction) {
    return direction == Cell::up() || direction == Cell::down();
}

MoveRules::Axes MoveRules::CheckCan(const BoardState& board, Cell cell, bool checkOur) {
    const auto free = [&](Cell a, Cell b) {
        if (board.HasObstacle(a) || board.HasObstacle(b))
            return false;
        return !checkOur || (!board.HasBall(a) && !board.HasBall(b));
    };
    return {free(cell + Cell::left(), cell + Cell::right()),
            free(cell + Cell::up(), cell + Cell::down())};
}

bool MoveRules::Allows(const BoardState& board, Cell cell, Cell direction, bool checkOur) {
    const Axes axes = CheckCan(board, cell, checkOur);
    return (IsHorizontal(direction) && axes.horizontal) || (IsVertical(direction) && axes.vertical);
}

MoveRules::Landing MoveRules::Halves(Cell from, Cell direction) {
    return {from + direction, from - direction};
}

bool MoveRules::HalfFails(const BoardState& board, Cell target) {
    return board.HasBall(target);
}

bool MoveRules::CheckCanAll(const BoardState& board, const std::vector<Cell>& balls,
                            bool checkOur) {
    for (Cell ball : balls) {
        const Axes axes = CheckCan(board, ball, checkOur);
        if (axes.horizontal || axes.vertical)
            return true;
    }
    return false;
}

bool MoveRules::MoveFails(bool halfFailed, bool anyBallCanMove, int movesLeft) {
    return halfFailed || (!anyBallCanMove && movesLeft > 1);
}

MoveRules::Outcome MoveRules::Decide(bool moveFailed, int movesLeft) {
    if (moveFailed)
        return Outcome::Lost;
    // Equality, not "at most": a level whose count is already spent is never won by moving.
    return movesLeft - 1 == 0 ? Outcome::Won : Outcome::Continue;
}

}  // namespace Vorn::Game::Twinslide
