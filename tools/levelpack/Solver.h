// Solves a level on the game's own rules (board/MoveRules): every line of play from the start
// of the level, where before each move the player may select any ball a tap can select, and
// a move is any direction the rules allow for the selected ball.
//
// The search runs over positions (balls, selection, moves left), each explored once, and
// counts lines of play through them, so it also measures how hard a level is: the share of
// all lines of play (each a sequence of moves until the level is won, lost or stuck) that
// win. A stuck line is one where balls could still move but none the player can select.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Move.h"
#include "levels/TileLevelData.h"

namespace Vorn::Tools {

class Solver {
public:
    struct Solution {
        bool winnable = false;
        int maxStars = 0;                         // the most stars a win earns
        int starCells = 0;                        // star cells of the level
        int coverableStars = 0;                   // star cells that at least one win covers
        std::vector<Game::Twinslide::Move> line;  // one winning line that earns maxStars
        int64_t positions = 0;                    // distinct positions explored
        int64_t movesTried = 0;
        double lines = 0;         // lines of play from the start
        double winningLines = 0;  // of which win
        double winShare() const { return lines > 0 ? winningLines / lines : 0; }
        // False when the search gave up at its position limit; nothing else is then known.
        bool complete = true;
    };

    // With `checkOur` the game's stricter move rule (cells beside the ball free of balls too).
    // With a `maxPositions` above 0 the search gives up on a level that has more positions than
    // that, so a caller that tries many levels (the generator) never waits on one that explodes.
    static Solution Solve(const TileLevelData& level, bool checkOur = false,
                          int64_t maxPositions = 0);
};

}  // namespace Vorn::Tools
