#include "tools/levelpack/GenerateCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <random>
#include <set>
#include <system_error>

#include "board/BoardState.h"
#include "board/MoveRules.h"
#include "levels/JsonHelper.h"
#include "levels/TileIds.h"
#include "platform/storage/Files.h"
#include "tools/levelpack/LevelPackTool.h"
#include "tools/levelpack/Symmetry.h"

namespace Vorn::Tools {

using Game::Twinslide::BoardState;
using Game::Twinslide::MoveRules;

namespace {

// The standard distributions are not the same in every standard library, so the same seed
// would make different packs; the engine's raw output is fixed by the standard.
class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<uint64_t>(n)); }

private:
    std::mt19937_64 engine_;
};

// Seeds that differ in one bit give unrelated streams (splitmix64), one per slot, so a slot's
// candidates do not depend on how many tries the slots before it needed.
uint64_t SlotSeed(uint64_t seed, uint64_t slot) {
    uint64_t z = seed + (slot + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

enum class Kind : char { empty, area, wall };

// What one level of the pack asks for.
struct Slot {
    Size2 size;
    int moves = 1;
    int maxBalls = 2;
    int minStars = 2;
};

// a + (b - a) * k / n, rounded, in integers so that no platform rounds differently.
int Lerp(int a, int b, int k, int n) {
    if (n <= 0)
        return a;
    const int span = (b - a) * k * 2;
    return a + (span >= 0 ? (span + n) / (2 * n) : -((-span + n) / (2 * n)));
}

// Slot k of the `slots` generated levels, whose first has `firstMoves` moves.
Slot SlotFor(int k, int slots, int firstMoves, const GenerateCommand::Options& o) {
    const int last = slots - 1;
    Slot slot;
    slot.size = {Lerp(o.minSize.x, o.maxSize.x, k, last), Lerp(o.minSize.y, o.maxSize.y, k, last)};
    slot.moves = Lerp(firstMoves, o.maxMoves, k, last);
    slot.maxBalls = std::min(3, 2 + Lerp(0, 2, k, last));
    slot.minStars = Lerp(2, 4, k, last);
    return slot;
}

// The board of a candidate: which cells are play area, wall (obstacle) or nothing.
class Layout {
public:
    explicit Layout(Size2 size)
        : size_(size), cells_(static_cast<size_t>(size.x) * static_cast<size_t>(size.y)) {}

    Size2 size() const { return size_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < size_.x && y < size_.y; }
    Kind At(int x, int y) const { return Inside(x, y) ? cells_[Index(x, y)] : Kind::empty; }
    void Set(int x, int y, Kind kind) {
        if (Inside(x, y))
            cells_[Index(x, y)] = kind;
    }

    // The whole inner board as play area, walled in.
    void Room() {
        for (int y = 1; y < size_.y - 1; ++y)
            for (int x = 1; x < size_.x - 1; ++x)
                Set(x, y, Kind::area);
        Wall();
    }

    // A room over the whole inner board with bites out of its edges and pillars in it, all
    // repeated by one symmetry. False when what is left is too small or no longer spans the
    // inner board (a pack level should use the board it is given).
    bool Carve(Random& random) {
        const int iw = size_.x - 2;
        const int ih = size_.y - 2;
        for (int y = 1; y <= ih; ++y)
            for (int x = 1; x <= iw; ++x)
                Set(x, y, Kind::area);
        symmetry_ = random.Below(4);

        const int bites = random.Below(3);
        for (int i = 0; i < bites; ++i) {
            const int w = 1 + random.Below(std::max(1, iw / 3));
            const int h = 1 + random.Below(std::max(1, ih / 3));
            int x0 = 1;
            int y0 = 1;
            switch (random.Below(4)) {
                case 0:  // left edge
                    y0 = 1 + random.Below(ih - h + 1);
                    break;
                case 1:  // right edge
                    x0 = size_.x - 1 - w;
                    y0 = 1 + random.Below(ih - h + 1);
                    break;
                case 2:  // bottom edge
                    x0 = 1 + random.Below(iw - w + 1);
                    break;
                default:  // top edge
                    x0 = 1 + random.Below(iw - w + 1);
                    y0 = size_.y - 1 - h;
                    break;
            }
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    SetImages(x, y, Kind::empty);
        }
        const int pillars = random.Below(1 + iw * ih / 20);
        for (int i = 0; i < pillars; ++i) {
            const int x = 1 + random.Below(iw);
            const int y = 1 + random.Below(ih);
            if (At(x, y) == Kind::area)
                SetImages(x, y, Kind::wall);
        }
        KeepLargestArea();
        Wall();
        return Spans() && AreaCells().size() >= static_cast<size_t>(std::max(5, iw * ih / 2));
    }

    std::vector<Cell> AreaCells() const {
        std::vector<Cell> cells;
        for (int y = 0; y < size_.y; ++y)
            for (int x = 0; x < size_.x; ++x)
                if (At(x, y) == Kind::area)
                    cells.push_back({x, y, 0});
        return cells;
    }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(size_.x) + static_cast<size_t>(x);
    }

    void SetImages(int x, int y, Kind kind) {
        const int mx = size_.x - 1 - x;
        const int my = size_.y - 1 - y;
        Set(x, y, kind);
        switch (symmetry_) {
            case 0:
                Set(mx, y, kind);
                break;
            case 1:
                Set(x, my, kind);
                break;
            case 2:
                Set(mx, y, kind);
                Set(x, my, kind);
                Set(mx, my, kind);
                break;
            default:
                Set(mx, my, kind);
                break;
        }
    }

    // Bites can cut the room apart; only the biggest piece stays play area.
    void KeepLargestArea() {
        std::vector<int> piece(cells_.size(), -1);
        std::vector<size_t> sizes;
        for (int y = 0; y < size_.y; ++y) {
            for (int x = 0; x < size_.x; ++x) {
                if (At(x, y) != Kind::area || piece[Index(x, y)] >= 0)
                    continue;
                const int id = static_cast<int>(sizes.size());
                sizes.push_back(0);
                std::vector<Cell> open{{x, y, 0}};
                piece[Index(x, y)] = id;
                while (!open.empty()) {
                    const Cell c = open.back();
                    open.pop_back();
                    ++sizes.back();
                    for (Cell d : {Cell::left(), Cell::right(), Cell::up(), Cell::down()}) {
                        const Cell n = c + d;
                        if (At(n.x, n.y) == Kind::area && piece[Index(n.x, n.y)] < 0) {
                            piece[Index(n.x, n.y)] = id;
                            open.push_back(n);
                        }
                    }
                }
            }
        }
        const int keep =
            static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
        for (size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i] == Kind::area && piece[i] != keep)
                cells_[i] = Kind::empty;
    }

    // Walls on every cell around the area (diagonals too, so the frame reads as one line),
    // nothing further out. A ball needs both cells beside it free to split, so it can never
    // split into a wall and never leaves the area.
    void Wall() {
        std::vector<Kind> walled = cells_;
        for (int y = 0; y < size_.y; ++y) {
            for (int x = 0; x < size_.x; ++x) {
                if (At(x, y) == Kind::area)
                    continue;
                bool nearArea = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        nearArea = nearArea || At(x + dx, y + dy) == Kind::area;
                walled[Index(x, y)] = nearArea ? Kind::wall : Kind::empty;
            }
        }
        cells_ = std::move(walled);
        // A gap one cell wide between two walls reads as a crack in the frame: close it.
        for (bool changed = true; changed;) {
            changed = false;
            for (int y = 0; y < size_.y; ++y) {
                for (int x = 0; x < size_.x; ++x) {
                    const auto wall = [&](int dx, int dy) {
                        return At(x + dx, y + dy) == Kind::wall;
                    };
                    if (At(x, y) == Kind::empty &&
                        ((wall(-1, 0) && wall(1, 0)) || (wall(0, -1) && wall(0, 1)))) {
                        Set(x, y, Kind::wall);
                        changed = true;
                    }
                }
            }
        }
    }

    bool Spans() const {
        int minX = size_.x, maxX = -1, minY = size_.y, maxY = -1;
        for (Cell c : AreaCells()) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        return minX == 1 && maxX == size_.x - 2 && minY == 1 && maxY == size_.y - 2;
    }

    Size2 size_;
    std::vector<Kind> cells_;
    int symmetry_ = 0;
};

class LayoutBoard final : public BoardState {
public:
    LayoutBoard(const Layout& layout, const std::vector<Cell>& balls)
        : layout_(layout), balls_(balls) {}
    // The board's edge blocks a split as the game's does; the walls keep every ball off it.
    bool HasObstacle(Cell cell) const override {
        return Game::Twinslide::OffBoard(cell, layout_.size()) ||
               layout_.At(cell.x, cell.y) == Kind::wall;
    }
    bool HasBall(Cell cell) const override {
        return std::find(balls_.begin(), balls_.end(), cell) != balls_.end();
    }

private:
    const Layout& layout_;
    const std::vector<Cell>& balls_;
};

bool ScanLess(Cell a, Cell b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// One random line of play that does not lose on the way, on the game's move rules; the balls
// it ends with, or nothing when it got stuck. The solver checks every candidate afterwards, so
// a line that is not quite how the game plays cannot slip a wrong star into the pack.
std::optional<std::vector<Cell>> RandomWin(const Layout& layout, const std::vector<Cell>& markers,
                                           int moves, Random& random) {
    std::vector<Cell> balls = markers;
    Cell selected = markers.back();
    struct Option {
        Cell from;
        Cell direction;
        std::vector<Cell> after;
    };
    for (int left = moves; left > 0; --left) {
        std::vector<Cell> choices{selected};
        for (Cell b : balls) {
            // Playouts keep off column 0 and row 0, the tap rule the shipped pack was made
            // under, so that every seed makes the levels it always made; each candidate is
            // then judged by the solver under the game's own rule.
            if (b != selected && b.x >= 1 && b.y >= 1 && b.x < layout.size().x &&
                b.y < layout.size().y)
                choices.push_back(b);
        }
        std::vector<Option> options;
        for (Cell from : choices) {
            for (Cell d : {Cell::left(), Cell::right(), Cell::up(), Cell::down()}) {
                if (!MoveRules::Allows(LayoutBoard(layout, balls), from, d, false))
                    continue;
                std::vector<Cell> after = balls;
                after.erase(std::find(after.begin(), after.end(), from));
                const MoveRules::Landing halves = MoveRules::Halves(from, d);
                const LayoutBoard split(layout, after);
                if (MoveRules::HalfFails(split, halves.first) ||
                    MoveRules::HalfFails(split, halves.second))
                    continue;
                after.push_back(halves.first);
                after.push_back(halves.second);
                const bool canMove =
                    MoveRules::CheckCanAll(LayoutBoard(layout, after), after, false);
                if (MoveRules::Decide(MoveRules::MoveFails(false, canMove, left), left) ==
                    MoveRules::Outcome::Lost)
                    continue;
                options.push_back({from, d, std::move(after)});
            }
        }
        if (options.empty())
            return std::nullopt;
        Option& pick = options[static_cast<size_t>(random.Below(static_cast<int>(options.size())))];
        balls = std::move(pick.after);
        selected = pick.from + pick.direction;
    }
    return balls;
}

template <typename T>
void Shuffle(std::vector<T>& items, Random& random) {
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<size_t>(random.Below(static_cast<int>(i)))]);
}

std::vector<Cell> Floor(Size2 size) {
    std::vector<Cell> floor;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if ((x + y) % 2 == 1)
                floor.push_back({x, y, 0});
    return floor;
}

// The level record of a layout in the form a capture writes: tiles in board scan order, the
// checkerboard floor.
TileLevelData Record(const Layout& layout, const std::vector<Cell>& markers,
                     const std::vector<Cell>& stars, int moves) {
    TileLevelData data;
    data.size = layout.size();
    data.score = moves;
    for (int y = 0; y < data.size.y; ++y) {
        for (int x = 0; x < data.size.x; ++x) {
            const Cell c{x, y, 0};
            int32_t id = -1;
            if (layout.At(x, y) == Kind::wall)
                id = TileIds::obstacle;
            else if (std::find(markers.begin(), markers.end(), c) != markers.end())
                id = TileIds::marker;
            else if (std::find(stars.begin(), stars.end(), c) != stars.end())
                id = TileIds::tileStar;
            if (id < 0)
                continue;
            data.positions.push_back(c);
            data.tiles.push_back(id);
        }
    }
    data.backTiles = Floor(data.size);
    return data;
}

// What a pack level must be to its solver: fully solved, winnable, and every star cell
// covered by some win.
bool Playable(const Solver::Solution& s) {
    return s.complete && s.winnable && s.starCells >= 1 && s.coverableStars == s.starCells;
}

std::optional<GenerateCommand::Level> MakeCandidate(const Slot& slot, Random& random,
                                                    int64_t maxPositions) {
    Layout layout(slot.size);
    if (!layout.Carve(random))
        return std::nullopt;
    // Start balls go where they can split either way: a ball that starts against a wall has
    // half the choices, and the solver rates such lines of play as hard when they only look dull.
    std::vector<Cell> starts;
    const std::vector<Cell> noBalls;
    for (Cell c : layout.AreaCells()) {
        const MoveRules::Axes axes = MoveRules::CheckCan(LayoutBoard(layout, noBalls), c, false);
        if (axes.horizontal && axes.vertical)
            starts.push_back(c);
    }
    Shuffle(starts, random);
    const size_t ballCount = static_cast<size_t>(1 + random.Below(slot.maxBalls));
    if (starts.size() < ballCount)
        return std::nullopt;
    std::vector<Cell> markers(starts.begin(), starts.begin() + static_cast<ptrdiff_t>(ballCount));
    std::sort(markers.begin(), markers.end(), ScanLess);

    std::optional<std::vector<Cell>> end;
    for (int attempt = 0; attempt < 20 && !end; ++attempt)
        end = RandomWin(layout, markers, slot.moves, random);
    if (!end)
        return std::nullopt;
    std::vector<Cell> starChoices;
    for (Cell c : *end) {
        if (layout.At(c.x, c.y) == Kind::area &&
            std::find(markers.begin(), markers.end(), c) == markers.end())
            starChoices.push_back(c);
    }
    if (starChoices.empty())
        return std::nullopt;
    std::sort(starChoices.begin(), starChoices.end(), ScanLess);
    Shuffle(starChoices, random);
    const size_t starCount = std::min(
        {starChoices.size(), size_t{5}, static_cast<size_t>(slot.minStars + random.Below(2))});
    const std::vector<Cell> stars(starChoices.begin(),
                                  starChoices.begin() + static_cast<ptrdiff_t>(starCount));

    GenerateCommand::Level level;
    level.data = Record(layout, markers, stars, slot.moves);
    level.solution = Solver::Solve(level.data, false, maxPositions);
    if (!Playable(level.solution))
        return std::nullopt;
    return level;
}

// A lesson: the 3 x 3 room of a 5 x 5 board with its balls and star cells.
TileLevelData Lesson(int moves, const std::vector<Cell>& balls, const std::vector<Cell>& stars) {
    Layout layout({5, 5});
    layout.Room();
    return Record(layout, balls, stars, moves);
}

}  // namespace

TileLevelData GenerateCommand::Tutorial() {
    TileLevelData level;
    level.size = {4, 4};
    level.positions = {{1, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}, {1, 3, 0}};
    level.tiles = {TileIds::obstacle, TileIds::tileStar, TileIds::marker, TileIds::tileStar,
                   TileIds::obstacle};
    level.backTiles = Floor(level.size);
    level.score = 1;
    return level;
}

std::vector<TileLevelData> GenerateCommand::Lessons() {
    return {
        // The selected ball sits in a corner where it cannot split either way; the free ball
        // in the middle, once tapped, can.
        Lesson(1, {{2, 2, 0}, {3, 3, 0}}, {{1, 2, 0}, {3, 2, 0}}),
        // Any split wins; only one that goes up or down ends on the star.
        Lesson(1, {{2, 2, 0}}, {{2, 3, 0}}),
        // The halves of the first split stand against the walls on its axis, so the second
        // move must take the other axis.
        Lesson(2, {{2, 2, 0}}, {{3, 1, 0}, {3, 3, 0}}),
        // The tutorial's split to the right sends the left half onto the ball beside it.
        Lesson(2, {{1, 2, 0}, {2, 2, 0}}, {{1, 1, 0}, {3, 1, 0}}),
    };
}

bool GenerateCommand::Generate(const Options& o, std::vector<Level>& pack, std::string& error) {
    pack.clear();
    const std::vector<TileLevelData> lessons = Lessons();
    const int lessonCount = std::clamp(o.count - 1, 0, static_cast<int>(lessons.size()));
    const int slots = o.count - 1 - lessonCount;
    const int firstMoves =
        lessonCount > 0 ? lessons[static_cast<size_t>(lessonCount) - 1].score : 1;
    const auto fits = [](Size2 s) {
        return s.x >= kMinSide && s.y >= kMinSide && s.x <= kMaxSide && s.y <= kMaxSide;
    };
    if (o.count < 1 || o.candidates < 1 || o.maxMoves < 1 || o.maxPositions < 1 ||
        !fits(o.minSize) || !fits(o.maxSize) || o.minSize.x > o.maxSize.x ||
        o.minSize.y > o.maxSize.y || (slots > 0 && o.maxMoves < firstMoves)) {
        error = fmt::format(
            "bad options: count {}, candidates {}, max moves {}, max positions {}, sizes {}x{} "
            "to {}x{} (sides {} to {}, the first no larger than the last; moves no fewer than "
            "the {} of the last lesson)",
            o.count, o.candidates, o.maxMoves, o.maxPositions, o.minSize.x, o.minSize.y,
            o.maxSize.x, o.maxSize.y, kMinSide, kMaxSide, firstMoves);
        return false;
    }

    // The tutorial and the lessons are fixed; they must still be levels the solver wins, and
    // no later level may repeat one of them.
    std::set<Symmetry::Form> taken;
    const auto place = [&](TileLevelData data) {
        const size_t id = pack.size();
        Level level{std::move(data), {}};
        level.solution = Solver::Solve(level.data);
        if (id > 0 && !Playable(level.solution)) {
            error = fmt::format("level {}: the lesson is not won with every star", id);
        } else if (!taken.insert(Symmetry::CanonicalForm(level.data)).second) {
            error = fmt::format("level {}: the lesson repeats an earlier level", id);
        } else {
            pack.push_back(std::move(level));
            return true;
        }
        pack.clear();
        return false;
    };
    if (!place(Tutorial()))
        return false;
    for (int i = 0; i < lessonCount; ++i) {
        if (!place(lessons[static_cast<size_t>(i)]))
            return false;
    }
    if (slots == 0)
        return true;
    // The generated levels are no easier than the last fixed one. A puzzle that an earlier
    // level or pool holds is not drawn again, so no choice from the pools repeats a puzzle.
    const double ceiling = pack.back().solution.winShare();
    const int firstId = 1 + lessonCount;

    std::vector<std::vector<Level>> pools(static_cast<size_t>(slots));
    for (int k = 0; k < slots; ++k) {
        const Slot slot = SlotFor(k, slots, firstMoves, o);
        Random random(SlotSeed(o.seed, static_cast<uint64_t>(k)));
        auto& pool = pools[static_cast<size_t>(k)];
        const int tries = o.candidates * 50;
        for (int attempt = 0; attempt < tries && static_cast<int>(pool.size()) < o.candidates;
             ++attempt) {
            std::optional<Level> candidate = MakeCandidate(slot, random, o.maxPositions);
            if (candidate && candidate->solution.winShare() <= ceiling &&
                taken.insert(Symmetry::CanonicalForm(candidate->data)).second)
                pool.push_back(std::move(*candidate));
        }
        if (pool.empty()) {
            error = fmt::format(
                "level {}: no new {}x{} level of {} moves, won with every star and no easier "
                "than level {}, found in {} tries",
                firstId + k, slot.size.x, slot.size.y, slot.moves, firstId - 1, tries);
            pack.clear();
            return false;
        }
    }

    std::vector<std::vector<double>> shares(pools.size());
    for (size_t k = 0; k < pools.size(); ++k)
        for (const Level& level : pools[k])
            shares[k].push_back(level.solution.winShare());
    const std::vector<size_t> chosen = ChooseRising(shares);
    if (chosen.empty()) {
        error =
            "no choice of levels whose difficulty never falls; try more candidates or another "
            "seed";
        pack.clear();
        return false;
    }
    for (size_t k = 0; k < chosen.size(); ++k)
        pack.push_back(std::move(pools[k][chosen[k]]));
    return true;
}

int GenerateCommand::Run(const Options& options, const std::string& output, std::ostream& out,
                         std::ostream& err) {
    std::vector<Level> pack;
    std::string error;
    if (!Generate(options, pack, error)) {
        err << "twinslide-levels: generate: " << error << '\n';
        return LevelPackTool::kBadFile;
    }
    std::vector<TileLevelData> levels;
    for (const Level& level : pack)
        levels.push_back(level.data);
    const std::string text = JsonHelper::ToJson(levels);
    if (output.empty()) {
        out << text;
        return out ? LevelPackTool::kOk : LevelPackTool::kBadFile;
    }
    try {
        std::error_code ec;
        std::filesystem::path target = std::filesystem::canonical(output, ec);
        if (ec)
            target = std::filesystem::absolute(output);
        const Platform::Files files(target.parent_path());
        if (Platform::FileResult result = files.WriteAtomic(target, text); !result) {
            err << "twinslide-levels: " << output << ": " << result.error << '\n';
            return LevelPackTool::kBadFile;
        }
    } catch (const std::exception& e) {
        err << "twinslide-levels: " << output << ": cannot write: " << e.what() << '\n';
        return LevelPackTool::kBadFile;
    }
    out << kTableHeader;
    for (size_t id = 0; id < pack.size(); ++id)
        out << FormatRow(static_cast<int>(id), pack[id]) << '\n';
    return out ? LevelPackTool::kOk : LevelPackTool::kBadFile;
}

std::vector<size_t> GenerateCommand::ChooseRising(const std::vector<std::vector<double>>& shares) {
    const size_t slots = shares.size();
    if (slots == 0 || std::any_of(shares.begin(), shares.end(),
                                  [](const std::vector<double>& pool) { return pool.empty(); }))
        return {};
    const double first = std::log(*std::max_element(shares.front().begin(), shares.front().end()));
    const double last = std::log(*std::min_element(shares.back().begin(), shares.back().end()));

    // cost[k][j]: the least sum of squares of a rising choice up to slot k that ends on
    // candidate j; from[k][j] is the candidate of slot k - 1 on that choice.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> cost(slots);
    std::vector<std::vector<size_t>> from(slots);
    for (size_t k = 0; k < slots; ++k) {
        const double t = slots > 1 ? static_cast<double>(k) / static_cast<double>(slots - 1) : 0;
        const double target = first + (last - first) * t;
        cost[k].assign(shares[k].size(), kNone);
        from[k].assign(shares[k].size(), 0);
        for (size_t j = 0; j < shares[k].size(); ++j) {
            const double off = std::log(shares[k][j]) - target;
            double before = 0;
            if (k > 0) {
                before = kNone;
                for (size_t i = 0; i < shares[k - 1].size(); ++i) {
                    if (shares[k - 1][i] >= shares[k][j] && cost[k - 1][i] < before) {
                        before = cost[k - 1][i];
                        from[k][j] = i;
                    }
                }
            }
            if (before < kNone)
                cost[k][j] = before + off * off;
        }
    }
    const auto best = std::min_element(cost.back().begin(), cost.back().end());
    if (*best == kNone)
        return {};
    std::vector<size_t> chosen(slots);
    chosen.back() = static_cast<size_t>(best - cost.back().begin());
    for (size_t k = slots - 1; k > 0; --k)
        chosen[k - 1] = from[k][chosen[k]];
    return chosen;
}

std::string GenerateCommand::FormatRow(int id, const Level& level) {
    return fmt::format("| {} | {}x{} | {} | {} | {:.4g} |", id, level.data.size.x,
                       level.data.size.y, level.data.score, level.solution.starCells,
                       level.solution.winShare());
}

std::optional<Size2> GenerateCommand::ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto side = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() ||
            value < kMinSide || value > kMaxSide)
            return std::nullopt;
        return value;
    };
    const std::optional<int> x = side(text.substr(0, cross));
    const std::optional<int> y = side(text.substr(cross + 1));
    if (!x || !y)
        return std::nullopt;
    return Size2{*x, *y};
}

}  // namespace Vorn::Tools
