#include "platform/input/Input.h"

#include "platform/core/Context.h"
#include "platform/core/Engine.h"

namespace Vorn::Platform {

Input& Input::current() {
    if (Context* context = Context::current(); context && context->engine) {
        return context->engine->input();
    }
    // Code running with no engine (a tool, a unit test of one class) sees no input at all.
    thread_local Input none;
    none = Input();
    return none;
}

void Input::BeginFrame() {
    down_ = 0;
    up_ = 0;
    keysDown_ = 0;
    backTaken_ = false;
    droppedFiles_.clear();
}

void Input::PointerPressed(int button) {
    if (button < 0 || button >= 32)
        return;
    held_ |= 1u << button;
    down_ |= 1u << button;
}

void Input::PointerReleased(int button) {
    if (button < 0 || button >= 32)
        return;
    held_ &= ~(1u << button);
    up_ |= 1u << button;
}

void Input::KeyPressed(Key key) {
    const int bit = static_cast<int>(key);
    keysHeld_ |= 1u << bit;
    keysDown_ |= 1u << bit;
}

void Input::KeyReleased(Key key) {
    keysHeld_ &= ~(1u << static_cast<int>(key));
}

}  // namespace Vorn::Platform
