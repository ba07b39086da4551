// Solving the shipped levels: the level-pack tool and the pack test solve the whole pack, so it
// must stay well under a second; a hint or the editor's verdict solves one level (or one board
// of play) off the main thread, so the hardest level must take a few milliseconds at most.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "board/BoardPosition.h"
#include "board/LevelSolver.h"
#include "levels/JsonHelper.h"

namespace {

using Vorn::Game::Twinslide::BoardPosition;
using Vorn::Game::Twinslide::LevelReading;
using Vorn::Game::Twinslide::LevelSolver;

std::vector<Vorn::TileLevelData> ShippedLevels() {
    std::ifstream file(std::string(TWINSLIDE_SOURCE_DIR) + "/assets/levels.json");
    std::stringstream text;
    text << file.rdbuf();
    return JsonHelper::FromJson(text.str());
}

void SolveShippedPack(benchmark::State& state) {
    const auto levels = ShippedLevels();
    int64_t positions = 0;
    for (auto _ : state) {
        positions = 0;
        for (const auto& level : levels)
            positions += LevelSolver::Solve(level).positions;
        benchmark::DoNotOptimize(positions);
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(SolveShippedPack)->Unit(benchmark::kMillisecond);

// The shipped level whose solve explores the most positions.
void SolveHardestShippedLevel(benchmark::State& state) {
    const auto levels = ShippedLevels();
    BoardPosition hardest;
    int64_t most = -1;
    for (const auto& level : levels) {
        const BoardPosition start = BoardPosition::Start(level, LevelReading::Shipped());
        const int64_t positions = LevelSolver::Solve(start, false, {}).positions;
        if (positions > most) {
            most = positions;
            hardest = start;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelSolver::Solve(hardest, false, {}).winnable);
    state.counters["positions"] = static_cast<double>(most);
}
BENCHMARK(SolveHardestShippedLevel)->Unit(benchmark::kMicrosecond);

// The editor's verdict on every shipped level: the level's own solve and which move counts up
// to the level's own would win (range(0)), or up to one more (range(1)).
void SolveVerdictWithCountsForShippedPack(benchmark::State& state) {
    const auto levels = ShippedLevels();
    std::vector<BoardPosition> starts;
    for (const auto& level : levels)
        starts.push_back(BoardPosition::Start(level, LevelReading::Shipped()));
    int64_t positions = 0;
    for (auto _ : state) {
        positions = 0;
        for (const BoardPosition& start : starts) {
            positions += LevelSolver::Solve(start, false, {}).positions;
            const int upTo = start.movesLeft + static_cast<int>(state.range(0));
            positions += LevelSolver::WinningCounts(start, upTo, false, {}).positions;
        }
        benchmark::DoNotOptimize(positions);
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(SolveVerdictWithCountsForShippedPack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
