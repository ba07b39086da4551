#include "platform/headless/HeadlessBackend.h"

namespace Vorn::Platform {

void HeadlessBackend::PollInput(Input& input) {
    for (Key key : heldKeys_)
        input.KeyReleased(key);
    heldKeys_.clear();
    input.PointerMoved(pointer_);
    for (int button : pressed_)
        input.PointerPressed(button);
    for (int button : released_)
        input.PointerReleased(button);
    for (Key key : keys_) {
        input.KeyPressed(key);
        heldKeys_.push_back(key);  // a scripted key is a tap: released on the next frame
    }
    input.ShiftHeld(shift_);
    input.SetTouches(touches_);
    pressed_.clear();
    released_.clear();
    keys_.clear();
}

bool HeadlessBackend::OpenUrl(const char* url) {
    openedUrls_.emplace_back(url);
    return true;
}

}  // namespace Vorn::Platform
