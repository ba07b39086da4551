#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/display/PictureLibrary.h"
#include "platform/input/Input.h"

namespace {

using Vorn::Platform::SdlBackend;
using Size = SdlBackend::WindowSize;

// A window asked for larger than the display can show opens at what the usable area holds.
TEST(SdlBackendTest, TheWindowIsCappedAtTheDisplaysUsableArea) {
    const struct {
        Size wanted, usable, opened;
    } cases[] = {
        {{540, 960}, {1920, 1050}, {540, 960}},
        {{16384, 16384}, {1920, 1050}, {1920, 1050}},
        {{540, 1200}, {1920, 1050}, {540, 1050}},
        {{2560, 600}, {1920, 1050}, {1920, 600}},
        {{1920, 1050}, {1920, 1050}, {1920, 1050}},
        {{16384, 16384}, {0, 0}, {16384, 16384}},  // no area known: nothing to cap to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted.width) + "x" + std::to_string(c.wanted.height));
        EXPECT_EQ(SdlBackend::FitWindow(c.wanted, c.usable), c.opened);
    }
}

// What the system says of the app's view: sent to the background and back (a phone),
// minimised and back (a desktop's window manager, which may announce the return only as the
// window shown or exposed again).
TEST(SdlBackendTest, TheAppIsPausedWhileTheSystemHasItOutOfViewAndQuitsWhenTheSystemEndsIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Vorn::Platform::PictureLibrary art;
    std::string error;
    auto backend = SdlBackend::Create({}, art, error);
    ASSERT_TRUE(backend) << error;
    Vorn::Platform::Input input;
    const auto after = [&](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_WINDOWEVENT)
            e.window.event = windowEvent;
        SDL_PushEvent(&e);
        input.BeginFrame();
        backend->PollInput(input);
        return backend->appPaused();
    };
    EXPECT_FALSE(backend->appPaused());
    const struct {
        Uint32 type;
        Uint8 windowEvent;
        bool paused;
    } steps[] = {
        {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERBACKGROUND, 0, true},
        {SDL_APP_WILLENTERFOREGROUND, 0, false},
        {SDL_APP_DIDENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
    };
    int i = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        EXPECT_EQ(after(step.type, step.windowEvent), step.paused);
    }

    // Text dragged onto the window is let go of (LeakSanitizer sees it otherwise); a device
    // reset leaves a backend that goes on.
    SDL_Event drop{};
    drop.type = SDL_DROPTEXT;
    drop.drop.file = SDL_strdup("some words");
    SDL_PushEvent(&drop);
    EXPECT_FALSE(after(SDL_RENDER_DEVICE_RESET));

    // The system ending the app in the background is a quit: the scene still writes its last
    // state as the loop ends.
    EXPECT_FALSE(backend->quitRequested());
    after(SDL_APP_DIDENTERBACKGROUND);
    after(SDL_APP_TERMINATING);
    EXPECT_TRUE(backend->quitRequested());
}

}  // namespace
