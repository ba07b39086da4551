// What every launch makes on worker threads: the game's pictures beside the start of SDL and
// its sounds once the first frame is up. On a machine whose cores share the host the main
// thread slows by a fraction of whatever the workers spend, so their cost counts.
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

// The sounds' samples are made on first use, by the audio device's worker: made here.
void BM_MakeSounds(benchmark::State& state) {
    for (auto _ : state) {
        const App::Sounds sounds = App::Sounds::Make();
        sounds.MakeSamples();
        benchmark::DoNotOptimize(sounds.music->samples().data());
    }
}
BENCHMARK(BM_MakeSounds)->Unit(benchmark::kMillisecond);

}  // namespace
