#include "board/LevelSolver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "board/BoardState.h"
#include "board/MoveRules.h"

namespace Vorn::Game::Twinslide {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t noCell = 0xFFFFFFFFu;
constexpr Cell directions[4] = {Cell::left(), Cell::right(), Cell::up(), Cell::down()};
// Beyond these the search would not fit in any bound worth waiting for.
constexpr int64_t maxReachableCells = int64_t{1} << 16;
constexpr int64_t maxGridCells = int64_t{1} << 20;

// The cells the balls can ever stand on, and the box around them that the rules read.
//
// A split puts its halves on both cells beside the ball on one axis, and only when both are
// free of obstacles, so from a cell a ball's halves reach exactly those neighbour pairs. After
// k moves every ball is within k such steps of a start ball, on a cell of its own.
class Reach {
public:
    Reach(const BoardPosition& position, const std::vector<Cell>& balls, int depth) {
        for (Cell c : position.obstacles)
            obstacles_.insert(c);
        std::unordered_map<Cell, int, Platform::CellHash> distance;
        std::deque<Cell> queue;
        for (Cell b : balls) {
            if (distance.emplace(b, 0).second)
                queue.push_back(b);
        }
        while (!queue.empty()) {
            const Cell c = queue.front();
            queue.pop_front();
            const int d = distance[c];
            if (d >= depth)
                continue;
            for (int axis = 0; axis < 2; ++axis) {
                const Cell a = c + directions[axis * 2];
                const Cell b = c + directions[axis * 2 + 1];
                if (HasObstacle(a) || HasObstacle(b))
                    continue;
                for (Cell n : {a, b}) {
                    if (distance.emplace(n, d + 1).second) {
                        queue.push_back(n);
                        if (static_cast<int64_t>(distance.size()) > maxReachableCells) {
                            tooLarge_ = true;
                            return;
                        }
                    }
                }
            }
        }
        cells_.reserve(distance.size());
        for (const auto& [cell, d] : distance)
            cells_.push_back(cell);
    }

    bool HasObstacle(Cell c) const { return obstacles_.count(c) > 0; }
    bool tooLarge() const { return tooLarge_; }
    const std::vector<Cell>& cells() const { return cells_; }

private:
    std::unordered_set<Cell, Platform::CellHash> obstacles_;
    std::vector<Cell> cells_;
    bool tooLarge_ = false;
};

// A dense box over the reachable cells and one cell around them; a cell's index orders cells
// by row, then by x, as board scans do.
class Grid {
public:
    bool Build(const BoardPosition& position, const Reach& reach) {
        int minX = 0, minY = 0, maxX = -1, maxY = -1;
        bool first = true;
        for (Cell c : reach.cells()) {
            if (first || c.x < minX)
                minX = c.x;
            if (first || c.y < minY)
                minY = c.y;
            if (first || c.x > maxX)
                maxX = c.x;
            if (first || c.y > maxY)
                maxY = c.y;
            first = false;
        }
        origin_ = {minX - 1, minY - 1, 0};
        width_ = maxX - minX + 3;
        height_ = maxY - minY + 3;
        if (first) {
            width_ = height_ = 0;
            return true;
        }
        if (static_cast<int64_t>(width_) * height_ > maxGridCells)
            return false;
        const size_t area = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        obstacle_.assign(area, 0);
        tappable_.assign(area, 0);
        star_.assign(area, -1);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Cell c = CellAt(static_cast<uint32_t>(y * width_ + x));
                const size_t i = static_cast<size_t>(y * width_ + x);
                obstacle_[i] = reach.HasObstacle(c) ? 1 : 0;
                // The tap rule: column 0 and row 0 cannot be tapped.
                tappable_[i] =
                    c.x >= 1 && c.x < position.size.x && c.y >= 1 && c.y < position.size.y;
            }
        }
        for (size_t s = 0; s < position.stars.size(); ++s) {
            const Cell c = position.stars[s];
            if (Inside(c) && star_[Index(c)] < 0)
                star_[Index(c)] = static_cast<int32_t>(s);
        }
        return true;
    }

    bool Inside(Cell c) const {
        return c.z == 0 && c.x >= origin_.x && c.y >= origin_.y && c.x < origin_.x + width_ &&
               c.y < origin_.y + height_;
    }
    uint32_t Index(Cell c) const {
        return static_cast<uint32_t>((c.y - origin_.y) * width_ + (c.x - origin_.x));
    }
    Cell CellAt(uint32_t i) const {
        return {origin_.x + static_cast<int32_t>(i % static_cast<uint32_t>(width_)),
                origin_.y + static_cast<int32_t>(i / static_cast<uint32_t>(width_)), 0};
    }
    size_t area() const { return obstacle_.size(); }
    bool obstacle(uint32_t i) const { return obstacle_[i] != 0; }
    bool tappable(uint32_t i) const { return tappable_[i] != 0; }
    int32_t star(uint32_t i) const { return star_[i]; }

private:
    Cell origin_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> obstacle_;
    std::vector<uint8_t> tappable_;
    std::vector<int32_t> star_;
};

// The compact board the rules read during the search: the grid's obstacles and a ball mask.
class GridBoard final : public BoardState {
public:
    GridBoard(const Grid& grid, const Reach& reach, const std::vector<uint8_t>& balls)
        : grid_(grid), reach_(reach), balls_(balls) {}
    bool HasObstacle(Cell c) const override {
        return grid_.Inside(c) ? grid_.obstacle(grid_.Index(c)) : reach_.HasObstacle(c);
    }
    bool HasBall(Cell c) const override { return grid_.Inside(c) && balls_[grid_.Index(c)] != 0; }

private:
    const Grid& grid_;
    const Reach& reach_;
    const std::vector<uint8_t>& balls_;
};

// The positions of one depth: each a key of the selection's cell index (noCell: none) and the
// sorted cell indices of the balls, all of one length, deduplicated through an open table.
class Layer {
public:
    explicit Layer(int ballCount) : stride_(static_cast<size_t>(ballCount) + 1) {
        table_.assign(64, -1);
    }

    size_t stride() const { return stride_; }
    size_t size() const { return keys_.size() / stride_; }
    const uint32_t* Key(size_t node) const { return keys_.data() + node * stride_; }

    // The node of `key`, added when new (`fresh`).
    int32_t Insert(const uint32_t* key, bool& fresh) {
        if ((size() + 1) * 2 > table_.size())
            Grow();
        const size_t mask = table_.size() - 1;
        for (size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
            const int32_t node = table_[slot];
            if (node < 0) {
                fresh = true;
                const auto added = static_cast<int32_t>(size());
                keys_.insert(keys_.end(), key, key + stride_);
                table_[slot] = added;
                return added;
            }
            if (std::equal(key, key + stride_, Key(static_cast<size_t>(node)))) {
                fresh = false;
                return node;
            }
        }
    }

private:
    uint64_t Hash(const uint32_t* key) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (size_t i = 0; i < stride_; ++i) {
            h ^= key[i];
            h *= 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return h;
    }
    void Grow() {
        std::vector<int32_t> grown(table_.size() * 2, -1);
        const size_t mask = grown.size() - 1;
        for (size_t node = 0; node < size(); ++node) {
            size_t slot = Hash(Key(node)) & mask;
            while (grown[slot] >= 0)
                slot = (slot + 1) & mask;
            grown[slot] = static_cast<int32_t>(node);
        }
        table_ = std::move(grown);
    }

    size_t stride_;
    std::vector<uint32_t> keys_;
    std::vector<int32_t> table_;
};

// One move packed as the cell index of the ball and the direction's place in `directions`.
uint32_t PackMove(uint32_t from, int direction) {
    return from * 4 + static_cast<uint32_t>(direction);
}

// The moves of positions on the rules: expands one position at a time and keeps the count of
// positions and the bound.
class Explorer {
public:
    enum class Step { halfFailed, stuck, goesOn };

    Explorer(const Grid& grid, const Reach& reach, bool checkOur, const LevelSolver::Bound& bound)
        : grid_(grid),
          checkOur_(checkOur),
          bound_(bound),
          started_(Clock::now()),
          balls_(grid.area(), 0),
          board_(grid, reach, balls_) {
        if (checkOur_)
            return;
        // Without the stricter rule a move reads no balls, so what each cell allows is asked of
        // the rules once, on the empty board, and the search reads it from there.
        moves_.assign(grid.area(), 0);
        for (uint32_t i = 0; i < grid.area(); ++i) {
            const Cell cell = grid.CellAt(i);
            for (int d = 0; d < 4; ++d) {
                if (MoveRules::Allows(board_, cell, directions[d], false))
                    moves_[i] |= static_cast<uint8_t>(1u << d);
            }
            if (MoveRules::CheckCanAll(board_, {cell}, false))
                moves_[i] |= canSplit;
        }
    }

    // Counts a position about to be kept; false once the bound is reached.
    bool Keep() {
        ++positions_;
        if (bound_.maxPositions > 0 && positions_ > bound_.maxPositions)
            gaveUp_ = true;
        return !gaveUp_;
    }
    bool Expired() {
        if (gaveUp_)
            return true;
        if (bound_.stop.stop_requested())
            gaveUp_ = true;
        else if (bound_.maxSeconds > 0 && (++sinceClock_ & 63) == 0 &&
                 std::chrono::duration<double>(Clock::now() - started_).count() > bound_.maxSeconds)
            gaveUp_ = true;
        return gaveUp_;
    }
    bool gaveUp() const { return gaveUp_; }
    int64_t positions() const { return positions_; }
    int64_t movesTried() const { return movesTried_; }

    // Visits every allowed move of the position in the player's order: the selected ball
    // first, then every other ball a tap can select in board order; left, right, up, down.
    // visit(move, step, child) sees a half landing on a ball, a move after which no ball can
    // move (only asked with `askStuck`), or the position it leads to. False when no move of
    // the position is allowed.
    template <class Visit>
    bool Expand(const uint32_t* key, size_t ballCount, bool askStuck, Visit&& visit) {
        const uint32_t selected = key[0];
        const uint32_t* balls = key + 1;
        for (size_t i = 0; i < ballCount; ++i)
            balls_[balls[i]] = 1;
        child_.resize(ballCount + 2);
        // Some ball can move on exactly when one of them can; without the stricter rule that
        // is a count kept per move instead of a scan of every ball.
        int splittable = 0;
        if (!checkOur_) {
            for (size_t i = 0; i < ballCount; ++i)
                splittable += CanSplit(balls[i]) ? 1 : 0;
        }
        bool anyMove = false;
        const auto tryBall = [&](uint32_t from) {
            const Cell cell = grid_.CellAt(from);
            for (int d = 0; d < 4; ++d) {
                if (checkOur_ ? !MoveRules::Allows(board_, cell, directions[d], true)
                              : (moves_[from] & (1u << d)) == 0)
                    continue;
                anyMove = true;
                ++movesTried_;
                const uint32_t move = PackMove(from, d);
                const MoveRules::Landing halves = MoveRules::Halves(cell, directions[d]);
                balls_[from] = 0;
                if (MoveRules::HalfFails(board_, halves.first) ||
                    MoveRules::HalfFails(board_, halves.second)) {
                    balls_[from] = 1;
                    visit(move, Step::halfFailed, nullptr);
                    continue;
                }
                const uint32_t first = grid_.Index(halves.first);
                const uint32_t second = grid_.Index(halves.second);
                MakeChild(balls, ballCount, from, first, second);
                // (0, 0, 0) is the "no selection" value: a ball there is never moved.
                child_[0] = halves.first == Cell::zero() ? noCell : first;
                bool stuck = false;
                if (askStuck && checkOur_) {
                    balls_[first] = balls_[second] = 1;
                    stuck = !MoveRules::CheckCanAll(board_, ChildCells(ballCount + 1), true);
                    balls_[first] = balls_[second] = 0;
                } else if (askStuck) {
                    stuck = splittable - CanSplit(from) + CanSplit(first) + CanSplit(second) == 0;
                }
                balls_[from] = 1;
                visit(move, stuck ? Step::stuck : Step::goesOn, child_.data());
            }
        };
        if (selected != noCell)
            tryBall(selected);
        for (size_t i = 0; i < ballCount; ++i) {
            if (balls[i] != selected && grid_.tappable(balls[i]))
                tryBall(balls[i]);
        }
        for (size_t i = 0; i < ballCount; ++i)
            balls_[balls[i]] = 0;
        return anyMove;
    }

    // Star cells (by index) covered by the balls of a key.
    int CountStars(const uint32_t* key, size_t ballCount) const {
        int stars = 0;
        for (size_t i = 0; i < ballCount; ++i)
            stars += grid_.star(key[1 + i]) >= 0 ? 1 : 0;
        return stars;
    }
    void MarkStars(const uint32_t* key, size_t ballCount, uint64_t* words) const {
        for (size_t i = 0; i < ballCount; ++i) {
            const int32_t s = grid_.star(key[1 + i]);
            if (s >= 0)
                words[s / 64] |= uint64_t{1} << (s % 64);
        }
    }

    Move MoveOf(uint32_t packed) const {
        return {grid_.CellAt(packed / 4), directions[packed % 4]};
    }

private:
    static constexpr uint8_t canSplit = 1u << 4;

    int CanSplit(uint32_t cell) const { return (moves_[cell] & canSplit) != 0 ? 1 : 0; }

    void MakeChild(const uint32_t* balls, size_t ballCount, uint32_t from, uint32_t a, uint32_t b) {
        if (b < a)
            std::swap(a, b);
        uint32_t* out = child_.data() + 1;
        size_t n = 0;
        bool placedA = false;
        bool placedB = false;
        for (size_t i = 0; i < ballCount; ++i) {
            const uint32_t c = balls[i];
            if (c == from)
                continue;
            if (!placedA && a < c) {
                out[n++] = a;
                placedA = true;
            }
            if (!placedB && b < c) {
                out[n++] = b;
                placedB = true;
            }
            out[n++] = c;
        }
        if (!placedA)
            out[n++] = a;
        if (!placedB)
            out[n++] = b;
    }
    const std::vector<Cell>& ChildCells(size_t ballCount) {
        cells_.clear();
        for (size_t i = 0; i < ballCount; ++i)
            cells_.push_back(grid_.CellAt(child_[1 + i]));
        return cells_;
    }

    const Grid& grid_;
    bool checkOur_;
    const LevelSolver::Bound& bound_;
    Clock::time_point started_;
    std::vector<uint8_t> balls_;
    GridBoard board_;
    // Without the stricter rule: bit d, the move in directions[d] is allowed; canSplit, some
    // move is.
    std::vector<uint8_t> moves_;
    std::vector<uint32_t> child_;
    std::vector<Cell> cells_;
    int64_t positions_ = 0;
    int64_t movesTried_ = 0;
    uint32_t sinceClock_ = 0;
    bool gaveUp_ = false;
};

// The start of a search: the distinct balls in board order, or nothing to search.
struct Prepared {
    std::vector<Cell> balls;
    Reach reach;
    Cell selected;
    Grid grid;
    bool fits = false;

    Prepared(const BoardPosition& position, int depth)
        : balls(Distinct(position.balls)),
          reach(position, balls, depth),
          selected(position.selected) {
        fits = !reach.tooLarge() && grid.Build(position, reach);
    }

    std::vector<uint32_t> StartKey() const {
        std::vector<uint32_t> key{noCell};
        for (Cell b : balls)
            key.push_back(grid.Index(b));
        std::sort(key.begin() + 1, key.end());
        for (Cell b : balls) {
            // Only a listed ball can be the selection the player moves.
            if (b == selected && b != Cell::zero())
                key[0] = grid.Index(b);
        }
        return key;
    }

    // Every move adds one ball on a cell of its own.
    bool Holds(int moves) const {
        return static_cast<int64_t>(balls.size()) + moves <=
               static_cast<int64_t>(reach.cells().size());
    }

private:
    static std::vector<Cell> Distinct(std::vector<Cell> balls) {
        std::sort(balls.begin(), balls.end(), [](Cell a, Cell b) {
            return a.z != b.z ? a.z < b.z : (a.y != b.y ? a.y < b.y : a.x < b.x);
        });
        balls.erase(std::unique(balls.begin(), balls.end()), balls.end());
        // Balls stand on the board (z = 0); anything else never moves and is never met.
        std::erase_if(balls, [](Cell c) { return c.z != 0; });
        return balls;
    }
};

// What a position leads to, for the level's own move count.
struct NodeResult {
    double lines = 0;
    double winning = 0;
    int bestStars = -1;  // -1: no win from here
    uint32_t bestMove = 0;
    int32_t bestChild = -1;  // -1: the best move wins at once
};

}  // namespace

LevelSolver::Solution LevelSolver::Solve(const TileLevelData& level, bool checkOur,
                                         int64_t maxPositions) {
    Bound bound;
    bound.maxPositions = maxPositions;
    return Solve(BoardPosition::Start(level, LevelReading::Shipped()), checkOur, bound);
}

LevelSolver::Solution LevelSolver::Solve(const BoardPosition& position, bool checkOur,
                                         const Bound& bound) {
    Solution solution;
    solution.starCells = static_cast<int>(position.stars.size());
    const int moves = position.movesLeft;
    if (moves <= 0)
        return solution;  // a level already spent is never won by moving
    Prepared prepared(position, moves);
    if (!prepared.Holds(moves)) {
        solution.tooManyMoves = true;
        return solution;
    }
    if (!prepared.fits) {
        solution.complete = false;
        return solution;
    }

    const size_t words = std::max<size_t>(1, (position.stars.size() + 63) / 64);
    const size_t startBalls = prepared.balls.size();
    Explorer explorer(prepared.grid, prepared.reach, checkOur, bound);

    // Layers 0 .. moves - 1 hold the positions from which a move is still to be made; a move
    // into depth `moves` ends the level and is scored where it is made.
    std::vector<Layer> layers;
    std::vector<std::vector<NodeResult>> results;
    std::vector<std::vector<uint64_t>> covers;
    std::vector<std::vector<uint32_t>> edgeBegin;
    std::vector<std::vector<std::pair<int32_t, uint32_t>>> edges;  // child, move
    layers.emplace_back(static_cast<int>(startBalls));
    bool fresh = false;
    const std::vector<uint32_t> startKey = prepared.StartKey();
    layers[0].Insert(startKey.data(), fresh);
    explorer.Keep();

    std::vector<uint64_t> mask(words);
    for (int depth = 0; depth < moves && !explorer.gaveUp(); ++depth) {
        const size_t d = static_cast<size_t>(depth);
        const bool lastMove = depth + 1 == moves;
        if (!lastMove)
            layers.emplace_back(static_cast<int>(startBalls + d + 1));
        Layer& here = layers[d];
        results.emplace_back(here.size());
        covers.emplace_back(here.size() * words, 0);
        edgeBegin.emplace_back();
        edges.emplace_back();
        edgeBegin[d].reserve(here.size() + 1);
        for (size_t node = 0; node < here.size(); ++node) {
            edgeBegin[d].push_back(static_cast<uint32_t>(edges[d].size()));
            if (explorer.Expired())
                break;
            NodeResult& r = results[d][node];
            uint64_t* cover = covers[d].data() + node * words;
            const size_t ballCount = startBalls + d;
            const auto visit = [&](uint32_t move, Explorer::Step step, const uint32_t* child) {
                if (explorer.gaveUp())
                    return;
                if (step == Explorer::Step::halfFailed || step == Explorer::Step::stuck) {
                    r.lines += 1;
                    return;
                }
                if (lastMove) {
                    r.lines += 1;
                    r.winning += 1;
                    std::fill(mask.begin(), mask.end(), 0);
                    explorer.MarkStars(child, ballCount + 1, mask.data());
                    for (size_t w = 0; w < words; ++w)
                        cover[w] |= mask[w];
                    const int stars = explorer.CountStars(child, ballCount + 1);
                    if (stars > r.bestStars) {
                        r.bestStars = stars;
                        r.bestMove = move;
                        r.bestChild = -1;
                    }
                    return;
                }
                bool added = false;
                const int32_t at = layers[d + 1].Insert(child, added);
                if (added && !explorer.Keep())
                    return;
                edges[d].emplace_back(at, move);
            };
            if (!explorer.Expand(here.Key(node), ballCount, !lastMove, visit))
                r.lines = 1;  // stuck: nothing the player can select can move
        }
        edgeBegin[d].push_back(static_cast<uint32_t>(edges[d].size()));
    }
    solution.positions = explorer.positions();
    solution.movesTried = explorer.movesTried();
    if (explorer.gaveUp()) {
        solution.complete = false;
        return solution;
    }

    // From the deepest layer back to the start: each position sums what its moves lead to and
    // keeps the first of its best moves.
    for (size_t d = results.size(); d-- > 0;) {
        if (d + 1 >= results.size())
            continue;  // the last layer was scored as it was expanded
        for (size_t node = 0; node < results[d].size(); ++node) {
            NodeResult& r = results[d][node];
            uint64_t* cover = covers[d].data() + node * words;
            for (uint32_t e = edgeBegin[d][node]; e < edgeBegin[d][node + 1]; ++e) {
                const auto [child, move] = edges[d][e];
                const NodeResult& c = results[d + 1][static_cast<size_t>(child)];
                r.lines += c.lines;
                r.winning += c.winning;
                const uint64_t* childCover =
                    covers[d + 1].data() + static_cast<size_t>(child) * words;
                for (size_t w = 0; w < words; ++w)
                    cover[w] |= childCover[w];
                if (c.bestStars > r.bestStars) {
                    r.bestStars = c.bestStars;
                    r.bestMove = move;
                    r.bestChild = child;
                }
            }
        }
    }

    const NodeResult& start = results[0][0];
    solution.lines = start.lines;
    solution.winningLines = start.winning;
    if (start.bestStars < 0)
        return solution;
    solution.winnable = true;
    solution.maxStars = start.bestStars;
    for (size_t w = 0; w < words; ++w)
        solution.coverableStars += std::popcount(covers[0][w]);
    for (size_t d = 0, node = 0;; ++d) {
        const NodeResult& r = results[d][node];
        solution.line.push_back(explorer.MoveOf(r.bestMove));
        if (r.bestChild < 0)
            break;
        node = static_cast<size_t>(r.bestChild);
    }
    return solution;
}

LevelSolver::Counts LevelSolver::WinningCounts(const BoardPosition& position, int maxMoves,
                                               bool checkOur, const Bound& bound) {
    Counts counts;
    if (maxMoves <= 0)
        return counts;
    Prepared prepared(position, maxMoves);
    if (!prepared.fits) {
        counts.complete = false;
        return counts;
    }
    counts.starsByCount.assign(static_cast<size_t>(maxMoves), -1);
    Explorer explorer(prepared.grid, prepared.reach, checkOur, bound);
    const size_t startBalls = prepared.balls.size();
    Layer here(static_cast<int>(startBalls));
    bool fresh = false;
    const std::vector<uint32_t> startKey = prepared.StartKey();
    here.Insert(startKey.data(), fresh);
    explorer.Keep();

    int decided = 0;  // counts 1..decided are known
    for (int depth = 0; depth < maxMoves && here.size() > 0; ++depth) {
        const size_t ballCount = startBalls + static_cast<size_t>(depth);
        const bool goesOn = depth + 1 < maxMoves;
        Layer next(static_cast<int>(ballCount + 1));
        int& best = counts.starsByCount[static_cast<size_t>(depth)];
        for (size_t node = 0; node < here.size() && !explorer.Expired(); ++node) {
            explorer.Expand(here.Key(node), ballCount, goesOn,
                            [&](uint32_t, Explorer::Step step, const uint32_t* child) {
                                if (step == Explorer::Step::halfFailed)
                                    return;
                                // A win with exactly depth + 1 moves, whether or not a ball
                                // could move on.
                                best = std::max(best, explorer.CountStars(child, ballCount + 1));
                                if (step == Explorer::Step::goesOn && goesOn) {
                                    bool added = false;
                                    next.Insert(child, added);
                                    if (added)
                                        explorer.Keep();
                                }
                            });
        }
        if (explorer.gaveUp())
            break;
        decided = depth + 1;
        here = std::move(next);
    }
    counts.positions = explorer.positions();
    if (explorer.gaveUp()) {
        counts.complete = false;
        counts.starsByCount.resize(static_cast<size_t>(decided));
    }
    return counts;
}

}  // namespace Vorn::Game::Twinslide
