// The soak: a long session of random play over the shipped pack, on the scene the app's own
// builder makes, stepped on the headless backend. Every input goes through the real input
// path as a player's keys would (moves, Tab, restarts, the win and lose panels' buttons, the
// info panel, hints, the control type, the back key to the home screen and Play again), and
// the process's resident memory is read at intervals: a session that runs for days must not
// grow. It fails (exit status 1) when the peak resident memory of the second half is above
// that of the first half, or when the game logged an error.
//
// Usage: twinslide_soak [--moves N] [--seed S] [--fps F] [--sqlite]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "app/Content.h"
#include "app/GameScene.h"
#include "app/Screens.h"
#include "board/BubblesController.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/storage/SqlitePreferences.h"
#include "platform/ui/FocusNavigator.h"
#include "ui/AnimatedPanel.h"

using namespace Vorn;
using Platform::Key;

namespace {

struct Memory {
    long rssKiB = 0;
    long peakKiB = 0;  // VmHWM: the most the process has held resident so far
};

Memory ReadMemory() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            memory.rssKiB = std::stol(line.substr(6));
        else if (line.starts_with("VmHWM:"))
            memory.peakKiB = std::stol(line.substr(6));
    }
    return memory;
}

// Counts what the game logs at warning and error level, keeping nothing but the first error:
// a sink that kept every line would itself grow without bound.
class CountingLog : public Platform::LogSink {
public:
    void Write(Platform::LogLevel level, std::string_view line) override {
        if (level == Platform::LogLevel::Warning)
            ++warnings;
        if (level == Platform::LogLevel::Error && errors++ == 0)
            firstError = line;
    }
    long warnings = 0;
    long errors = 0;
    std::string firstError;
};

}  // namespace

int main(int argc, char** argv) {
    long target = 1'000'000;
    unsigned seed = 1;
    double fps = 30;
    bool sqlite = false;
    CLI::App cli{"Random play on the shipped scene, headless, with resident memory watched."};
    cli.add_option("--moves", target,
                   "Move requests to make (arrow keys on a board that takes a move)")
        ->check(CLI::Range(2L, 1'000'000'000L));
    cli.add_option("--seed", seed, "Seed of the random play");
    cli.add_option("--fps", fps, "Frames per second of game time")->check(CLI::Range(1.0, 240.0));
    cli.add_flag("--sqlite", sqlite,
                 "Keep progress in the real SQLite store (a durable commit "
                 "per write) rather than in memory");
    CLI11_PARSE(cli, argc, argv);

    Platform::HeadlessRig rig;
    // The rig's log capture and the recording audio device keep everything they see; a soak
    // keeps counts only.
    rig.context().log.RemoveSink(&rig.log());
    auto log = std::make_shared<CountingLog>();
    rig.context().log.AddSink(log);
    auto& audio = static_cast<Platform::RecordingAudioDevice&>(*rig.context().audio);
    if (sqlite) {
        rig.context().preferences =
            Platform::SqlitePreferences::Open(rig.dataFolder() / "preferences.sqlite3");
    }
    const App::Content content = App::Content::Make();
    const App::GameScene scene = App::BuildGameScene(rig.scene(), content);

    long wins = 0;
    long losses = 0;
    scene.winPanel->onShow.Add([&] { ++wins; });
    scene.losePanel->onShow.Add([&] { ++losses; });

    const double frameSeconds = 1 / fps;
    long frames = 0;
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            rig.backend().Advance(frameSeconds);
            rig.engine().Step();
        }
        frames += n;
        audio.ClearRecord();
    };
    const auto press = [&](Key key, int after) {
        rig.backend().PressKey(key);
        step(after);
    };

    // A first start: the consent panel takes the keys and has Accept focused; then Play on
    // the home screen.
    step(10);
    press(Key::Enter, 10);
    press(Key::Enter, static_cast<int>(fps));

    std::mt19937 random(seed);
    const auto chance = [&](int oneIn) { return random() % oneIn == 0; };
    constexpr Key arrows[] = {Key::Left, Key::Right, Key::Up, Key::Down};

    long moves = 0;
    long splits = 0;
    long restarts = 0;
    long panelsOpened = 0;
    long homeTrips = 0;
    const long samples = 200;
    const long sampleEvery = std::max(1L, target / samples);
    Memory firstHalf;
    Memory secondHalf;
    Memory atHalf;
    const Memory atStart = ReadMemory();
    const auto started = std::chrono::steady_clock::now();

    // Frames waited for the board to take a move; a board with no ball left (the home screen
    // and Play again after a finished level) takes none until a restart, which comes after
    // three seconds, as a player's would.
    int waited = 0;
    int enteredOnPanel = 0;
    while (moves < target) {
        const int after = 1 + static_cast<int>(random() % 3);
        if (scene.winPanel->gameObject().activeSelf() ||
            scene.losePanel->gameObject().activeSelf()) {
            // Next level on a win panel, retry on a lose panel (their focused buttons), once
            // the panel is in; with nothing focused, an arrow brings the focus back first. A
            // full-screen ad over the panel takes no Enter: the back key closes it, as a
            // player's would.
            if (++enteredOnPanel > 6) {
                press(Key::Escape, static_cast<int>(fps / 2));
                enteredOnPanel = 0;
            } else if (scene.focus->focused()) {
                press(Key::Enter, static_cast<int>(fps / 2));
            } else {
                press(arrows[random() % 4], after);
            }
            continue;
        }
        enteredOnPanel = 0;
        if (!scene.rules->canSwipe || scene.rules->bubblesPositions.empty()) {
            if (++waited < 3 * fps) {
                step(1);  // halves on their way, or a failed move on show
            } else {
                // On the game screen a restart; on another screen (the menu buttons of the
                // panels lead home) Play, which has the focus there.
                if (scene.screens->IsShowing(scene.gameScreen.get())) {
                    press(Key::R, after);
                    ++restarts;
                } else {
                    press(Key::Enter, static_cast<int>(fps));
                }
                waited = 0;
            }
            continue;
        }
        waited = 0;
        if (chance(400)) {
            // The back key: from the game screen (or a panel) to the home screen, then Play.
            press(Key::Escape, static_cast<int>(fps));
            press(Key::Enter, static_cast<int>(fps));
            ++homeTrips;
        } else if (chance(150)) {
            press(Key::R, after);
            ++restarts;
        } else if (chance(300)) {
            // The info panel, and closing it again.
            press(Key::I, static_cast<int>(fps / 2));
            press(Key::Enter, static_cast<int>(fps / 2));
            ++panelsOpened;
        } else if (chance(1000)) {
            press(Key::H, after);
        } else if (chance(2000)) {
            press(Key::C, after);
        } else if (chance(5)) {
            press(Key::Tab, after);
        } else {
            press(arrows[random() % 4], after);
            if (!scene.rules->canSwipe)
                ++splits;
            ++moves;
            if (moves % sampleEvery == 0) {
                const Memory now = ReadMemory();
                Memory& half = moves <= target / 2 ? firstHalf : secondHalf;
                half.rssKiB = std::max(half.rssKiB, now.rssKiB);
                if (moves <= target / 2)
                    atHalf = now;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const Memory atEnd = ReadMemory();

    std::printf("soak: %ld moves (%ld splits), %ld frames at %.0f fps (%.0f s of play) in %.1f s\n",
                moves, splits, frames, fps, static_cast<double>(frames) / fps, seconds);
    std::printf(
        "play: %ld wins, %ld losses, %ld restarts, %ld info panels, %ld trips home; "
        "store: %s\n",
        wins, losses, restarts, panelsOpened, homeTrips, sqlite ? "SQLite" : "memory");
    std::printf(
        "resident memory: %ld KiB at start; peak %ld KiB over the first half, %ld KiB "
        "over the second; VmHWM %ld KiB at half time, %ld KiB at the end\n",
        atStart.rssKiB, firstHalf.rssKiB, secondHalf.rssKiB, atHalf.peakKiB, atEnd.peakKiB);
    std::printf("log: %ld warnings, %ld errors%s%s\n", log->warnings, log->errors,
                log->errors ? "; first: " : "", log->firstError.c_str());

    bool ok = true;
    if (secondHalf.rssKiB > firstHalf.rssKiB) {
        std::printf("FAIL: resident memory grew in the second half\n");
        ok = false;
    }
    if (log->errors) {
        std::printf("FAIL: the game logged errors\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
