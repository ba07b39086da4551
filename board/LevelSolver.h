// Solves a position of play (BoardPosition) on the game's own rules (MoveRules): every line of
// play from it, where before each move the player may select any ball a tap can select (the
// selected one, or any ball on the board), and a move is any direction the rules allow for the
// selected ball.
//
// The search runs over positions (balls, selection, moves left), each explored once, layer by
// layer (every move spends one of the moves left, so a position is only ever reached at one
// depth), with no recursion; it counts the lines of play through each position, so it also
// measures how hard a level is: the share of all lines of play (each a sequence of moves until
// the level is won, lost or stuck) that win. A stuck line is one where balls could still move
// but none the player can select.
//
// A position is a bit board over the BitGrid of cells the balls can reach, kept as a fixed-size
// key in a flat open-addressed table (PositionTable), a few bytes each; a move costs no
// allocation. The grid asks the rules (MoveRules) once per cell which axes its obstacles allow;
// the search then asks a position's moves of every ball at once, a word of cells at a time: a
// ball splits along an allowed axis (on the stricter rule only with no ball beside it), and a
// half fails on a ball. The positions of the last move are scored that way as they are first
// reached, without a move made, and kept only while the depth before them is expanded.
//
// A selected ball that a tap could select anyway changes no move, so the positions of the same
// balls with no selection or such a selection are kept as one class, with a bit for each of
// them that was reached: the class's moves are gathered and scored once, and every position
// still counts (positions, moves tried) as its own.
//
// A bound (positions, seconds, a stop request) cuts the search short; the verdict is then
// `undecided` and nothing else is known; so it is when the balls could reach more cells than a
// search can number (BitGrid). A move count the board cannot hold is answered without a
// search: each move adds one ball on a cell of its own, so a level asking for more moves than
// there are cells for its balls to reach cannot be won.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "board/BoardPosition.h"
#include "board/Move.h"
#include "levels/TileLevelData.h"

namespace Vorn::Game::Twinslide {

class LevelSolver {
public:
    LevelSolver() = delete;

    struct Bound {
        int64_t maxPositions = 0;  // above 0: give up past this many positions
        double maxSeconds = 0;     // above 0: give up after this long
        std::stop_token stop;      // give up once stop is requested
    };

    enum class Verdict { winnable, unwinnable, undecided };

    struct Solution {
        bool winnable = false;
        int maxStars = 0;        // the most stars a win earns
        int starCells = 0;       // star cells of the position
        int coverableStars = 0;  // star cells that at least one win covers
        std::vector<Move> line;  // one winning line that earns maxStars
        int64_t positions = 0;   // distinct positions explored
        int64_t movesTried = 0;
        double lines = 0;         // lines of play from the position
        double winningLines = 0;  // of which win
        double winShare() const { return lines > 0 ? winningLines / lines : 0; }
        // False when the search gave up at its bound; nothing else is then known.
        bool complete = true;
        // True when the move count alone rules a win out: no search was made.
        bool tooManyMoves = false;

        Verdict verdict() const {
            return !complete ? Verdict::undecided
                             : (winnable ? Verdict::winnable : Verdict::unwinnable);
        }
    };

    // With `checkOur` the game's stricter move rule (cells beside the ball free of balls too).
    static Solution Solve(const BoardPosition& position, bool checkOur, const Bound& bound);
    // A record as the shipped scene starts it (LevelReading::Shipped). With a `maxPositions`
    // above 0 the search gives up past that many positions, so a caller that tries many levels
    // (the generator) never waits on one that explodes.
    static Solution Solve(const TileLevelData& level, bool checkOur = false,
                          int64_t maxPositions = 0);

    // Which move counts 1..maxMoves the position's balls could be given to win (the position's
    // own moves left play no part): starsByCount[k - 1] is the most stars a win with k moves
    // earns, or -1 when k moves cannot win.
    struct Counts {
        std::vector<int> starsByCount;
        int64_t positions = 0;
        bool complete = true;  // false: the bound cut the scan; counts not listed are unknown
    };
    static Counts WinningCounts(const BoardPosition& position, int maxMoves, bool checkOur,
                                const Bound& bound);
};

}  // namespace Vorn::Game::Twinslide
