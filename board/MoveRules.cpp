#include "board/MoveRules.h"

namespace Vorn::Game::Twinslide {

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
