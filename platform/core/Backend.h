// What the engine needs of a backend: a clock, this frame's input, drawing, and the screen.
// platform/sdl/ is the real one; platform/headless/ drives tests with a manual clock and a
// scripted pointer.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Vector.h"

namespace Vorn::Platform {

class Input;
class Scene;

class Backend {
public:
    virtual ~Backend() = default;

    // Monotonic seconds.
    virtual double Now() = 0;
    // Writes this frame's events into `input` (after the engine's BeginFrame).
    virtual void PollInput(Input& input) = 0;
    // Draws the scene and presents the frame.
    virtual void Present(Scene& scene) = 0;
    // Whether the frame just presented showed something new or had input arrive for it; a
    // backend that cannot tell says yes, and the engine never rests on it (see Engine).
    virtual bool frameChanged() const { return true; }
    // Waits until input arrives or `seconds` pass (infinity: until input).
    virtual void WaitForEvents(double /*seconds*/) {}
    // The drawable size in pixels.
    virtual Vector2 screenSize() const = 0;
    // The user closed the window (or the system asked the app to end).
    virtual bool quitRequested() const = 0;
    // The system has put the app out of view: a phone's app sent to the background, a
    // window minimised. The engine pauses until it is back (see Engine).
    virtual bool appPaused() const { return false; }
    // Keep the screen on while the game runs (a phone would dim it otherwise).
    virtual void SetKeepScreenOn(bool /*on*/) {}
    // Hands an address to the system to open; false when nothing could open it.
    virtual bool OpenUrl(const char* /*url*/) { return false; }
    // Puts the text on the system clipboard; false when there is none or it refused.
    virtual bool SetClipboardText(const std::string& /*text*/) { return false; }

    // Called once a screen capture has ended: "" when the file is written, else what went
    // wrong.
    using CaptureDone = std::function<void(const std::string& error)>;
    // Captures the screen as drawn into a PNG file at `path` (a full path, created or
    // replaced). `done` may run before this returns or up to a frame later, never twice.
    virtual void CaptureScreen(const std::string& path, CaptureDone done) {
        if (done)
            done(path + ": this backend cannot capture the screen");
    }
};

}  // namespace Vorn::Platform
