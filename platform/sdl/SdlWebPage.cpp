#include "platform/sdl/SdlWebPage.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/core/Context.h"
#include "platform/storage/Preferences.h"

namespace Vorn::Platform {

namespace {
std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void RunFrame() {
    if (!Frame()())
        emscripten_cancel_main_loop();
}
}  // namespace

void SdlWebPage::RunFrames(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // 0: at the browser's display rate; true: main goes no further and keeps its frame.
    emscripten_set_main_loop(RunFrame, 0, true);
}

bool SdlWebPage::PlayerHasInteracted() {
    return MAIN_THREAD_EM_ASM_INT({ return navigator.userActivation.hasBeenActive; }) != 0;
}

// The page's save (web/index.html) waits for the browser's storage to commit.
bool SdlWebPage::SaveFiles() {
    return MAIN_THREAD_EM_ASM_INT({ return Module.twinslideSaveFiles(); }) != 0;
}

// Past the page's own history entry too (web/index.html).
void SdlWebPage::GoBack() {
    MAIN_THREAD_EM_ASM({ Module.twinslideLeave(); });
}

}  // namespace Vorn::Platform

// The browser's Back (web/index.html hears it): the game's back key, pressed and released, as a
// phone's back button comes.
extern "C" EMSCRIPTEN_KEEPALIVE void twinslide_back_key() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// For the page's own checks (the browser test): a stored integer, or `fallback` when the key
// holds none.
extern "C" EMSCRIPTEN_KEEPALIVE int twinslide_preference_int(const char* key, int fallback) {
    const Vorn::Platform::Context* context = Vorn::Platform::Context::current();
    if (!context || !context->preferences || !key)
        return fallback;
    return context->preferences->GetInt(key).value_or(fallback);
}
#endif
