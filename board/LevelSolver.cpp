#include "board/LevelSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <chrono>
#include <optional>
#include <type_traits>

#include "board/BitGrid.h"
#include "board/PositionTable.h"

namespace Vorn::Game::Twinslide {

namespace {

using Clock = std::chrono::steady_clock;

// The count of positions and moves tried, and the bound.
class Budget {
public:
    explicit Budget(const LevelSolver::Bound& bound) : bound_(bound), started_(Clock::now()) {}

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
    void Tried(uint32_t moves) { movesTried_ += moves; }

    bool gaveUp() const { return gaveUp_; }
    int64_t positions() const { return positions_; }
    int64_t movesTried() const { return movesTried_; }

private:
    const LevelSolver::Bound& bound_;
    Clock::time_point started_;
    int64_t positions_ = 0;
    int64_t movesTried_ = 0;
    uint32_t sinceClock_ = 0;
    bool gaveUp_ = false;
};

// The start of a search: the distinct balls in board order and the grid they can reach.
struct Prepared {
    std::vector<Cell> balls;
    BitGrid grid;
    std::optional<Cell> selected;

    Prepared(const BoardPosition& position, int depth)
        : balls(Distinct(position.balls)),
          grid(position, balls, depth),
          selected(position.selected) {}

    // Every move adds one ball on a cell of its own.
    bool Holds(int moves) const {
        return static_cast<int64_t>(balls.size()) + moves <= static_cast<int64_t>(grid.reachable());
    }
    // The most balls a kept position of a search of `moves` has; never more than the cells.
    size_t MaxBalls(int moves) const {
        return std::min(balls.size() + static_cast<size_t>(moves) - 1, grid.area());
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

// The selection's field: the selected ball's cell index when the key has room for it beside
// the cells, or else its rank among the balls (fewer bits, a count of bits to find); either
// way all ones is no selection.
struct Selection {
    bool byCell = false;
    uint32_t bits = 1;
    size_t words = 1;  // of the key, rounded up to the widths the search is built for
    size_t maxBalls = 0;

    Selection(const BitGrid& grid, size_t most) : maxBalls(most) {
        const auto width = [](size_t values) {
            return static_cast<uint32_t>(std::bit_width(std::max<size_t>(values, 1)));
        };
        const auto keyWords = [&](uint32_t field) {
            return std::bit_ceil((grid.area() + field + 63) / 64);
        };
        bits = width(maxBalls);
        words = keyWords(bits);
        byCell = keyWords(width(grid.area())) == words;
        if (byCell)
            bits = width(grid.area());
    }
};

// Calls f with the key width as a constant: std::integral_constant<size_t, K>.
template <class F>
auto WithWords(size_t words, F&& f) {
    switch (words) {
        case 1:
            return f(std::integral_constant<size_t, 1>{});
        case 2:
            return f(std::integral_constant<size_t, 2>{});
        case 4:
            return f(std::integral_constant<size_t, 4>{});
        case 8:
            return f(std::integral_constant<size_t, 8>{});
        default:
            assert(words == 16);
            return f(std::integral_constant<size_t, 16>{});
    }
}

// What the moves of a position of the last move lead to: every move is tried, every one whose
// halves land wins.
struct LeafResult {
    uint32_t allowed = 0;
    uint32_t failed = 0;
    int32_t best = -1;  // the most stars a win earns; -1: no win

    double lines() const { return allowed > 0 ? allowed : 1; }  // stuck: one line
    double winning() const { return allowed - failed; }

    // Kept in a word beside the position: the counts are at most four per ball, and a grid
    // has far fewer than 2^21 cells.
    uint64_t Pack() const {
        return uint64_t{allowed} | uint64_t{failed} << 21 | static_cast<uint64_t>(best + 1) << 42;
    }
    static LeafResult Unpack(uint64_t word) {
        constexpr uint64_t field = (uint64_t{1} << 21) - 1;
        return {static_cast<uint32_t>(word & field), static_cast<uint32_t>((word >> 21) & field),
                static_cast<int32_t>(word >> 42) - 1};
    }
};

// A move of a position that lands both halves, with the class of its position (Search) and
// its hash for the table it goes to.
template <size_t K>
struct Child {
    std::array<uint64_t, K> key;
    uint64_t hash;
    uint32_t move;
    uint32_t variant;  // which position of the class the move leads to: its bit in Variants
    bool stuck;        // no ball can move after it (only asked when wanted)
};

// The positions of a class a search has reached, a bit each (Search::Child::variant).
using Variants = uint32_t;
constexpr uint32_t maxVariants = 32;

// The landing moves of a position, in the player's order, in a buffer sized once for the most
// moves a position can have, so that no move costs an allocation.
template <size_t K>
struct Children {
    std::vector<Child<K>> at;
    size_t size = 0;
    uint32_t failed = 0;  // moves with a half on a ball
    uint32_t stuck = 0;
    bool anyMove = false;

    explicit Children(size_t maxBalls) : at(4 * maxBalls + 4) {}
    auto begin() { return at.begin(); }
    auto end() { return at.begin() + static_cast<std::ptrdiff_t>(size); }
    // Moves that end the level before its last move: a half on a ball, or no ball can move.
    double ended() const { return static_cast<double>(failed) + stuck; }

    // Asks the memory for every child's probe in `table` before any is made.
    template <class Table>
    void Aim(const Table& table) {
        for (Child<K>& c : *this) {
            c.hash = table.Hash(c.key);
            table.Prefetch(c.hash);
        }
    }
};

// Works through the positions of `table` in slot order, each with the moves gathered (and
// their probes in `target` asked of the memory) one position ahead of its turn, so that the
// probes of a position wait on memory while the one before it is worked on. With `count` the
// moves count as tried. work(slot, children) returns false to stop; so does `expired`.
template <class S, class Table, class Target, class Expired, class Work>
void AheadOf(const S& search, const Table& table, bool askStuck, bool count, const Target& target,
             Children<S::words>& now, Children<S::words>& ahead, Expired&& expired, Work&& work) {
    const auto nextUsed = [&](size_t from) {
        while (from < table.capacity() && !table.Used(from))
            ++from;
        return from;
    };
    const auto take = [&](size_t slot, Children<S::words>& into) {
        search.Gather(table[slot].key, askStuck,
                      count ? static_cast<uint32_t>(BitGrid::Count(table[slot].value)) : 0, into);
        into.Aim(target);
    };
    size_t slot = nextUsed(0);
    if (slot == table.capacity() || expired())
        return;
    take(slot, now);
    while (slot < table.capacity()) {
        const size_t next = nextUsed(slot + 1);
        const bool more = next < table.capacity() && !expired();
        if (more)
            take(next, ahead);
        if (!work(slot, now) || !more)
            return;
        std::swap(now, ahead);
        slot = next;
    }
}

// The moves of positions on the rules, over keys of K words: a bit per grid cell for the
// balls, and in the top bits of the last word the Selection.
//
// The move loop is written once for each of its two uses, Gather and Score; its helpers are
// always inlined into them, so that each question to the rules folds to a bit test.
template <size_t K>
class Search {
public:
    using Key = std::array<uint64_t, K>;
    static constexpr size_t words = K;

    // With `checkOur` the game's stricter move rule.
    Search(const Prepared& prepared, const Selection& selection, bool checkOur, Budget& budget)
        : grid_(prepared.grid),
          checkOur_(checkOur),
          budget_(budget),
          byCell_(selection.byCell),
          selectionShift_(64 - selection.bits),
          none_((uint64_t{1} << selection.bits) - 1),
          merged_(selection.maxBalls < maxVariants) {
        std::copy(grid_.tappable().begin(), grid_.tappable().end(), tappable_.begin());
        std::copy(grid_.stars().begin(), grid_.stars().end(), stars_.begin());
        std::copy(grid_.canSplit().begin(), grid_.canSplit().end(), canSplit_.begin());
        const auto width = static_cast<uint32_t>(grid_.width());
        axes_ = {AxisOf(1, 3u), AxisOf(width, 12u)};
        for (size_t d = 0; d < 4; ++d) {
            const Cell step = BitGrid::directions[d];
            offsets_[d] = static_cast<uint32_t>(step.x) + static_cast<uint32_t>(step.y) * width;
        }
        for (Cell b : prepared.balls)
            Set(start_, grid_.Index(grid_.ToLocal(b)));
        uint32_t selected = noIndex;
        for (Cell b : prepared.balls) {
            // Only a listed ball can be the selection the player moves.
            if (b == prepared.selected)
                selected = grid_.Index(grid_.ToLocal(b));
        }
        const Key balls = start_;
        start_ = WithSelection(balls, selected);
        startClass_ = ClassOf(balls, selected, startVariant_);
    }

    // The start position, and its class with the start's bit among the class's positions.
    const Key& start() const { return start_; }
    const Key& startClass() const { return startClass_; }
    uint32_t startVariant() const { return startVariant_; }

    // The moves of `node` that land, each with the class of its position, in the player's
    // order: the selected ball first, then every other ball a tap can select in board order;
    // left, right, up, down. With `askStuck` also whether no ball can move after it. The moves
    // count as tried `copies` times: once for each position of the class `node` stands for.
    [[gnu::noinline]] void Gather(const Key& node, bool askStuck, uint32_t copies,
                                  Children<K>& children) const {
        const Moves m = MovesOf(node);
        children.size = 0;
        children.failed = 0;
        children.stuck = 0;
        uint32_t allowed = 0;
        const auto ball = [&](uint32_t from) __attribute__((always_inline)) {
            for (uint32_t a = 0; a < 2; ++a) {
                if (!Holds(m.splitting[a], from))
                    continue;
                allowed += 2;
                if (Holds(m.failing[a], from)) {
                    children.failed += 2;
                    continue;
                }
                Key without = m.balls;
                without[Word(from)] &= ~Bit(from);
                for (uint32_t d = 2 * a; d < 2 * a + 2; ++d) {
                    Child<K>& c = children.at[children.size++];
                    c.key = ChildOf(without, from + offsets_[d], from - offsets_[d], c.variant);
                    c.move = from * 4 + d;
                    c.stuck = askStuck && !CanMove(BallsOf(c.key));
                    children.stuck += c.stuck ? 1 : 0;
                }
            }
        };
        if (m.selected != noIndex)
            ball(m.selected);
        for (size_t w = 0; w < K; ++w) {
            for (uint64_t bits = m.movable[w]; bits != 0; bits &= bits - 1) {
                const auto at = static_cast<uint32_t>(w * 64 + std::countr_zero(bits));
                if (at != m.selected)
                    ball(at);
            }
        }
        children.anyMove = allowed > 0;
        budget_.Tried(allowed * copies);
    }

    // The position a gathered move leads to (its class stands for several).
    Key PositionOf(const Child<K>& c) const {
        if (c.variant == 0)
            return c.key;
        const uint32_t from = c.move / 4;
        const uint32_t first = from + offsets_[c.move % 4];
        return WithSelection(BallsOf(c.key), first);
    }

    // What the moves of a position of the last move lead to; with `covered`, the star cells
    // their wins cover are added to it.
    //
    // Asked of every ball at once, an axis at a time: a ball splits along an axis the rules
    // allow for its cell (on the stricter rule also when the cells beside it hold no ball), both
    // ways, and a half fails exactly when a ball stands beside the one that splits. The halves
    // of a ball of such a position land in the box on its row or column, so a shift of the
    // whole board by one cell (one row) brings each ball's neighbours onto it.
    [[gnu::noinline]] LeafResult Score(const Key& node, Key* covered) const {
        const Moves m = MovesOf(node);
        uint32_t allowed = 0;
        uint32_t failed = 0;
        int gain = noGain;  // the most stars a landing move adds
        Key landing{};      // balls with a move that lands
        Key landed{};       // cells their halves land on
        for (size_t a = 0; a < 2; ++a) {
            const Axis& axis = axes_[a];
            const Key lands = AndNot(m.splitting[a], m.failing[a]);
            allowed += 2 * Count(m.splitting[a]);
            failed += 2 * Count(m.failing[a]);
            gain = std::max(gain, Any(And(lands, axis.gainsTwo))    ? 2
                                  : Any(And(lands, axis.gainsOne))  ? 1
                                  : Any(And(lands, axis.gainsNone)) ? 0
                                  : Any(lands)                      ? -1
                                                                    : noGain);
            landing = Or(landing, lands);
            landed = Or(landed, Or(Up(lands, axis.step), Down(lands, axis.step)));
        }
        const Key& balls = m.balls;
        const int best = gain == noGain ? -1 : Stars(balls) + gain;
        if (covered && gain != noGain) {
            // Each win keeps every ball but the one that split: with two or more balls that
            // can land, every ball stays in some win.
            const Key kept = Count(landing) >= 2 ? balls : AndNot(balls, landing);
            *covered = Or(*covered, And(Or(kept, landed), stars_));
        }
        return {allowed, failed, best};
    }

    // Star cells covered by the balls of a key.
    int Stars(const Key& key) const {
        int stars = 0;
        for (size_t w = 0; w < K; ++w)
            stars += BitGrid::Count(key[w] & stars_[w]);
        return stars;
    }

    Move MoveOf(uint32_t packed) const {
        return {grid_.BoardCell(packed / 4), BitGrid::directions[packed % 4]};
    }

private:
    static constexpr uint32_t noIndex = 0xFFFFFFFFu;

    // The balls of a key, without its selection.
    [[gnu::always_inline]] Key BallsOf(const Key& key) const {
        Key balls = key;
        balls[K - 1] &= (uint64_t{1} << selectionShift_) - 1;
        return balls;
    }
    // The selected ball's cell index, or noIndex.
    [[gnu::always_inline]] uint32_t SelectedOf(const Key& key, const Key& balls) const {
        const uint64_t field = key[K - 1] >> selectionShift_;
        return field == none_ ? noIndex
               : byCell_      ? static_cast<uint32_t>(field)
                              : NthBall(balls, field);
    }

    // Whole-board operations, word by word.
    template <class Op>
    [[gnu::always_inline]] static Key Each(const Key& a, const Key& b, Op op) {
        Key out;
        for (size_t w = 0; w < K; ++w)
            out[w] = op(a[w], b[w]);
        return out;
    }
    [[gnu::always_inline]] static Key And(const Key& a, const Key& b) {
        return Each(a, b, [](uint64_t x, uint64_t y) { return x & y; });
    }
    [[gnu::always_inline]] static Key Or(const Key& a, const Key& b) {
        return Each(a, b, [](uint64_t x, uint64_t y) { return x | y; });
    }
    [[gnu::always_inline]] static Key AndNot(const Key& a, const Key& b) {
        return Each(a, b, [](uint64_t x, uint64_t y) { return x & ~y; });
    }
    [[gnu::always_inline]] static bool Any(const Key& a) {
        uint64_t any = 0;
        for (size_t w = 0; w < K; ++w)
            any |= a[w];
        return any != 0;
    }
    [[gnu::always_inline]] static uint32_t Count(const Key& a) {
        uint32_t count = 0;
        for (size_t w = 0; w < K; ++w)
            count += static_cast<uint32_t>(BitGrid::Count(a[w]));
        return count;
    }
    // Every bit moved n places up (Up: bit i to i + n) or down; what leaves the key is lost.
    [[gnu::always_inline]] static Key Up(const Key& a, uint32_t n) {
        Key out{};
        const size_t words = n / 64;
        const uint32_t bits = n % 64;
        for (size_t w = K; w-- > words;) {
            out[w] = a[w - words] << bits;
            if (bits != 0 && w > words)
                out[w] |= a[w - words - 1] >> (64 - bits);
        }
        return out;
    }
    [[gnu::always_inline]] static Key Down(const Key& a, uint32_t n) {
        Key out{};
        const size_t words = n / 64;
        const uint32_t bits = n % 64;
        for (size_t w = 0; w + words < K; ++w) {
            out[w] = a[w + words] >> bits;
            if (bits != 0 && w + words + 1 < K)
                out[w] |= a[w + words + 1] << (64 - bits);
        }
        return out;
    }

    // An axis of moves for the whole board at once: the cells beside a cell on it are `step`
    // bits either way; a ball on a cell of `splits` may split along it (on the stricter rule
    // only when those cells hold no ball). The gains: a split from the cell covers two star
    // cells more than it leaves, at least one, at least none.
    struct Axis {
        uint32_t step = 1;
        Key splits{};
        Key gainsTwo{};
        Key gainsOne{};
        Key gainsNone{};
    };
    static constexpr int noGain = -2;  // no move lands

    Axis AxisOf(uint32_t step, uint32_t directionBits) const {
        Axis axis;
        axis.step = step;
        for (uint32_t i = 0; i < grid_.area(); ++i) {
            if ((grid_.Moves(i) & directionBits) == directionBits)
                Set(axis.splits, i);
        }
        const Key before = Up(stars_, step);
        const Key after = Down(stars_, step);
        const Key both = And(before, after);
        const Key either = Or(before, after);
        axis.gainsTwo = AndNot(both, stars_);
        axis.gainsOne = Or(both, AndNot(either, stars_));
        axis.gainsNone = Each(either, stars_, [](uint64_t x, uint64_t y) { return x | ~y; });
        return axis;
    }

    // The class of the position a move that lands leads to, the first half selected.
    [[gnu::always_inline]] Key ChildOf(const Key& without, uint32_t first, uint32_t second,
                                       uint32_t& variant) const {
        Key child = without;
        Set(child, first);
        Set(child, second);
        return ClassOf(child, first, variant);
    }
    // The key of `balls` with the ball at `at` selected: none for noIndex.
    [[gnu::always_inline]] Key WithSelection(const Key& balls, uint32_t at) const {
        Key key = balls;
        const uint64_t field = at == noIndex ? none_ : Selected(balls, at);
        key[K - 1] |= field << selectionShift_;
        return key;
    }
    // A selected ball a tap could select anyway changes no move: the positions of the same balls
    // with no selection or such a ball selected are one class, whose moves are gathered and
    // scored once. The class's key has no selection; `variant` tells its positions apart (the
    // selected ball's rank among the balls plus one; 0 for no selection). Other positions are
    // classes of their own, variant 0, and so is every position when a class could have more
    // positions than Variants has bits.
    [[gnu::always_inline]] Key ClassOf(const Key& balls, uint32_t at, uint32_t& variant) const {
        variant = 0;
        if (!merged_ || at == noIndex || !Holds(tappable_, at))
            return WithSelection(balls, at);
        variant = static_cast<uint32_t>(Rank(balls, at)) + 1;
        return WithSelection(balls, noIndex);
    }

    // What the moves of a position are, for every ball at once, by axis (left and right, up
    // and down): the balls that may split along it, and of those the ones with a ball beside
    // them, whose halves fail. A ball splits along an axis the rules allow for its cell (on the
    // stricter rule only when the cells beside it hold no ball), both ways. The halves of a
    // ball of a position still to move land in the box on its row or column, so a shift of the
    // whole board by one cell (one row) brings each ball's neighbours onto it.
    struct Moves {
        Key balls;
        uint32_t selected;
        Key movable;  // the selected ball and every ball a tap can select
        std::array<Key, 2> splitting;
        std::array<Key, 2> failing;
    };
    [[gnu::always_inline]] Moves MovesOf(const Key& node) const {
        Moves m;
        m.balls = BallsOf(node);
        m.selected = SelectedOf(node, m.balls);
        m.movable = And(m.balls, tappable_);
        if (m.selected != noIndex)
            Set(m.movable, m.selected);
        for (size_t a = 0; a < 2; ++a) {
            const Key beside = Beside(m.balls, axes_[a]);
            m.splitting[a] = And(m.movable, axes_[a].splits);
            if (checkOur_)
                m.splitting[a] = AndNot(m.splitting[a], beside);
            m.failing[a] = And(m.splitting[a], beside);
        }
        return m;
    }
    // The cells with a ball beside them on the axis.
    [[gnu::always_inline]] static Key Beside(const Key& balls, const Axis& axis) {
        return Or(Up(balls, axis.step), Down(balls, axis.step));
    }
    // Some ball can make a move.
    [[gnu::always_inline]] bool CanMove(const Key& balls) const {
        if (!checkOur_)
            return Any(And(balls, canSplit_));
        for (const Axis& axis : axes_) {
            if (Any(AndNot(And(balls, axis.splits), Beside(balls, axis))))
                return true;
        }
        return false;
    }

    // The word of a cell's bit: a constant with one word, so that the words stay in registers.
    [[gnu::always_inline]] static constexpr size_t Word(uint32_t index) {
        return K == 1 ? 0 : index / 64;
    }
    [[gnu::always_inline]] static constexpr uint64_t Bit(uint32_t index) {
        return uint64_t{1} << (index % 64);
    }
    [[gnu::always_inline]] static bool Holds(const Key& key, uint32_t index) {
        return (key[Word(index)] & Bit(index)) != 0;
    }

    [[gnu::always_inline]] static void Set(Key& key, uint32_t at) { key[Word(at)] |= Bit(at); }
    // The selection field of the ball at `at` among `balls`.
    [[gnu::always_inline]] uint64_t Selected(const Key& balls, uint32_t at) const {
        return byCell_ ? at : Rank(balls, at);
    }
    // Balls below cell `at`.
    [[gnu::always_inline]] static uint64_t Rank(const Key& balls, uint32_t at) {
        uint64_t rank = 0;
        for (size_t w = 0; w < Word(at); ++w)
            rank += static_cast<uint64_t>(BitGrid::Count(balls[w]));
        return rank + static_cast<uint64_t>(BitGrid::Count(balls[Word(at)] & (Bit(at) - 1)));
    }
    // The cell of the ball of rank `rank`.
    static uint32_t NthBall(const Key& balls, uint64_t rank) {
        for (size_t w = 0; w < K; ++w) {
            uint64_t bits = balls[w];
            const auto here = static_cast<uint64_t>(BitGrid::Count(bits));
            if (rank >= here) {
                rank -= here;
                continue;
            }
            for (; rank > 0; --rank)
                bits &= bits - 1;
            return static_cast<uint32_t>(w * 64 + std::countr_zero(bits));
        }
        return noIndex;
    }

    const BitGrid& grid_;
    bool checkOur_;
    Budget& budget_;
    bool byCell_;
    uint32_t selectionShift_;
    uint64_t none_;
    bool merged_;                      // positions are merged into classes (ClassOf)
    std::array<uint32_t, 4> offsets_;  // to the cell beside, by direction
    Key tappable_{};
    Key stars_{};
    Key canSplit_{};
    Key start_{};
    Key startClass_{};
    uint32_t startVariant_ = 0;
    std::array<Axis, 2> axes_;  // left and right, up and down
};

// Adds the position of `variant` to its class's positions; true when it is new there.
inline bool Reached(Variants& variants, uint32_t variant) {
    const Variants bit = Variants{1} << variant;
    const bool fresh = (variants & bit) == 0;
    variants |= bit;
    return fresh;
}

// Puts a child that can still move into the next depth's table, with its position among
// its class's; false when that new position spends the last of the budget.
template <size_t K>
bool PutNext(PositionTable<K, Variants>& next, const Child<K>& c, Budget& budget) {
    if (c.stuck)
        return true;
    const size_t at = next.InsertFrom(c.key, c.hash).first;
    return !Reached(next[at].value, c.variant) || budget.Keep();
}

// The positions of one depth from which a move is still to be made before the last one, by
// class, and once the search is done what each class leads to: the lines of play and the
// winning ones, and the most stars a win earns, by slot.
template <size_t K>
struct Layer {
    struct Lines {
        double all = 0;
        double winning = 0;
    };
    PositionTable<K, Variants> table;
    std::vector<Lines> lines;
    std::vector<int16_t> best;

    explicit Layer(size_t expected) : table(expected) {}
    void MakeResults() {
        lines.assign(table.capacity(), {});
        best.assign(table.capacity(), -1);
    }
    void DropLines() { std::vector<Lines>().swap(lines); }
};

// The size of the next depth, guessed from how the last ones grew, so that its table rarely
// has to grow: with a fifth more room, as a guess only a little short would double the table
// and for a moment hold both.
size_t NextSize(size_t here, size_t before) {
    const double growth = before > 0 ? static_cast<double>(here) / static_cast<double>(before) : 4;
    return static_cast<size_t>(static_cast<double>(here) * std::clamp(growth, 1.0, 32.0) * 1.2);
}

template <size_t K>
void SolveWith(const Prepared& prepared, int moves, bool checkOur, const LevelSolver::Bound& bound,
               LevelSolver::Solution& solution) {
    using Key = typename Search<K>::Key;
    Budget budget(bound);
    const Search<K> search(prepared, Selection(prepared.grid, prepared.MaxBalls(moves)), checkOur,
                           budget);
    Key covered{};

    // Layers 0 .. moves - 2; the positions of the last move (depth moves - 1) are scored as
    // they are found, and kept only while the depth before them is expanded.
    std::vector<Layer<K>> layers;
    layers.emplace_back(1);
    Reached(layers[0].table[layers[0].table.Insert(search.startClass()).first].value,
            search.startVariant());
    budget.Keep();
    Children<K> children(prepared.MaxBalls(moves));
    Children<K> ahead(prepared.MaxBalls(moves));
    double lines = 0;
    double winning = 0;
    int best = -1;

    if (moves == 1) {
        if (budget.Expired()) {
            solution.complete = false;
            return;
        }
        const LeafResult r = search.Score(search.start(), &covered);
        budget.Tried(r.allowed);
        lines = r.lines();
        winning = r.winning();
        best = r.best;
    } else {
        // A class of the last move: what its moves lead to, and which of its positions are met.
        struct Leaf {
            uint64_t result = 0;  // LeafResult::Pack
            Variants variants = 0;
        };
        std::vector<uint64_t> found;
        PositionTable<K, Leaf> last;
        for (int depth = 0; depth + 1 < moves && !budget.gaveUp(); ++depth) {
            const auto d = static_cast<size_t>(depth);
            layers[d].table.Compact();
            const bool beforeLast = depth + 2 == moves;
            const size_t expected =
                NextSize(layers[d].table.size(), d > 0 ? layers[d - 1].table.size() : 0);
            if (beforeLast) {
                last = PositionTable<K, Leaf>(expected);
                layers[d].MakeResults();
            } else {
                layers.emplace_back(expected);
            }
            Layer<K>& here = layers[d];
            const auto expired = [&] { return budget.Expired(); };
            if (!beforeLast) {
                PositionTable<K, Variants>& next = layers[d + 1].table;
                AheadOf(search, here.table, true, true, next, children, ahead, expired,
                        [&](size_t, Children<K>& moves) {
                            for (const Child<K>& c : moves) {
                                if (!PutNext(next, c, budget))
                                    return false;
                            }
                            return true;
                        });
                continue;
            }
            AheadOf(search, here.table, true, true, last, children, ahead, expired,
                    [&](size_t slot, Children<K>& moves) {
                        found.clear();
                        for (const Child<K>& c : moves) {
                            if (c.stuck)
                                continue;
                            const auto [at, fresh] = last.InsertFrom(c.key, c.hash);
                            Leaf& leaf = last[at].value;
                            if (fresh)
                                leaf.result = search.Score(c.key, &covered).Pack();
                            if (Reached(leaf.variants, c.variant)) {
                                if (!budget.Keep() || budget.Expired())
                                    return false;
                                budget.Tried(LeafResult::Unpack(leaf.result).allowed);
                            }
                            found.push_back(leaf.result);
                        }
                        // Summed as lines of a position always were: its own ends, then its
                        // moves'.
                        typename Layer<K>::Lines sum{moves.anyMove ? moves.ended() : 1, 0};
                        int most = -1;
                        for (const uint64_t word : found) {
                            const LeafResult r = LeafResult::Unpack(word);
                            sum.all += r.lines();
                            sum.winning += r.winning();
                            most = std::max(most, r.best);
                        }
                        here.lines[slot] = sum;
                        here.best[slot] = static_cast<int16_t>(most);
                        return true;
                    });
        }
        last.Clear();
        solution.positions = budget.positions();
        solution.movesTried = budget.movesTried();
        if (budget.gaveUp()) {
            solution.complete = false;
            return;
        }

        // From the deepest layer back to the start: each position sums what its moves lead to,
        // read from the layer after it. The moves are tried again, not counted again.
        std::vector<size_t> slots;
        slots.reserve(children.at.size());
        for (int depth = moves - 3; depth >= 0; --depth) {
            Layer<K>& here = layers[static_cast<size_t>(depth)];
            Layer<K>& next = layers[static_cast<size_t>(depth) + 1];
            here.MakeResults();
            AheadOf(
                search, here.table, true, false, next.table, children, ahead, [] { return false; },
                [&](size_t slot, Children<K>& moves) {
                    // Every child's slot first, its counts asked of the memory, then the sums.
                    slots.clear();
                    for (const Child<K>& c : moves) {
                        if (c.stuck)
                            continue;
                        slots.push_back(next.table.FindFrom(c.key, c.hash));
                        __builtin_prefetch(next.lines.data() + slots.back());
                        __builtin_prefetch(next.best.data() + slots.back());
                    }
                    typename Layer<K>::Lines sum{moves.anyMove ? moves.ended() : 1, 0};
                    int most = -1;
                    for (const size_t at : slots) {
                        sum.all += next.lines[at].all;
                        sum.winning += next.lines[at].winning;
                        most = std::max<int>(most, next.best[at]);
                    }
                    here.lines[slot] = sum;
                    here.best[slot] = static_cast<int16_t>(most);
                    return true;
                });
            next.DropLines();
        }
        const size_t root = layers[0].table.Find(search.startClass());
        lines = layers[0].lines[root].all;
        winning = layers[0].lines[root].winning;
        best = layers[0].best[root];
    }
    solution.positions = budget.positions();
    solution.movesTried = budget.movesTried();
    solution.lines = lines;
    solution.winningLines = winning;
    if (best < 0)
        return;
    solution.winnable = true;
    solution.maxStars = best;
    for (const uint64_t w : covered)
        solution.coverableStars += BitGrid::Count(w);

    // The line: from the start, the first move whose position leads to a win of the most stars.
    Key node = search.start();
    for (int depth = 0; depth < moves; ++depth) {
        const bool lastMove = depth + 1 == moves;
        search.Gather(node, !lastMove, 0, children);
        for (const Child<K>& c : children) {
            if (c.stuck)
                continue;
            int stars = 0;
            if (lastMove) {
                stars = search.Stars(c.key);
            } else if (depth + 2 == moves) {
                stars = search.Score(c.key, nullptr).best;
            } else {
                const Layer<K>& after = layers[static_cast<size_t>(depth) + 1];
                stars = after.best[after.table.Find(c.key)];
            }
            if (stars == best) {
                solution.line.push_back(search.MoveOf(c.move));
                node = search.PositionOf(c);
                break;
            }
        }
    }
}

template <size_t K>
void CountWith(const Prepared& prepared, int maxMoves, bool checkOur,
               const LevelSolver::Bound& bound, LevelSolver::Counts& counts) {
    Budget budget(bound);
    const Search<K> search(prepared, Selection(prepared.grid, prepared.MaxBalls(maxMoves)),
                           checkOur, budget);
    PositionTable<K, Variants> here(1);
    Reached(here[here.Insert(search.startClass()).first].value, search.startVariant());
    budget.Keep();
    Children<K> children(prepared.MaxBalls(maxMoves));
    Children<K> ahead(prepared.MaxBalls(maxMoves));

    size_t before = 0;
    int decided = 0;  // counts 1..decided are known
    for (int depth = 0; depth < maxMoves && here.size() > 0; ++depth) {
        int& best = counts.starsByCount[static_cast<size_t>(depth)];
        // A win with exactly depth + 1 moves, whether or not a ball could move on.
        if (depth + 1 == maxMoves) {
            for (size_t slot = 0; slot < here.capacity(); ++slot) {
                if (!here.Used(slot))
                    continue;
                if (budget.Expired())
                    break;
                best = std::max(best, search.Score(here[slot].key, nullptr).best);
            }
            if (!budget.gaveUp())
                decided = maxMoves;
            break;
        }
        PositionTable<K, Variants> next(NextSize(here.size(), before));
        AheadOf(
            search, here, true, true, next, children, ahead, [&] { return budget.Expired(); },
            [&](size_t, Children<K>& moves) {
                for (const Child<K>& c : moves) {
                    best = std::max(best, search.Stars(c.key));
                    if (!PutNext(next, c, budget))
                        return false;
                }
                return true;
            });
        if (budget.gaveUp())
            break;
        decided = depth + 1;
        before = here.size();
        here = std::move(next);
    }
    counts.positions = budget.positions();
    if (budget.gaveUp()) {
        counts.complete = false;
        counts.starsByCount.resize(static_cast<size_t>(decided));
    }
}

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
    const Prepared prepared(position, moves);
    // Too many cells to count is not too few cells to hold the moves: nothing is known.
    if (prepared.grid.tooLarge()) {
        solution.complete = false;
        return solution;
    }
    if (!prepared.Holds(moves)) {
        solution.tooManyMoves = true;
        return solution;
    }
    if (!prepared.grid.fits()) {
        solution.complete = false;
        return solution;
    }
    WithWords(Selection(prepared.grid, prepared.MaxBalls(moves)).words, [&](auto words) {
        SolveWith<decltype(words)::value>(prepared, moves, checkOur, bound, solution);
    });
    return solution;
}

LevelSolver::Counts LevelSolver::WinningCounts(const BoardPosition& position, int maxMoves,
                                               bool checkOur, const Bound& bound) {
    Counts counts;
    if (maxMoves <= 0)
        return counts;
    const Prepared prepared(position, maxMoves);
    if (prepared.grid.tooLarge() || !prepared.grid.fits()) {
        counts.complete = false;
        return counts;
    }
    counts.starsByCount.assign(static_cast<size_t>(maxMoves), -1);
    if (prepared.balls.empty()) {
        counts.positions = 1;  // the start alone, from which nothing moves
        return counts;
    }
    WithWords(Selection(prepared.grid, prepared.MaxBalls(maxMoves)).words, [&](auto words) {
        CountWith<decltype(words)::value>(prepared, maxMoves, checkOur, bound, counts);
    });
    return counts;
}

}  // namespace Vorn::Game::Twinslide
