// The level-list text of 2,000 levels of 12 x 12 (tiles on a third of the cells, a floor on
// half): reading it into records and writing them back, each beside the floor it is held to,
// a raw parse of the same text into a JSON tree and a raw dump of that tree. The Tree pair is
// the plain reader and writer through a whole tree (LevelListTree), for comparison.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/JsonHelper.h"
#include "levels/LevelListTree.h"

namespace {

using Vorn::TileLevelData;

// The generator's seed is fixed, so every call builds the same 2,000 levels and separate runs time
// the same input.
std::vector<TileLevelData> Pack() {
    std::vector<TileLevelData> levels(2000);
    unsigned seed = 12345;
    // Unsigned overflow wraps by definition, which this generator relies on. It hands out bits 16
    // to 30 (0 to 32767), because the lowest bits of such a sequence repeat after very few steps.
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (TileLevelData& level : levels) {
        level.size = {12, 12};
        level.score = static_cast<int32_t>(next() % 12 + 1);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // A tile draws a second number for its id (0 to 3), so changing any draw shifts
                // all later ones and changes the whole pack. Both pushes stay together so that
                // positions[i] and tiles[i] describe one cell.
                if (next() % 3 == 0) {
                    level.positions.push_back({x, y, 0});
                    level.tiles.push_back(static_cast<int32_t>(next() % 4));
                }
                // A checkerboard without randomness: (0, 0) gets no floor, (1, 0) does, 72 of the
                // 144 cells in all.
                if ((x + y) % 2 == 1) {
                    level.backTiles.push_back({x, y, 0});
                }
            }
        }
    }
    return levels;
}

const std::string& Text() {
    // Built once, on the first call. Callers make that call before their timed loop, so generating
    // and writing the pack is not measured.
    static const std::string text = JsonHelper::ToJson(Pack());
    return text;
}

void BM_LevelList_RawParse(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        // The tree is destroyed at the end of each iteration, so freeing it is part of the time.
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LevelList_Read(benchmark::State& state) {
    const std::string& text = Text();
    std::vector<TileLevelData> levels;
    Vorn::LevelListError error;
    for (auto _ : state) {
        if (!JsonHelper::TryFromJson(text, levels, error)) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(error.ToString().c_str());
            break;
        }
        benchmark::DoNotOptimize(levels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LevelList_RawDump(benchmark::State& state) {
    const nlohmann::json tree = nlohmann::json::parse(Text());
    for (auto _ : state) {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text.data());
    }
    // Counts the source text's bytes, as BM_LevelList_Write does, so the two rates compare
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void BM_LevelList_Write(benchmark::State& state) {
    const std::vector<TileLevelData> levels = JsonHelper::FromJson(Text());
    // An untimed round trip, text to records to text, must match byte for byte. An error set
    // before the loop makes it run no iterations, so no return is needed.
    if (JsonHelper::ToJson(levels) != Text()) {
        state.SkipWithError("the written text differs from the text read");
    }
    for (auto _ : state) {
        std::string text = JsonHelper::ToJson(levels);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

// Sets no byte count, so compare it with BM_LevelList_Read by time per iteration.
void BM_LevelList_TreeRead(benchmark::State& state) {
    const std::string& text = Text();
    std::vector<TileLevelData> levels;
    Vorn::LevelListError error;
    for (auto _ : state) {
        LevelListTree::Read(text, levels, error);
        benchmark::DoNotOptimize(levels.data());
    }
}

void BM_LevelList_TreeWrite(benchmark::State& state) {
    // Read through JsonHelper, so both writers start from the same records.
    const std::vector<TileLevelData> levels = JsonHelper::FromJson(Text());
    for (auto _ : state) {
        std::string text = LevelListTree::Write(levels);
        benchmark::DoNotOptimize(text.data());
    }
}

}  // namespace

BENCHMARK(BM_LevelList_RawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelList_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelList_RawDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelList_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelList_TreeRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelList_TreeWrite)->Unit(benchmark::kMillisecond);
