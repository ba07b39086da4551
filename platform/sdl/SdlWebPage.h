// The game as a page in a web browser (the emscripten build only). The browser runs the frame
// loop, sound may start only once the player has touched, clicked or pressed a key on the
// page, and the data folder is an in-memory file system that the page (web/index.html) fills
// from the browser's persistent storage (IndexedDB, through emscripten's IDBFS) before main
// and that SaveFiles copies back.
#pragma once

#include <functional>

namespace Vorn::Platform {

class SdlWebPage {
public:
    // Hands the frame loop to the browser: `frame` runs once per display frame until it
    // returns false. Does not return to the caller, whose locals stay alive for the frames.
    static void RunFrames(std::function<bool()> frame);
    // True once the player has interacted with the page (the browsers' rule for sound).
    static bool PlayerHasInteracted();
    // Copies what changed in the data folder to the browser's persistent storage and returns
    // once the browser has committed it (a few milliseconds; at most 5 s, then false): a
    // save reported done survives a reload or a closed tab right after.
    static bool SaveFiles();
    // Leaves the page for the one before it in the browser's history, if there is one.
    static void GoBack();
};

}  // namespace Vorn::Platform
