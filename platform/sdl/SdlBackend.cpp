/*
 * Opens the SDL2 window and renderer, turns SDL's events into calls on Input, and draws, captures
 * and paces frames. Create builds everything or returns null; after that a frame is a PollInput
 * followed by a Present. PollInput leaves behind the screen size, eventsSeen_ and redrawNeeded_,
 * and Present uses them to decide whether to draw and what to report as changed. WaitForEvents can
 * sleep between frames and hands the event that woke it to the next PollInput through waited_.
 * CaptureScreen merely records a request, which a later Present fulfils.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

#include "platform/input/Input.h"
#include "platform/sdl/SdlRenderer.h"

namespace Vorn::Platform {

namespace {
// Goes by keycode, not scancode, so the letters follow the player's keyboard layout. Keys without
// an entry give Key::None, which PollInput filters out before it calls Input.
Key MapKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_r:
            return Key::R;
        case SDLK_i:
            return Key::I;
        case SDLK_c:
            return Key::C;
        case SDLK_h:
            return Key::H;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        default:
            return Key::None;
    }
}

// SDL numbers the middle button before the right one; here right is 1 and middle is 2, so the SDL
// value cannot be used by subtracting one.
int MapButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

// The sides are capped separately, so the shape may change: 540x960 in a usable area of 1920x900
// becomes 540x900. If either side of the area is unknown, neither is capped.
SdlBackend::WindowSize SdlBackend::FitWindow(WindowSize wanted, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0)
        return wanted;
    return {std::min(wanted.width, usable.width), std::min(wanted.height, usable.height)};
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, const PictureLibrary& art,
                                               std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    WindowSize size{options.width, options.height};
    // Drivers that draw into memory have no display to fit.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_Rect usable{};
    // The driver name is known only after the video start above. A fullscreen window takes the
    // desktop's size, so it needs no fitting, and a failed query of the bounds keeps the size
    // asked for.
    if (!options.fullscreen && driver != "offscreen" && driver != "dummy" &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = FitWindow(size, {usable.w, usable.h});
        if (size.width != options.width || size.height != options.height) {
            Log::Warning("the window of " + std::to_string(options.width) + "x" +
                         std::to_string(options.height) +
                         " does not fit the display's usable area of " + std::to_string(usable.w) +
                         "x" + std::to_string(usable.h) + "; it opens at " +
                         std::to_string(size.width) + "x" + std::to_string(size.height));
        }
    }
    // From here on a failure just returns: the destructor of this half-built backend releases
    // whatever exists and balances the SDL start above. The constructor is private, so make_unique
    // cannot be used.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    // With high DPI allowed the drawable may have more pixels than the window has points, which is
    // why pointer positions go through WindowToPixels.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!backend->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(backend->window_, options.minWidth, options.minHeight);
    // The index -1 lets SDL take the first render driver that supports these flags.
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!backend->renderer_) {
        // Machines without a GPU driver still get a game, drawn in software.
        backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!backend->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
    // The drawer works on this renderer, so it is made after it and must be destroyed before it.
    backend->drawer_ = std::make_unique<SdlRenderer>(backend->renderer_, art, options.font);
    backend->frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    // Gives screenSize() a real value before the first PollInput.
    backend->ReadScreenSize();
    return backend;
}

SdlBackend::~SdlBackend() {
    // Returning here skips the explicit teardown, but drawer_ is still destroyed as a member
    // afterwards, while its renderer is alive.
    if (leftToTheSystem_)
        return;
    drawer_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    // SDL counts subsystem starts, so this undoes the one in Create and leaves other subsystems,
    // such as audio, running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Seconds from an arbitrary starting point: use differences between two readings, not the value
// itself.
double SdlBackend::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_;
}

void SdlBackend::ReadScreenSize() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    pixels_ = {static_cast<float>(w), static_cast<float>(h)};
}

// Scales window points to pixels and flips y, since SDL counts down from the top and the result
// counts up from the bottom. In a 540x960 window with 1080x1920 pixels, the point (100, 200)
// becomes (200, 1920 - 400) = (200, 1520). A window side of zero gives scale 1 instead of a
// division by zero.
Vector2 SdlBackend::WindowToPixels(float x, float y) const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vector2 pixels = screenSize();
    const float sx = ww > 0 ? pixels.x / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? pixels.y / static_cast<float>(wh) : 1;
    return {x * sx, pixels.y - y * sy};
}

// Touches are rebuilt from the previous frame's list because SDL reports fingers only when they
// change. A finger that ended was visible for one frame and is dropped here; the others stay as
// Stationary unless an event below updates them.
void SdlBackend::PollInput(Input& input) {
    std::vector<Touch> touches;
    for (int i = 0; i < input.touchCount(); ++i) {
        Touch t = input.GetTouch(i);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            continue;
        t.phase = TouchPhase::Stationary;
        touches.push_back(t);
    }
    auto touch = [&](const SDL_TouchFingerEvent& f, TouchPhase phase) {
        const Vector2 pixels = screenSize();
        // Finger positions come as fractions of the window with y down: (0.5, 0.25) on 1080x1920
        // pixels is (540, 1440). A known finger is updated in place, so each id has one entry.
        const Vector2 at{f.x * pixels.x, (1 - f.y) * pixels.y};
        const int id = static_cast<int>(f.fingerId);
        for (Touch& t : touches) {
            if (t.fingerId == id) {
                t.position = at;
                t.phase = phase;
                return;
            }
        }
        touches.push_back({id, at, phase});
    };

    SDL_Event e;
    eventsSeen_ = false;
    auto next = [&] {
        if (waited_) {
            // The held event is copied out before the temporary pointer frees it, and waited_ is
            // left null, so the next turn goes on to SDL's queue.
            e = *std::exchange(waited_, nullptr);
            return true;
        }
        return SDL_PollEvent(&e) == 1;
    };
    while (next()) {
        // Set for events that nothing below handles too; Present then reports the frame as changed
        // even if it draws nothing.
        eventsSeen_ = true;
        switch (e.type) {
            case SDL_WINDOWEVENT:
                redrawNeeded_ = true;
                ReadScreenSize();  // the events after it in this frame see the new size
                // Any sign that the window is in view again ends a pause: a game left
                // paused by a window manager that never says "restored" would be frozen.
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        appPaused_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        appPaused_ = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                appPaused_ = true;
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                appPaused_ = false;
                break;
            // Here the render targets lost their contents but the textures still exist; after a
            // device reset the textures themselves are gone, so the drawer has to forget them as
            // well.
            case SDL_RENDER_TARGETS_RESET:
                redrawNeeded_ = true;
                break;
            case SDL_RENDER_DEVICE_RESET:
                if (drawer_)
                    drawer_->ForgetTextures();
                redrawNeeded_ = true;
                break;
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            case SDL_APP_TERMINATING:
#ifndef __EMSCRIPTEN__
                // A phone's system ending the app: end as on a quit.
                quitRequested_ = true;
#endif
                // On a web page it is the page being unloaded (a reload, a closed tab), with
                // every save already committed: a quit there would go back in the browser's
                // history and cancel the reload.
                break;
            case SDL_MOUSEMOTION:
                input.PointerMoved(
                    WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The position goes first, so the press lands where the button went down even when
                // no motion event came before it.
                input.PointerMoved(
                    WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                input.PointerPressed(MapButton(e.button.button));
                break;
            case SDL_MOUSEBUTTONUP:
                input.PointerMoved(
                    WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                input.PointerReleased(MapButton(e.button.button));
                break;
            case SDL_FINGERDOWN:
                touch(e.tfinger, TouchPhase::Began);
                break;
            case SDL_FINGERMOTION:
                touch(e.tfinger, TouchPhase::Moved);
                break;
            case SDL_FINGERUP:
                touch(e.tfinger, TouchPhase::Ended);
                break;
            case SDL_KEYDOWN:
                // A held key keeps sending key-down events; those repeats are ignored, so one hold
                // is one press.
                if (e.key.repeat == 0 && MapKey(e.key.keysym.sym) != Key::None) {
                    input.KeyPressed(MapKey(e.key.keysym.sym));
                }
                break;
            case SDL_DROPFILE:
                if (e.drop.file) {
                    input.FileDropped(e.drop.file);
                    // SDL gives the string to the receiver of the event, so it is freed here and
                    // the pointer passed to FileDropped is valid only during that call.
                    SDL_free(e.drop.file);
                }
                break;
            case SDL_DROPTEXT:  // text dragged onto the window: nothing takes it
                SDL_free(e.drop.file);
                break;
            case SDL_KEYUP:
                if (MapKey(e.key.keysym.sym) != Key::None)
                    input.KeyReleased(MapKey(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }
    // Shift has no entry in MapKey, so its state is taken from SDL's modifiers once the queue is
    // empty.
    input.ShiftHeld((SDL_GetModState() & KMOD_SHIFT) != 0);
    input.SetTouches(std::move(touches));
    // After this frame's window events: a resize shows in the frame it arrives in.
    ReadScreenSize();
}

void SdlBackend::Present(Scene& scene) {
    ++steppedFrames_;
    // A waiting capture forces a draw, since an unchanged scene might otherwise be skipped and the
    // capture would go on waiting.
    const bool force = redrawNeeded_ || !screenshotPath_.empty();
    const bool drew = drawer_->Draw(scene, screenSize(), force);
    redrawNeeded_ = false;
    frameChanged_ = drew || eventsSeen_;
    if (drew) {
        if (!screenshotPath_.empty()) {
            // Read back before SDL_RenderPresent, after which the back buffer's contents are no
            // longer defined.
            screenshotError_ = drawer_->SavePng(screenshotPath_, screenSize());
            screenshotPath_.clear();
            // The path is cleared and the callback moved out before it is called, so the callback
            // may itself ask for another capture.
            if (CaptureDone done = std::exchange(screenshotDone_, nullptr))
                done(screenshotError_);
        }
        SDL_RenderPresent(renderer_);
        if (++presentedFrames_ == 1 && onFirstPresent)
            onFirstPresent();
    }
#ifndef __EMSCRIPTEN__
    // Held to 60 frames a second whatever the renderer does: offscreen and software renderers
    // present at once (some while claiming vsync), and a phone shows no more than 60 anyway;
    // the rest would be battery. With a real vsync the present itself has waited already.
    const double frame = 1.0 / 60;
    // Runs for undrawn frames too, where no vsync wait holds the loop back. With 10 ms elapsed,
    // about 6.67 ms remain, and the cast cuts the delay to 6 ms.
    const double elapsed = Now() - lastPresent_;
    if (elapsed < frame)
        SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000));
    lastPresent_ = Now();
#endif  // a page's frames are paced by the browser
}

void SdlBackend::WaitForEvents(double seconds) {
    // The event that ends the wait is taken off the queue (as a waiting program does) and
    // read first by the next PollInput, so the order of events holds.
    SDL_Event e;
    bool woken = false;
    // Endless waiting needs its own call, because the timed one below is capped at the largest
    // int, about 24.8 days in milliseconds. The cap also keeps the conversion from double within
    // int's range.
    if (seconds == std::numeric_limits<double>::infinity()) {
        woken = SDL_WaitEvent(&e) == 1;
    } else {
        // Rounded up: a wake a little early would only find the moment not come yet.
        const double ms = std::ceil(seconds * 1000);
        woken = SDL_WaitEventTimeout(&e, ms >= std::numeric_limits<int>::max()
                                             ? std::numeric_limits<int>::max()
                                             : static_cast<int>(ms)) == 1;
    }
    // On a timeout waited_ is left as it was. It holds a single event, so a PollInput must come
    // between two waits or the second event replaces the first.
    if (woken)
        waited_ = std::make_unique<SDL_Event>(e);
}

void SdlBackend::SetKeepScreenOn(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlBackend::OpenUrl(const char* url) {
    return SDL_OpenURL(url) == 0;
}

bool SdlBackend::SetClipboardText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void SdlBackend::CaptureScreen(const std::string& path, CaptureDone done) {
    // An empty screenshotPath_ means that no capture is waiting, so an empty path cannot be stored
    // as a request. A capture already waiting is left in place.
    if (path.empty()) {
        if (done)
            done("no file given for the screen capture");
        return;
    }
    // The message needs the old path, so screenshotPath_ is overwritten only after this call. A
    // replaced request without a callback is dropped silently.
    if (CaptureDone replaced = std::exchange(screenshotDone_, std::move(done)))
        replaced(screenshotPath_ + ": not captured, another capture took its frame");
    screenshotPath_ = path;
}

}  // namespace Vorn::Platform
