// The CPU cost of the game's frames, on the shipped scene built by the app's own builder and
// stepped on the headless backend (so drawing is not in the figure; the engine, the game's
// components, tweens, routines and UI layout are).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Content.h"
#include "app/GameScene.h"
#include "board/BubblesController.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/SqlitePreferences.h"
#include "play/GameManager.h"

namespace {

using namespace Vorn;

// The game scene on a rig whose preferences are the real SQLite store, so every write the
// game makes is a durable commit, as on a phone.
struct ShippedGame {
    Platform::HeadlessRig rig;
    App::Content content = App::Content::Make();
    App::GameScene scene;

    ShippedGame() {
        content.sounds.MakeSamples();  // the audio worker has, by the time anything plays
        rig.context().preferences =
            Platform::SqlitePreferences::Open(rig.dataFolder() / "preferences.sqlite3");
        rig.backend().SetScreenSize({1080, 1920});
        scene = App::BuildGameScene(rig.scene(), content);
        rig.StepSeconds(2);  // start-up: the first level, the banner, the panels settle
    }
};

// What the scene adds to a launch on the main thread: the game screen built on a fresh store
// and its first frame stepped (the window, the drawing, and the content made on workers are
// not in it).
void SceneStart(benchmark::State& state) {
    const App::Content content = App::Content::Make();
    for (auto _ : state) {
        state.PauseTiming();
        {
            Platform::HeadlessRig rig;
            rig.backend().SetScreenSize({1080, 1920});
            state.ResumeTiming();
            rig.context().preferences =
                Platform::SqlitePreferences::Open(rig.dataFolder() / "preferences.sqlite3");
            App::BuildGameScene(rig.scene(), content);
            rig.Step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(SceneStart)->Unit(benchmark::kMillisecond);

// A frame of play with nothing moving but the clock, the tutorial's finger and the banner.
void FrameOfPlay(benchmark::State& state) {
    ShippedGame game;
    for (auto _ : state)
        game.rig.Step();
}
BENCHMARK(FrameOfPlay)->Unit(benchmark::kMicrosecond);

// The frames of one move: the split sets off, the halves travel and land, the move is counted.
void FramesOfAMove(benchmark::State& state) {
    ShippedGame game;
    constexpr int frames = 30;
    for (auto _ : state) {
        state.PauseTiming();
        game.scene.game->Restart();
        game.rig.Step();
        state.ResumeTiming();
        game.scene.rules->Swipe(Cell::right());
        game.rig.Step(frames);
    }
    state.counters["frames"] =
        benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FramesOfAMove)->Unit(benchmark::kMicrosecond);

// The one frame in which the first level is won: the landing, the win, the panel, and the
// progress written to the store in one durable commit.
void WinningFrame(benchmark::State& state) {
    ShippedGame game;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.scene.game->Restart();
        game.rig.Step();
        game.scene.rules->Swipe(Cell::right());
        game.rig.Step(11);  // 0.18 s of the 0.2 s split
        state.ResumeTiming();
        while (game.scene.game->playing()) {
            game.rig.Step();
            ++frames;
        }
    }
    // One frame per iteration when the timing is right: the landing frame is the winning one.
    state.counters["frames_per_win"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WinningFrame)->Unit(benchmark::kMillisecond);

}  // namespace
