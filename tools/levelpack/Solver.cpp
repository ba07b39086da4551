/*
 * Counts the lines of play of a level by depth-first search and finds a win that covers the most
 * stars. Search sorts the tiles into balls, stars and obstacles; Explore tries the moves of a
 * position, and Evaluate plays one and adds its outcome, calling Explore again while play
 * continues. Results are kept in memo_ under Key, so a position reached by several orders of moves
 * is searched once. Run reads the totals and follows the stored best moves to give the winning
 * line.
 */
#include "tools/levelpack/Solver.h"

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_set>

#include "board/BoardState.h"
#include "board/MoveRules.h"
#include "levels/TileIds.h"

namespace Vorn::Tools {

using Game::Twinslide::BoardState;
using Game::Twinslide::Move;
using Game::Twinslide::MoveRules;

namespace {

// The solver's compact board: the level's obstacles and a small sorted list of balls.
class SolverBoard final : public BoardState {
public:
    SolverBoard(const std::unordered_set<Cell, Platform::CellHash>& obstacles,
                const std::vector<Cell>& balls)
        : obstacles_(obstacles), balls_(balls) {}
    bool HasObstacle(Cell cell) const override { return obstacles_.count(cell) > 0; }
    bool HasBall(Cell cell) const override {
        return std::find(balls_.begin(), balls_.end(), cell) != balls_.end();
    }

private:
    // Both are held by reference: the board copies nothing and shows later changes to the
    // containers, so it must not outlive them.
    const std::unordered_set<Cell, Platform::CellHash>& obstacles_;
    const std::vector<Cell>& balls_;
};

// The selected ball is part of the state because it may move even from a cell that Tappable
// refuses.
struct Position {
    std::vector<Cell> balls;  // sorted
    Cell selected;
    int movesLeft = 0;
};

bool Less(Cell a, Cell b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// The balls must be sorted, or one position would get several keys. One ball at (2, 3), selected,
// with 4 moves left gives {4, 2, 3, 2, 3}.
std::vector<int32_t> Key(const Position& p) {
    std::vector<int32_t> key{p.movesLeft, p.selected.x, p.selected.y};
    for (Cell c : p.balls) {
        key.push_back(c.x);
        key.push_back(c.y);
    }
    return key;
}

// Totals over the lines of play from one position. The line counts are doubles because they can
// outgrow 64 bits; whole numbers stay exact up to 2^53.
struct Result {
    double lines = 0;
    double winning = 0;
    int bestStars = -1;      // -1: no win from here
    uint64_t coverable = 0;  // star cells (by index) some win from here covers
    Move bestMove;
    Position bestNext;
    bool bestEnds = false;  // the best move wins at once
};

class Search {
public:
    Search(const TileLevelData& level, bool checkOur, int64_t maxPositions)
        : size_(level.size), checkOur_(checkOur), maxPositions_(maxPositions) {
        // Stops at the shorter of the two lists. An id that is neither marker nor star makes its
        // cell an obstacle.
        for (size_t i = 0; i < level.positions.size() && i < level.tiles.size(); ++i) {
            const Cell cell = level.positions[i];
            const int32_t id = level.tiles[i];
            if (id == TileIds::marker) {
                markers_.push_back(cell);
            } else if (TileIds::IsStar(id)) {
                stars_.push_back(cell);
            } else {
                obstacles_.insert(cell);
            }
        }
    }

    Solver::Solution Run(int moves) {
        Solver::Solution solution;
        solution.starCells = static_cast<int>(stars_.size());
        // The start of play selects the last marker in board scan order.
        std::vector<Cell> scan = markers_;
        std::stable_sort(scan.begin(), scan.end(), Less);
        Position start;
        start.selected = scan.empty() ? Cell::zero() : scan.back();
        start.balls = scan;
        start.movesLeft = moves;
        if (moves <= 0)
            return solution;  // a level already spent is never won by moving

        const Result& r = Explore(start);
        solution.positions = static_cast<int64_t>(memo_.size());
        solution.movesTried = movesTried_;
        // Checked before `r` is read, since totals gathered once the search gave up are partial.
        if (gaveUp_) {
            solution.complete = false;
            return solution;
        }
        solution.lines = r.lines;
        solution.winningLines = r.winning;
        if (r.bestStars < 0)
            return solution;
        solution.winnable = true;
        solution.maxStars = r.bestStars;
        solution.coverableStars = std::popcount(r.coverable);
        // Each step looks up the position after the best move. Explore stored that position, so
        // at() finds it, and the walk ends at the move that wins at once.
        for (const Result* at = &r;;) {
            solution.line.push_back(at->bestMove);
            if (at->bestEnds)
                break;
            at = &memo_.at(Key(at->bestNext));
        }
        return solution;
    }

private:
    // The game's tap rule: column 0 and row 0 cannot be tapped.
    bool Tappable(Cell c) const { return c.x >= 1 && c.x < size_.x && c.y >= 1 && c.y < size_.y; }

    // Which star cells the balls cover, one bit per star cell (levels have far fewer than 64).
    uint64_t Covered(const std::vector<Cell>& balls) const {
        uint64_t mask = 0;
        for (size_t i = 0; i < stars_.size() && i < 64; ++i) {
            if (std::find(balls.begin(), balls.end(), stars_[i]) != balls.end())
                mask |= 1ull << i;
        }
        return mask;
    }

    const Result& Explore(const Position& p) {
        const auto key = Key(p);
        if (auto it = memo_.find(key); it != memo_.end())
            return it->second;
        // Only positions not yet in memo_ count: with a limit of 1000, the 1001st ends the search.
        // A limit of 0 or less means no limit.
        if (maxPositions_ > 0 && ++started_ > maxPositions_)
            gaveUp_ = true;
        if (gaveUp_)
            return abandoned_;

        Result r;
        std::vector<Cell> choices;
        // (0, 0, 0) is the "no selection" value: a ball there is never moved.
        if (p.selected != Cell::zero())
            choices.push_back(p.selected);
        for (Cell b : p.balls) {
            if (Tappable(b) && b != p.selected)
                choices.push_back(b);
        }
        const Cell directions[] = {Cell::left(), Cell::right(), Cell::up(), Cell::down()};
        const SolverBoard board(obstacles_, p.balls);
        bool anyMove = false;
        for (Cell from : choices) {
            for (Cell d : directions) {
                if (!MoveRules::Allows(board, from, d, checkOur_))
                    continue;
                anyMove = true;
                ++movesTried_;
                Evaluate(p, from, d, r);
            }
        }
        if (!anyMove)
            r.lines = 1;  // stuck: nothing the player can select can move
        return memo_.emplace(key, std::move(r)).first->second;
    }

    void Evaluate(const Position& p, Cell from, Cell d, Result& r) {
        Position next;
        next.balls = p.balls;
        // `from` must be in the list, and is: it comes from p.balls or is the selected ball, which
        // Run and Evaluate take from the balls themselves. It is removed first so that the halves
        // are tested on a board without it.
        next.balls.erase(std::find(next.balls.begin(), next.balls.end(), from));
        const MoveRules::Landing halves = MoveRules::Halves(from, d);
        bool halfFailed;
        {
            const SolverBoard after(obstacles_, next.balls);
            halfFailed = MoveRules::HalfFails(after, halves.first) ||
                         MoveRules::HalfFails(after, halves.second);
        }
        const Move move{from, d};
        if (halfFailed) {
            r.lines += 1;
            return;
        }
        next.balls.push_back(halves.first);
        next.balls.push_back(halves.second);
        std::sort(next.balls.begin(), next.balls.end(), Less);
        next.selected = halves.first;
        next.movesLeft = p.movesLeft - 1;

        const SolverBoard after(obstacles_, next.balls);
        const bool canMove = MoveRules::CheckCanAll(after, next.balls, checkOur_);
        // The rules here take the moves left before this move, not next.movesLeft.
        const bool failed = MoveRules::MoveFails(false, canMove, p.movesLeft);
        switch (MoveRules::Decide(failed, p.movesLeft)) {
            case MoveRules::Outcome::Lost:
                r.lines += 1;
                return;
            case MoveRules::Outcome::Won: {
                r.lines += 1;
                r.winning += 1;
                const uint64_t covered = Covered(next.balls);
                // Joined over all wins, so it can hold more stars than the best single win: one
                // win on star 0 and another on stars 1 and 2 give 3 coverable, but 2 at best.
                r.coverable |= covered;
                const int stars = std::popcount(covered);
                // Strictly greater, so the first of equal wins stays. As bestStars starts at -1, a
                // win without stars still counts.
                if (stars > r.bestStars) {
                    r.bestStars = stars;
                    r.bestMove = move;
                    r.bestEnds = true;
                }
                return;
            }
            case MoveRules::Outcome::Continue: {
                // `next` has one move less than `p`, so the recursion cannot come back to `p`.
                // Totals add up: a lost move, a winning move and a child with 4 lines, 2 of them
                // won, make 6 lines, 3 won.
                const Result& child = Explore(next);
                r.lines += child.lines;
                r.winning += child.winning;
                r.coverable |= child.coverable;
                if (child.bestStars > r.bestStars) {
                    r.bestStars = child.bestStars;
                    r.bestMove = move;
                    r.bestNext = next;
                    r.bestEnds = false;
                }
                return;
            }
        }
    }

    Size2 size_;
    bool checkOur_;
    int64_t maxPositions_;
    int64_t started_ = 0;  // positions whose exploration began, finished or not
    bool gaveUp_ = false;
    const Result abandoned_{};  // what every position reads as once the search gave up
    std::vector<Cell> markers_;
    std::vector<Cell> stars_;
    std::unordered_set<Cell, Platform::CellHash> obstacles_;
    // The keys leave out obstacles, stars and checkOur_, so the results hold for one level and one
    // rule setting; Solve builds a new Search for each call.
    std::map<std::vector<int32_t>, Result> memo_;
    int64_t movesTried_ = 0;
};

}  // namespace

Solver::Solution Solver::Solve(const TileLevelData& level, bool checkOur, int64_t maxPositions) {
    return Search(level, checkOur, maxPositions).Run(level.score);
}

}  // namespace Vorn::Tools
