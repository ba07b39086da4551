// The solver on small levels: the best win and its line, what is not a win, the tap rule, the
// bound and its undecided verdict, move counts the board cannot hold, and the move counts that
// would win (the editor's verdict).
#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

#include "board/LevelSolver.h"
#include "board/Move.h"
#include "tests/board/BoardScene.h"

using namespace Vorn;
using Vorn::Game::Twinslide::BoardPosition;
using Vorn::Game::Twinslide::LevelReading;
using Vorn::Game::Twinslide::LevelSolver;
using Vorn::Game::Twinslide::Move;
using Vorn::Testing::Level;
using Verdict = LevelSolver::Verdict;

namespace {

BoardPosition Start(const TileLevelData& level) {
    return BoardPosition::Start(level, LevelReading::Shipped());
}

LevelSolver::Bound Positions(int64_t max) {
    LevelSolver::Bound bound;
    bound.maxPositions = max;
    return bound;
}

TEST(LevelSolver, FindsTheBestWinAndMeasuresTheSearch) {
    // The ball can only split sideways; splitting covers both stars at once.
    const auto s = LevelSolver::Solve(Level({"....", ".#..", "*o*.", ".#.."}, 1));
    EXPECT_EQ(s.verdict(), Verdict::winnable);
    EXPECT_EQ(s.maxStars, 2);
    EXPECT_EQ(s.coverableStars, 2);
    ASSERT_EQ(s.line.size(), 1u);
    EXPECT_EQ(s.line[0].ball, (Cell{1, 1, 0}));
    EXPECT_TRUE(s.line[0].direction == Cell::left() || s.line[0].direction == Cell::right());
    EXPECT_EQ(s.lines, 2);
    EXPECT_EQ(s.winningLines, 2);
}

TEST(LevelSolver, LossesAndStuckLinesAreNotWins) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int moves;
        Verdict verdict;
    };
    const std::vector<Case> cases = {
        {"every split lands a half on a ball",
         {"#####", ".###.", ".ooo.", ".###."},
         1,
         Verdict::unwinnable},
        {"no ball can move with moves left",
         {"#####", "#...#", "#.o.#", "#####"},
         2,
         Verdict::unwinnable},
        {"no ball at all", {"....", "....", "....", "...."}, 1, Verdict::unwinnable},
        {"the last move may leave every ball stuck",
         {"#####", "#.o.#", "#####", "....."},
         1,
         Verdict::winnable},
        {"a move count of zero", {"....", ".o..", "....", "...."}, 0, Verdict::unwinnable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelSolver::Solve(Level(c.rows, c.moves)).verdict(), c.verdict) << c.what;
    }
}

TEST(LevelSolver, OnlyBallsATapCanSelectAreMoved) {
    // The ball at (1, 2) can be tapped and its split covers the star; the selected ball's
    // splits cannot.
    const auto tap = LevelSolver::Solve(Level({".*...", ".o.o.", ".....", "....."}, 1));
    ASSERT_TRUE(tap.winnable);
    EXPECT_EQ(tap.maxStars, 1);
    EXPECT_EQ(tap.line.front().ball, (Cell{1, 2, 0}));

    // Column 0 and row 0 are on the board and can be tapped like any other cell.
    const auto column0 = LevelSolver::Solve(Level({"*....", "o..o.", ".....", "....."}, 1));
    ASSERT_TRUE(column0.winnable);
    EXPECT_EQ(column0.maxStars, 1);
    EXPECT_EQ(column0.line.front().ball, (Cell{0, 2, 0}));
    const auto row0 = LevelSolver::Solve(Level({".....", "...o.", ".....", ".o*.."}, 1));
    ASSERT_TRUE(row0.winnable);
    EXPECT_EQ(row0.maxStars, 1);
    EXPECT_EQ(row0.line.front().ball, (Cell{1, 0, 0}));

    // A ball off the board, as a position may be given one, can be neither tapped nor split:
    // it never moves, and its star stays uncovered.
    BoardPosition off = Start(Level({".....", "...o.", ".....", "....."}, 1));
    off.balls.insert(off.balls.begin(), Cell{-1, 2, 0});
    off.stars = {{-1, 3, 0}};
    const auto offBoard = LevelSolver::Solve(off, false, {});
    ASSERT_TRUE(offBoard.winnable);
    EXPECT_EQ(offBoard.maxStars, 0);
    EXPECT_EQ(offBoard.coverableStars, 0);
}

// On a board with no walls the edge stands in their stead: the solver, like the game, never
// splits a ball along an axis that would put a half off the board.
TEST(LevelSolver, TheBoardsEdgeBlocksASplitAsTheGameDoes) {
    struct Expect {
        double lines;
        double winning;
        int maxStars;  // -1: no win
    };
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int moves;
        Expect expect;
        std::vector<Move> line;
    };
    const std::vector<Case> cases = {
        // With no cell to split to, a move cannot fit: that is known without a search.
        {"a ball in the corner cannot split at all",
         {"....", "....", "....", "o..*"},
         1,
         {0, 0, -1},
         {}},
        {"a ball in column 0 splits along it only",
         {"....", "*...", "o...", "...."},
         1,
         {2, 2, 1},
         {{{0, 1, 0}, Cell::up()}}},
        {"a ball in the last column splits along it only",
         {"....", "...o", "...*", "...."},
         1,
         {2, 2, 1},
         {{{3, 2, 0}, Cell::up()}}},
        {"a ball on the top row splits along it only",
         {"*o..", ".*..", "....", "...."},
         1,
         {2, 2, 1},
         {{{1, 3, 0}, Cell::left()}}},
        // The halves land in the corner and beside the wall.
        {"halves held by the edge leave no move: lost",
         {"....", "....", "....", ".o.#"},
         2,
         {2, 0, -1},
         {}},
        {"the same split spending the last move: won",
         {"....", "....", "....", ".o.#"},
         1,
         {2, 2, 0},
         {{{1, 0, 0}, Cell::left()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = LevelSolver::Solve(Level(c.rows, c.moves));
        EXPECT_TRUE(s.complete);
        EXPECT_EQ(s.lines, c.expect.lines);
        EXPECT_EQ(s.winningLines, c.expect.winning);
        EXPECT_EQ(s.winnable ? s.maxStars : -1, c.expect.maxStars);
        EXPECT_EQ(s.line, c.line);
    }
    // The editor's verdict asks which move counts win: the corner ball wins with none.
    const auto corner =
        LevelSolver::WinningCounts(Start(Level({"....", "....", "....", "o..."}, 1)), 3, false, {});
    EXPECT_EQ(corner.starsByCount, (std::vector<int>{-1, -1, -1}));
}

TEST(LevelSolver, TheStricterRuleNeedsTheCellsBesideTheBallFreeOfBalls) {
    // The selected ball at (3, 2) can split sideways only while (2, 2) holds no ball.
    const TileLevelData level = Level({"######", "#.oo.#", "######", "......"}, 1);
    EXPECT_TRUE(LevelSolver::Solve(level, false).line.empty());  // a half lands on a ball
    EXPECT_EQ(LevelSolver::Solve(Start(level), true, {}).verdict(), Verdict::unwinnable);
    EXPECT_EQ(LevelSolver::Solve(Start(level), true, {}).movesTried, 0);
    EXPECT_EQ(LevelSolver::Solve(Start(level), false, {}).movesTried, 4);
}

TEST(LevelSolver, GivesUpAtItsBoundWithAnUndecidedVerdict) {
    const TileLevelData level =
        Level({"#######", "#.....#", "#..*..#", "#.*o*.#", "#.....#", "#######"}, 3);
    const auto full = LevelSolver::Solve(level);
    ASSERT_EQ(full.verdict(), Verdict::winnable);
    ASSERT_GT(full.positions, 2);

    const auto enough = LevelSolver::Solve(Start(level), false, Positions(full.positions));
    EXPECT_EQ(enough.verdict(), Verdict::winnable);
    EXPECT_EQ(enough.positions, full.positions);
    EXPECT_EQ(enough.maxStars, full.maxStars);
    EXPECT_EQ(enough.coverableStars, full.coverableStars);
    EXPECT_EQ(enough.line, full.line);
    EXPECT_EQ(enough.lines, full.lines);
    EXPECT_EQ(enough.winningLines, full.winningLines);

    const auto cut = LevelSolver::Solve(Start(level), false, Positions(full.positions - 1));
    EXPECT_EQ(cut.verdict(), Verdict::undecided);
    EXPECT_FALSE(cut.winnable);
    EXPECT_TRUE(cut.line.empty());
    EXPECT_EQ(cut.lines, 0);

    std::stop_source stop;
    stop.request_stop();
    LevelSolver::Bound stopped;
    stopped.stop = stop.get_token();
    EXPECT_EQ(LevelSolver::Solve(Start(level), false, stopped).verdict(), Verdict::undecided);
}

TEST(LevelSolver, AnOpenBoardWithManyMovesStopsAtItsTimeBound) {
    // Balls spread over an open board and off it: far too many positions to visit.
    LevelSolver::Bound bound;
    bound.maxSeconds = 0.2;
    const auto started = std::chrono::steady_clock::now();
    const auto s = LevelSolver::Solve(
        Start(Level({"......", "......", "..o...", "......", "......", "......"}, 12)), false,
        bound);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(s.verdict(), Verdict::undecided);
    EXPECT_LT(seconds, 5.0);
}

TEST(LevelSolver, AMoveCountTheBoardCannotHoldIsAnsweredWithoutASearch) {
    // Every move adds a ball on a cell of its own: walled in a row of three, a ball has room
    // for two moves at most.
    struct Case {
        const char* what;
        TileLevelData level;
        bool tooMany;
    };
    const std::vector<Case> cases = {
        {"two moves on a row of three", Level({"#####", "#.o.#", "#####", "....."}, 2), false},
        {"three moves on a row of three", Level({"#####", "#.o.#", "#####", "....."}, 3), true},
        {"a million moves on a walled board",
         Level({"######", "#.o..#", "#....#", "######"}, 1'000'000), true},
        {"no ball", Level({"....", "....", "....", "...."}, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = LevelSolver::Solve(Start(c.level), false, {});
        EXPECT_EQ(s.tooManyMoves, c.tooMany);
        if (c.tooMany) {
            EXPECT_EQ(s.verdict(), Verdict::unwinnable);
            EXPECT_EQ(s.positions, 0);
        }
    }
}

TEST(LevelSolver, WinningCountsListWhichMoveCountsWinAndTheirStars) {
    // In a row of five the ball at the middle can split twice: left-right then outwards.
    const BoardPosition start = Start(Level({"#######", "#*.o.*#", "#######", "......."}, 1));
    const auto counts = LevelSolver::WinningCounts(start, 4, false, {});
    EXPECT_TRUE(counts.complete);
    ASSERT_EQ(counts.starsByCount.size(), 4u);
    EXPECT_EQ(counts.starsByCount[0], 0);   // one move: halves at (2,2) and (4,2)
    EXPECT_EQ(counts.starsByCount[1], 1);   // two: one of them splits outwards onto a star
    EXPECT_EQ(counts.starsByCount[2], -1);  // three: the row is full before the last lands
    EXPECT_EQ(counts.starsByCount[3], -1);
    for (int k = 1; k <= 4; ++k) {
        BoardPosition with = start;
        with.movesLeft = k;
        const auto s = LevelSolver::Solve(with, false, {});
        EXPECT_EQ(s.winnable, counts.starsByCount[static_cast<size_t>(k - 1)] >= 0) << k;
        if (s.winnable) {
            EXPECT_EQ(s.maxStars, counts.starsByCount[static_cast<size_t>(k - 1)]) << k;
        }
    }

    // The start and the two positions after one move: the bound stops the scan in the second.
    const auto cut = LevelSolver::WinningCounts(start, 4, false, Positions(3));
    EXPECT_FALSE(cut.complete);
    EXPECT_EQ(cut.starsByCount, (std::vector<int>{0}));
}

TEST(Move, PrintsAndParsesOneFormat) {
    const std::vector<Move> line = {{{3, 2, 0}, Cell::right()}, {{-1, 12, 0}, Cell::down()}};
    EXPECT_EQ(Move::Join(line), "3,2 right; -1,12 down");
    EXPECT_EQ(Move::ParseLine("3,2 right; -1,12 down"), line);
    for (const char* bad : {"3,2", "3 right", "x,2 up", "3,2 sideways", "3,2 up;"}) {
        EXPECT_FALSE(Move::ParseLine(bad)) << bad;
    }
}

}  // namespace
