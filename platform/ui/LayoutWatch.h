// Whether anything a rectangle on screen is made from may have moved: the scene's layout
// (any placement, size, activation or order of the UI) or the screen's size. Components that
// read world rectangles every frame (what is centred, what shows, where the board fits) ask
// it first and skip the walk up the hierarchy while nothing moved.
#pragma once

#include <cstdint>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace Vorn::Platform {

class LayoutWatch {
public:
    // True at the first call and whenever the layout or the screen changed since the last.
    bool Changed(const Scene& scene) {
        const uint64_t version = scene.layoutVersion();
        const Vector2 screen = Canvas::screenSize();
        if (seen_ && version == version_ && screen == screen_)
            return false;
        seen_ = true;
        version_ = version;
        screen_ = screen;
        return true;
    }
    // The next call says true, whatever changed: for inputs that are not part of the layout.
    void Forget() { seen_ = false; }

private:
    bool seen_ = false;
    uint64_t version_ = 0;
    Vector2 screen_;
};

}  // namespace Vorn::Platform
