/*
 * Declares the options to CLI11, which fills most fields directly, then checks by hand the two
 * values taken as text: the window size and the frame count. CLI11's own errors and the ones
 * thrown here share the base CLI::ParseError, so one catch turns them all into an exit status.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <string>

namespace Vorn::App {

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitStatus) {
    AppOptions o;
    CLI::App cli{"Twinslide: split the ball, cover the stars.", "twinslide"};
    std::string window;
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for progress, saved levels and logs (default: $TWINSLIDE_DATA_DIR, "
                   "else the per-user data folder)");
    cli.add_option("--window", window, "Window size in points, WIDTHxHEIGHT (default 540x960)");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    cli.add_flag("--list-levels", o.listLevels,
                 "Print one line per level with your progress, and exit");
    cli.add_option("--import", o.importFile,
                   "Add the levels of a level FILE after your own and open the editor on the "
                   "first of them (a file that cannot be read changes nothing)");
    cli.add_option("--script", o.script, "Play scripted input events from FILE (for tests)");
    // Read as text: CLI11 would take a number past a long's range in silence, and state the
    // bound of a negative one as a 300-digit double.
    std::string frames;
    const CLI::Option* framesOption = cli.add_option(
        "--frames", frames,
        "Quit after N frames, 0 to " + std::to_string(kMaxFrames) + " (for tests and benchmarks)");
    cli.add_flag("--report-first-frame", o.reportFirstFrame,
                 "Print \"first frame NANOSECONDS\" (wall clock) once the first frame is shown");
    try {
        cli.parse(argc, argv);
        if (!window.empty()) {
            char x = 0;
            int w = 0;
            int h = 0;
            char rest = 0;
            // The fourth conversion succeeds only on leftover text: "540x960" gives 3, "540x960p"
            // gives 4 and "540" gives 1, so exactly 3 means nothing follows the height.
            if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 ||
                (x != 'x' && x != 'X') || w < 160 || h < 160 || w > 16384 || h > 16384) {
                throw CLI::ValidationError(
                    "--window", "expected WIDTHxHEIGHT, each 160 to 16384, got " + window);
            }
            o.width = w;
            o.height = h;
        }
        // Asks whether the option was given, not whether its text is empty: empty text then
        // reaches from_chars and is refused, while an absent option leaves frames at 0.
        if (framesOption->count() > 0) {
            const char* end = frames.data() + frames.size();
            auto [stop, error] = std::from_chars(frames.data(), end, o.frames);
            // from_chars stops at the first character it cannot use, so "12x" yields 12 with stop
            // short of end; a number too big for long sets error instead.
            if (error != std::errc() || stop != end || o.frames < 0 || o.frames > kMaxFrames) {
                throw CLI::ValidationError("--frames", "expected a whole number from 0 to " +
                                                           std::to_string(kMaxFrames) + ", got " +
                                                           frames);
            }
        }
    } catch (const CLI::ParseError& e) {
        // cli.exit prints the message and returns the error's own code; any code but 0 becomes 2.
        exitStatus = cli.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }
    return o;
}

}  // namespace Vorn::App
