// Solving the shipped levels: the level-pack tool and the pack test solve the whole pack, so it
// must stay well under a second; a hint or the editor's verdict solves one level (or one board
// of play) off the main thread, so the hardest level must take a few milliseconds at most.
//
// Every solve reports the moves it tried per second ("moves/s") and the most heap the solve
// held at once per position it explored ("bytes/position"), counted by the allocation hooks
// below on one solve outside the timed loop. The open 8 x 8 level of eleven moves is far past
// anything shipped: there the search itself, not its set-up, is what is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>

#include "board/BoardPosition.h"
#include "board/LevelSolver.h"
#include "levels/JsonHelper.h"
#include "levels/TileIds.h"

namespace {

// The heap in use and its peak since the last Reset, over every operator new of the program.
class HeapMeter {
public:
    static void Add(size_t bytes) {
        const size_t now = inUse_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        size_t peak = peak_.load(std::memory_order_relaxed);
        while (now > peak && !peak_.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    static void Remove(size_t bytes) { inUse_.fetch_sub(bytes, std::memory_order_relaxed); }
    // The peak, from now on, above what is in use now.
    static size_t Reset() {
        const size_t now = inUse_.load(std::memory_order_relaxed);
        peak_.store(now, std::memory_order_relaxed);
        return now;
    }
    static size_t Peak() { return peak_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<size_t> inUse_{0};
    static inline std::atomic<size_t> peak_{0};
};

// Each block carries its size in front, so a delete knows what it gives back.
constexpr size_t header = alignof(std::max_align_t);

void* Allocate(size_t bytes) {
    void* block = std::malloc(bytes + header);
    if (!block)
        throw std::bad_alloc();
    *static_cast<size_t*>(block) = bytes;
    HeapMeter::Add(bytes);
    return static_cast<char*>(block) + header;
}

void Release(void* p) {
    if (!p)
        return;
    void* block = static_cast<char*>(p) - header;
    HeapMeter::Remove(*static_cast<size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(size_t bytes) {
    return Allocate(bytes);
}
void* operator new[](size_t bytes) {
    return Allocate(bytes);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}

namespace {

using Vorn::Cell;
using Vorn::TileLevelData;
using Vorn::Game::Twinslide::BoardPosition;
using Vorn::Game::Twinslide::LevelReading;
using Vorn::Game::Twinslide::LevelSolver;

std::vector<TileLevelData> ShippedLevels() {
    std::ifstream file(std::string(TWINSLIDE_SOURCE_DIR) + "/assets/levels.json");
    std::stringstream text;
    text << file.rdbuf();
    return JsonHelper::FromJson(text.str());
}

std::vector<BoardPosition> ShippedStarts() {
    std::vector<BoardPosition> starts;
    for (const auto& level : ShippedLevels())
        starts.push_back(BoardPosition::Start(level, LevelReading::Shipped()));
    return starts;
}

// What one round of searches tried and explored, and the most positions one search of it
// explored.
struct Effort {
    int64_t movesTried = 0;
    int64_t positions = 0;
    int64_t largest = 0;

    void Add(int64_t tried, int64_t explored) {
        movesTried += tried;
        positions += explored;
        largest = std::max(largest, explored);
    }
    void Add(const LevelSolver::Solution& s) { Add(s.movesTried, s.positions); }
};

// Times `round`, then runs it once more under the heap meter: the peak of a round is the peak
// of its largest search, so "bytes/position" is that peak over the positions of that search.
void Report(benchmark::State& state, const std::function<Effort()>& round) {
    Effort effort;
    for (auto _ : state) {
        effort = round();
        benchmark::DoNotOptimize(effort);
    }
    const size_t before = HeapMeter::Reset();
    round();
    const double peak = static_cast<double>(HeapMeter::Peak() - before);
    state.counters["positions"] = static_cast<double>(effort.positions);
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(effort.movesTried),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes/position"] =
        effort.largest > 0 ? peak / static_cast<double>(effort.largest) : 0;
}

void SolveShippedPack(benchmark::State& state) {
    const auto levels = ShippedLevels();
    Report(state, [&] {
        Effort effort;
        for (const auto& level : levels)
            effort.Add(LevelSolver::Solve(level));
        return effort;
    });
    state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(SolveShippedPack)->Unit(benchmark::kMillisecond);

// The shipped level whose solve explores the most positions.
void SolveHardestShippedLevel(benchmark::State& state) {
    BoardPosition hardest;
    int64_t most = -1;
    for (const BoardPosition& start : ShippedStarts()) {
        const int64_t positions = LevelSolver::Solve(start, false, {}).positions;
        if (positions > most) {
            most = positions;
            hardest = start;
        }
    }
    Report(state, [&] {
        Effort effort;
        effort.Add(LevelSolver::Solve(hardest, false, {}));
        return effort;
    });
}
BENCHMARK(SolveHardestShippedLevel)->Unit(benchmark::kMicrosecond);

// A level drawn top row first: '#' obstacle, 'o' start marker, '*' star marker.
TileLevelData Drawn(const std::vector<std::string>& rows, int moves) {
    TileLevelData level;
    const int height = static_cast<int>(rows.size());
    level.size = {static_cast<int32_t>(rows[0].size()), height};
    level.score = moves;
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
            const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            const int32_t id = c == '#'   ? Vorn::TileIds::obstacle
                               : c == 'o' ? Vorn::TileIds::marker
                               : c == '*' ? Vorn::TileIds::tileStar
                                          : -1;
            if (id >= 0) {
                level.positions.push_back(Cell{x, height - 1 - r, 0});
                level.tiles.push_back(id);
            }
        }
    }
    return level;
}

// An open 8 x 8 board, walled in, of range(0) moves: eleven make a search of about 800,000
// positions.
void SolveOpenEightByEight(benchmark::State& state) {
    const BoardPosition start =
        BoardPosition::Start(Drawn({"########", "#*....*#", "#......#", "#..o...#", "#......#",
                                    "#......#", "#*....*#", "########"},
                                   static_cast<int>(state.range(0))),
                             LevelReading::Shipped());
    bool winnable = false;
    Report(state, [&] {
        Effort effort;
        const LevelSolver::Solution s = LevelSolver::Solve(start, false, {});
        winnable = s.winnable;
        effort.Add(s);
        return effort;
    });
    state.counters["winnable"] = winnable ? 1 : 0;
}
BENCHMARK(SolveOpenEightByEight)->Arg(8)->Arg(11)->Unit(benchmark::kMillisecond);

// The editor's verdict on every shipped level: the level's own solve and which move counts up
// to the level's own would win (range(0)), or up to one more (range(1)). The counts report no
// moves tried, so "moves/s" counts the solves' moves only.
void SolveVerdictWithCountsForShippedPack(benchmark::State& state) {
    const std::vector<BoardPosition> starts = ShippedStarts();
    Report(state, [&] {
        Effort effort;
        for (const BoardPosition& start : starts) {
            effort.Add(LevelSolver::Solve(start, false, {}));
            const int upTo = start.movesLeft + static_cast<int>(state.range(0));
            effort.Add(0, LevelSolver::WinningCounts(start, upTo, false, {}).positions);
        }
        return effort;
    });
    state.counters["levels"] = static_cast<double>(starts.size());
}
BENCHMARK(SolveVerdictWithCountsForShippedPack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
