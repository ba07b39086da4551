#include "board/MoveRules.h"

namespace Vorn::Game::Twinslide {

bool MoveRules::MoveFails(bool halfFailed, bool anyBallCanMove, int movesLeft) {
    // Not "more than one left": a count already spent is never won by moving, so a stuck board
    // must lose there too or the level would never end.
    return halfFailed || (!anyBallCanMove && movesLeft != 1);
}

MoveRules::Outcome MoveRules::Decide(bool moveFailed, int movesLeft) {
    if (moveFailed)
        return Outcome::Lost;
    // Equality, not "at most": a level whose count is already spent is never won by moving.
    return movesLeft - 1 == 0 ? Outcome::Won : Outcome::Continue;
}

}  // namespace Vorn::Game::Twinslide
