// Solving the whole shipped pack: the level-pack tool and the pack test both do it, so it
// must stay well under a second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levels/JsonHelper.h"
#include "tools/levelpack/Solver.h"

namespace {

void SolveShippedPack(benchmark::State& state) {
    std::ifstream file(std::string(TWINSLIDE_SOURCE_DIR) + "/assets/levels.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto levels = JsonHelper::FromJson(text.str());
    int64_t positions = 0;
    for (auto _ : state) {
        positions = 0;
        for (const auto& level : levels) positions += Vorn::Tools::Solver::Solve(level).positions;
        benchmark::DoNotOptimize(positions);
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(SolveShippedPack)->Unit(benchmark::kMillisecond);

}  // namespace
