// The command line of twinslide.
#pragma once

#include <optional>
#include <string>

namespace Vorn::App {

struct AppOptions {
    // More than a year of frames at 60 a second.
    static constexpr long kMaxFrames = 2147483647;

    std::string dataDir;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool listLevels = false;
    std::string importFile;  // a level file whose levels are added after the player's own
    std::string script;      // a file of scripted input events (for tests and benchmarks)
    long frames = 0;         // quit after this many frames (up to kMaxFrames); 0 runs until closed
    bool reportFirstFrame = false;  // print the wall-clock time of the first presented frame

    // The options, or the exit status when the program should end at once (help: 0, a bad
    // flag: 2, with the message already printed).
    static std::optional<AppOptions> Parse(int argc, char** argv, int& exitStatus);
};

}  // namespace Vorn::App
