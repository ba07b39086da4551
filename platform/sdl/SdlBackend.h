// The real backend: an SDL2 window with its renderer, the clock, input events, the screen
// saver, addresses, the clipboard and screenshots.
//
// Pixels everywhere: the drawable size (SDL_GetRendererOutputSize) is the screen size the
// cameras and canvases use, and pointer positions are converted from window points into
// that pixel space, so a high-density screen is drawn sharp and taps land where they look.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Backend.h"
#include "platform/display/PictureLibrary.h"
#include "platform/sdl/SdlFontFace.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace Vorn::Platform {

class SdlRenderer;

class SdlBackend : public Backend {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        std::string title = "Twinslide";
        // The UI font's face, being opened (on a worker beside the start of SDL); a font that
        // cannot be used gives way to the system font, with a log line, and without a face
        // being opened the system font is used.
        SdlFontFace::Opening font;
        // The smallest window the player may make, in window units: below it the screens'
        // layouts would put controls over each other.
        int minWidth = 360;
        int minHeight = 360;
    };

    struct WindowSize {
        int width = 0;
        int height = 0;
        friend bool operator==(const WindowSize&, const WindowSize&) = default;
    };
    // The window size that the display's usable area (no panels, no docks) can show: each
    // side capped at the area's; an unknown area (0) caps nothing. Create opens the window at
    // this size, with a log line when it differs from the size asked for.
    static WindowSize FitWindow(WindowSize wanted, WindowSize usable);

    // Opens the window; nullptr with `error` set when SDL cannot.
    static std::unique_ptr<SdlBackend> Create(const Options& options, const PictureLibrary& art,
                                              std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    double Now() override;
    void PollInput(Input& input) override;
    // Draws and presents only a frame that shows something new (or one the window needs
    // again: shown, exposed, resized); the frame pacing holds either way.
    void Present(Scene& scene) override;
    bool frameChanged() const override { return frameChanged_; }
    void WaitForEvents(double seconds) override;
    // Read at the start and after each frame's events: the canvas and the rectangles' caches
    // ask for it many times a frame, and each query of SDL goes down to the GL driver.
    Vector2 screenSize() const override { return pixels_; }
    bool quitRequested() const override { return quitRequested_; }
    // Sent to the background (a phone) or minimised (a desktop), until back.
    bool appPaused() const override { return appPaused_; }
    void SetKeepScreenOn(bool on) override;
    bool OpenUrl(const char* url) override;

    bool SetClipboardText(const std::string& text) override;
    // Saves the next presented frame as a PNG; the result is known after that frame.
    void RequestScreenshot(std::string path) { CaptureScreen(path, nullptr); }
    // A capture asked for while another waits for its frame replaces it; the one replaced
    // reports that it was not taken.
    void CaptureScreen(const std::string& path, CaptureDone done) override;
    const std::string& lastScreenshotError() const { return screenshotError_; }
    int presentedFrames() const { return presentedFrames_; }
    // Frames run, presented or not.
    int steppedFrames() const { return steppedFrames_; }
    // Called once, right after the first frame is on screen (launch-time measurements).
    std::function<void()> onFirstPresent;
    // For a process about to end: the destructor then leaves the window, the renderer and
    // SDL's video to the system, which takes them back at once with the process, instead of
    // tearing the GL context down piece by piece while the player waits for the quit.
    void LeaveToTheSystem() { leftToTheSystem_ = true; }

private:
    SdlBackend() = default;
    Vector2 WindowToPixels(float x, float y) const;
    void ReadScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    bool quitRequested_ = false;
    bool appPaused_ = false;
    std::string screenshotPath_;
    CaptureDone screenshotDone_;
    std::string screenshotError_;
    int presentedFrames_ = 0;
    int steppedFrames_ = 0;
    std::unique_ptr<SDL_Event> waited_;  // the event that ended a wait, not read yet
    bool eventsSeen_ = false;            // input or window events read for this frame
    bool redrawNeeded_ = true;           // the window lost what it showed, or never showed anything
    bool frameChanged_ = true;
    bool leftToTheSystem_ = false;
    double frequency_ = 1;
    Vector2 pixels_;
#ifndef __EMSCRIPTEN__
    double lastPresent_ = 0;  // a page's frames are paced by the browser
#endif
};

}  // namespace Vorn::Platform
