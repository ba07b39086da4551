// The solver's bit board against a plain recursion over the same rules: on boards whose keys
// take one word (the selection kept as a cell or as a rank) or several, under both move
// rules, the search must count the same lines of play and wins, find the same best win and
// name the same line to it (the first in the player's order, so the selection must be right),
// and report the same effort: every distinct position, though it explores positions a
// selection cannot tell apart once, and every move tried there.
// And a board too large to count is not mistaken for one too small to hold the moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/BoardPosition.h"
#include "board/LevelSolver.h"
#include "board/Move.h"
#include "board/MoveRules.h"
#include "tests/board/BoardScene.h"

using namespace Vorn;
using Vorn::Game::Twinslide::BoardPosition;
using Vorn::Game::Twinslide::BoardState;
using Vorn::Game::Twinslide::LevelReading;
using Vorn::Game::Twinslide::LevelSolver;
using Vorn::Game::Twinslide::MoveRules;
using Vorn::Testing::Level;

namespace {

using Key = std::tuple<int, int, int>;
using Selection = std::optional<Cell>;

Key KeyOf(Cell c) {
    return {c.x, c.y, c.z};
}

// Plain sets of cells, as the rules' tests keep them, on a board whose edge is an obstacle.
class Cells final : public BoardState {
public:
    Cells(const BoardPosition& p, const std::vector<Cell>& balls) : size_(p.size) {
        for (Cell c : p.obstacles)
            obstacles_.insert(KeyOf(c));
        for (Cell c : balls)
            balls_.insert(KeyOf(c));
    }
    bool HasObstacle(Cell c) const override {
        return Game::Twinslide::OffBoard(c, size_) || obstacles_.count(KeyOf(c)) != 0;
    }
    bool HasBall(Cell c) const override { return balls_.count(KeyOf(c)) != 0; }

private:
    Size2 size_;
    std::set<Key> obstacles_;
    std::set<Key> balls_;
};

struct Tally {
    double lines = 0;
    double winning = 0;
    int best = -1;
};

struct Step {
    Cell from;
    Cell direction;
    bool failed;             // a half lands on a ball
    std::vector<Cell> next;  // the balls after it, when no half failed
    Cell selected;           // the first half
};

// The moves of a position in the player's order: the selected ball, then every ball a tap can
// select (any on the board) in board order; left, right, up, down.
std::vector<Step> Steps(const BoardPosition& p, const std::vector<Cell>& balls, Selection selected,
                        bool checkOur) {
    const auto ordered = [](Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::vector<Cell> movers;
    if (selected && std::find(balls.begin(), balls.end(), *selected) != balls.end())
        movers.push_back(*selected);
    std::vector<Cell> sorted = balls;
    std::sort(sorted.begin(), sorted.end(), ordered);
    for (Cell b : sorted) {
        if (b != selected && b.x >= 0 && b.x < p.size.x && b.y >= 0 && b.y < p.size.y)
            movers.push_back(b);
    }
    std::vector<Step> steps;
    const Cells board(p, balls);
    for (Cell from : movers) {
        for (Cell d : {Cell::left(), Cell::right(), Cell::up(), Cell::down()}) {
            if (!MoveRules::Allows(board, from, d, checkOur))
                continue;
            std::vector<Cell> rest = balls;
            rest.erase(std::find(rest.begin(), rest.end(), from));
            const MoveRules::Landing halves = MoveRules::Halves(from, d);
            const Cells without(p, rest);
            Step step{from, d, false, {}, halves.first};
            step.failed = MoveRules::HalfFails(without, halves.first) ||
                          MoveRules::HalfFails(without, halves.second);
            if (!step.failed) {
                step.next = rest;
                step.next.push_back(halves.first);
                step.next.push_back(halves.second);
            }
            steps.push_back(step);
        }
    }
    return steps;
}

int StarsOf(const BoardPosition& p, const std::vector<Cell>& balls) {
    int stars = 0;
    for (Cell b : balls)
        stars += std::count(p.stars.begin(), p.stars.end(), b) > 0 ? 1 : 0;
    return stars;
}

bool Stuck(const BoardPosition& p, const std::vector<Cell>& balls, bool checkOur) {
    return !MoveRules::CheckCanAll(Cells(p, balls), balls, checkOur);
}

// Every line of play, one by one: a move ends the level when a half lands on a ball, when it
// is the last, or when no ball can move after it.
Tally Play(const BoardPosition& p, const std::vector<Cell>& balls, Selection selected,
           int movesLeft, bool checkOur) {
    const std::vector<Step> steps = Steps(p, balls, selected, checkOur);
    Tally tally;
    for (const Step& step : steps) {
        if (step.failed) {
            tally.lines += 1;
        } else if (movesLeft == 1) {
            tally.lines += 1;
            tally.winning += 1;
            tally.best = std::max(tally.best, StarsOf(p, step.next));
        } else if (Stuck(p, step.next, checkOur)) {
            tally.lines += 1;
        } else {
            const Tally after = Play(p, step.next, step.selected, movesLeft - 1, checkOur);
            tally.lines += after.lines;
            tally.winning += after.winning;
            tally.best = std::max(tally.best, after.best);
        }
    }
    if (steps.empty())
        tally.lines = 1;
    return tally;
}

// From the start, the first move in the player's order that leads to a win of `best` stars.
std::vector<Game::Twinslide::Move> Line(const BoardPosition& p, int best, bool checkOur) {
    std::vector<Game::Twinslide::Move> line;
    std::vector<Cell> balls = p.balls;
    Selection selected = p.selected;
    for (int left = p.movesLeft; left > 0; --left) {
        for (const Step& step : Steps(p, balls, selected, checkOur)) {
            if (step.failed || (left > 1 && Stuck(p, step.next, checkOur)))
                continue;
            const int stars = left == 1
                                  ? StarsOf(p, step.next)
                                  : Play(p, step.next, step.selected, left - 1, checkOur).best;
            if (stars == best) {
                line.push_back({step.from, step.direction});
                balls = step.next;
                selected = step.selected;
                break;
            }
        }
    }
    return line;
}

// The search's effort, counted plainly: every distinct position (its balls and its selection)
// from which a move is made, and every move the rules allow there. A position is kept when it
// is reached by a move whose halves land, before the last move, and some ball can move on.
struct Effort {
    int64_t positions = 0;
    int64_t movesTried = 0;
};

Effort Explore(const BoardPosition& p, bool checkOur) {
    using Position = std::pair<std::vector<Key>, std::optional<Key>>;
    const auto selectionOf = [](const std::vector<Cell>& balls, Selection selected) {
        const bool listed =
            selected && std::find(balls.begin(), balls.end(), *selected) != balls.end();
        return listed ? selected : std::nullopt;
    };
    const auto positionOf = [](const std::vector<Cell>& balls, Selection selected) {
        std::vector<Key> keys;
        for (Cell b : balls)
            keys.push_back(KeyOf(b));
        std::sort(keys.begin(), keys.end());
        return Position{keys, selected ? std::optional<Key>(KeyOf(*selected)) : std::nullopt};
    };
    Effort effort;
    std::set<Position> seen;
    std::vector<std::pair<std::vector<Cell>, Selection>> depth = {
        {p.balls, selectionOf(p.balls, p.selected)}};
    for (int left = p.movesLeft; left > 0 && !depth.empty(); --left) {
        std::vector<std::pair<std::vector<Cell>, Selection>> next;
        for (const auto& [balls, selected] : depth) {
            if (!seen.insert(positionOf(balls, selected)).second)
                continue;
            ++effort.positions;
            for (const Step& step : Steps(p, balls, selected, checkOur)) {
                ++effort.movesTried;
                if (!step.failed && left > 1 && !Stuck(p, step.next, checkOur))
                    next.push_back({step.next, selectionOf(step.next, step.selected)});
            }
        }
        depth = std::move(next);
    }
    return effort;
}

TEST(LevelSolverBitBoard, CountsWhatAPlainRecursionOverTheRulesCounts) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int moves;
        // Balls off the board, as a position may be given them (no tap can select them and none
        // can split), the last selected.
        std::vector<Cell> offBoard = {};
    };
    // 31 balls off a 20 x 12 board, along its left and bottom edges.
    std::vector<Cell> edges;
    for (int y = 0; y < 11; ++y)
        edges.push_back({-1, y, 0});
    for (int x = 19; x >= 0; --x)
        edges.push_back({x, -1, 0});
    const std::vector<Case> cases = {
        {"a small room: one word, the selection as a cell",
         {"######", "#*..*#", "#.o..#", "#..o.#", "#*...#", "######"},
         4},
        {"a room of 60 cells: one word, the selection as a rank",
         {"########", "#*.....#", "#......#", "#......#", "#..o...#", "#......#", "#......#",
          "#...o..#", "#......#", "#.....*#", "#......#", "########"},
         3},
        {"a wide room, balls at either end: two words",
         {"##############", "#*..........*#", "#o...........#", "#............#", "#............#",
          "#...........o#", "#*..........*#", "##############"},
         3},
        {"an open board: its edge holds the balls in",
         {".....", ".*o..", "o....", "....*", "....."},
         3},
        {"a split onto the origin selects the ball there, which the corner holds",
         {".....", ".*...", ".....", "*..*.", ".o..."},
         3},
        {"34 balls, most untappable: more positions of the same balls than a class keeps apart",
         {"....................", "....................", "....................",
          "...............*....", "......o.............", "....................",
          "............o.......", "......*.............", ".........o..........",
          "....................", "....................", "...................."},
         3,
         edges},
    };
    for (const Case& c : cases) {
        BoardPosition start = BoardPosition::Start(Level(c.rows, c.moves), LevelReading::Shipped());
        start.balls.insert(start.balls.end(), c.offBoard.begin(), c.offBoard.end());
        if (!c.offBoard.empty())
            start.selected = c.offBoard.back();
        for (const bool checkOur : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (checkOur ? " (stricter rule)" : ""));
            const LevelSolver::Solution s = LevelSolver::Solve(start, checkOur, {});
            const Tally expect = Play(start, start.balls, start.selected, c.moves, checkOur);
            ASSERT_TRUE(s.complete);
            const Effort effort = Explore(start, checkOur);
            EXPECT_EQ(s.positions, effort.positions);
            EXPECT_EQ(s.movesTried, effort.movesTried);
            EXPECT_GT(expect.lines, 1);
            EXPECT_EQ(s.lines, expect.lines);
            EXPECT_EQ(s.winningLines, expect.winning);
            EXPECT_EQ(s.winnable, expect.best >= 0);
            EXPECT_EQ(s.winnable ? s.maxStars : -1, expect.best);
            if (s.winnable) {
                EXPECT_EQ(Game::Twinslide::Move::Join(s.line),
                          Game::Twinslide::Move::Join(Line(start, expect.best, checkOur)));
            }
        }
    }
}

TEST(LevelSolverBitBoard, ABoardTooLargeToCountIsUndecidedNotTooSmall) {
    // One ball on a board of 400 x 400 open cells with moves enough to reach more of them than
    // any search counts: nothing says the moves do not fit, so the verdict is undecided, not
    // "too many moves".
    BoardPosition start;
    start.size = {400, 400};
    start.balls = {{200, 200, 0}};
    start.selected = start.balls.front();
    start.movesLeft = 200;
    const LevelSolver::Solution s = LevelSolver::Solve(start, false, {});
    EXPECT_FALSE(s.tooManyMoves);
    EXPECT_EQ(s.verdict(), LevelSolver::Verdict::undecided);
    EXPECT_FALSE(LevelSolver::WinningCounts(start, 200, false, {}).complete);
}

}  // namespace
