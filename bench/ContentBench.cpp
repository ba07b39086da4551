// What every launch makes before its first frame, beside the start of SDL: the game's pictures
// and its sounds. They run on worker threads, and on a machine whose cores share the host the
// main thread's start slows by a fraction of whatever the workers spend, so their cost counts.
#include <benchmark/benchmark.h>

#include "app/ProceduralArt.h"
#include "app/ProceduralSounds.h"

namespace {

using namespace Vorn;

void BM_PaintArt(benchmark::State& state) {
    for (auto _ : state) {
        Platform::PictureLibrary art = App::PaintArt();
        benchmark::DoNotOptimize(art);
    }
}
BENCHMARK(BM_PaintArt)->Unit(benchmark::kMillisecond);

void BM_MakeSounds(benchmark::State& state) {
    for (auto _ : state) {
        App::Sounds sounds = App::Sounds::Make();
        benchmark::DoNotOptimize(sounds);
    }
}
BENCHMARK(BM_MakeSounds)->Unit(benchmark::kMillisecond);

}  // namespace
