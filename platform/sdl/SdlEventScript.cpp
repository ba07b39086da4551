/*
 * Parses a text script into commands ordered by frame and feeds them into SDL's queue as the
 * frames come up. Load checks every line in advance, so Play can run the commands without error
 * handling; next_ marks the first one not yet played. The pushed events are read by
 * SdlBackend::PollInput, so Play has to run before it for them to count in the same frame.
 * Screenshots bypass the queue and go straight to the backend.
 */
#include "platform/sdl/SdlEventScript.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

#include "platform/sdl/SdlBackend.h"

namespace Vorn::Platform {

namespace {
// SDLK_UNKNOWN marks a name that is not in the list; Load refuses such a line, so Play gets a real
// key for each key command.
SDL_Keycode KeyNamed(const std::string& name) {
    if (name == "left")
        return SDLK_LEFT;
    if (name == "right")
        return SDLK_RIGHT;
    if (name == "up")
        return SDLK_UP;
    if (name == "down")
        return SDLK_DOWN;
    if (name == "tab")
        return SDLK_TAB;
    if (name == "return")
        return SDLK_RETURN;
    if (name == "escape")
        return SDLK_ESCAPE;
    if (name == "r")
        return SDLK_r;
    if (name == "space")
        return SDLK_SPACE;
    if (name == "c")
        return SDLK_c;
    if (name == "pageup")
        return SDLK_PAGEUP;
    if (name == "pagedown")
        return SDLK_PAGEDOWN;
    return SDLK_UNKNOWN;
}

// The position is in window points, as from a real mouse; PollInput converts it to pixels.
// SDL_PushEvent copies the event, so a local one is enough.
void PushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The pointer moving with the left button held, as in a drag.
void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// The zeroed event leaves the repeat count at 0, so PollInput takes it as a fresh press.
void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}
}  // namespace

bool SdlEventScript::Load(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string at;
        Command c;
        // Blank and comment-only lines are skipped but still counted, so the number in an error
        // matches the script.
        if (!(words >> at))
            continue;
        bool ok = at == "at" && static_cast<bool>(words >> c.frame >> c.verb) && c.frame >= 0;
        if (ok &&
            (c.verb == "click" || c.verb == "press" || c.verb == "release" || c.verb == "move")) {
            ok = static_cast<bool>(words >> c.x >> c.y);
        } else if (ok && c.verb == "key") {
            ok = static_cast<bool>(words >> c.argument) && KeyNamed(c.argument) != SDLK_UNKNOWN;
        } else if (ok && c.verb == "screenshot") {
            ok = static_cast<bool>(words >> c.argument);
        } else if (ok) {
            ok = c.verb == "quit";
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        commands_.push_back(c);
    }
    // Stable, so commands for the same frame keep their order in the script: a press written
    // before a move stays before it.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return true;
}

void SdlEventScript::Play(long frame, SdlBackend& backend) {
    // Catches up on frames that were passed over: with commands at 3 and 5, a first call with 5
    // plays both. The cursor moves only forward, so a command is not played twice.
    for (; next_ < commands_.size() && commands_[next_].frame <= frame; ++next_) {
        const Command& c = commands_[next_];
        // A click matches this test and the next, so it pushes the button down and then up in one
        // frame.
        if (c.verb == "click" || c.verb == "press")
            PushButton(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        if (c.verb == "click" || c.verb == "release")
            PushButton(SDL_MOUSEBUTTONUP, c.x, c.y);
        if (c.verb == "move")
            PushMotion(c.x, c.y);
        if (c.verb == "key") {
            PushKey(SDL_KEYDOWN, KeyNamed(c.argument));
            PushKey(SDL_KEYUP, KeyNamed(c.argument));
        }
        if (c.verb == "screenshot")
            backend.RequestScreenshot(c.argument);
        if (c.verb == "quit") {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
}

}  // namespace Vorn::Platform
