// The instructions of a frame's logic, counted by callgrind: the shipped scene built by the
// app's own builder on the headless backend (so drawing is not in the figure), with counting
// switched on only around the frames measured. bench/frame_instructions.sh runs it under
// valgrind and divides by the frames; run bare, it only steps the frames.
//
// Phases, each counted apart: the home screen at rest, the game screen at rest, the frames
// of a move that ends the first level (the win, its panel, the next level opened), and the
// frames of a move that leaves a level in play.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "app/Content.h"
#include "app/GameScene.h"
#include "app/Screens.h"
#include "board/BubblesController.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/SqlitePreferences.h"
#include "play/GameManager.h"

using namespace Vorn;

namespace {

// Counts `frames` frames under the name `phase` (callgrind dumps one part per phase).
void Count(const char* phase, int frames, const std::function<void()>& frame) {
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < frames; ++i)
        frame();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(phase);
    std::printf("%s %d\n", phase, frames);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    Platform::HeadlessRig rig;
    rig.context().preferences =
        Platform::SqlitePreferences::Open(rig.dataFolder() / "preferences.sqlite3");
    rig.backend().SetScreenSize({1080, 1920});
    const App::Content content = App::Content::Make();
    content.sounds.MakeSamples();  // the audio worker has, by the time anything plays
    App::GameScene scene = App::BuildGameScene(rig.scene(), content);
    rig.StepSeconds(3);  // start-up: the banner, the panels settle

    Count("home-rest", frames, [&] { rig.Step(); });

    scene.screens->ShowGame();
    rig.StepSeconds(3);  // the slide, the board framed, the tutorial begins
    Count("game-rest", frames, [&] { rig.Step(); });

    // One move: the split sets off, the halves travel and land, the move is counted.
    constexpr int moveFrames = 30;
    int moves = 0;
    Count("move", frames, [&] {
        if (moves % moveFrames == 0) {
            CALLGRIND_TOGGLE_COLLECT;  // the restart is not part of the move
            scene.game->Restart();
            rig.Step();
            CALLGRIND_TOGGLE_COLLECT;
            scene.rules->Swipe(Cell::right());
        }
        ++moves;
        rig.Step();
    });

    // A move that leaves the level in play (the first level's one move always ends it, with
    // its panel and, the first time, the next level opened): the fourth level has two moves;
    // the first direction that keeps it going is the one counted.
    constexpr int levelOfTwoMoves = 3;
    const auto start = [&] {
        scene.game->StartLevel(levelOfTwoMoves, false);
        rig.StepSeconds(1);
    };
    Cell way = Cell::right();
    for (const Cell candidate : {Cell::right(), Cell::left(), Cell::up(), Cell::down()}) {
        start();
        scene.rules->Swipe(candidate);
        rig.Step(moveFrames);
        if (scene.game->playing()) {
            way = candidate;
            break;
        }
    }
    moves = 0;
    Count("move-on", frames, [&] {
        if (moves % moveFrames == 0) {
            CALLGRIND_TOGGLE_COLLECT;
            start();
            CALLGRIND_TOGGLE_COLLECT;
            scene.rules->Swipe(way);
        }
        ++moves;
        rig.Step();
    });
    return 0;
}
