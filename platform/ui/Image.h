// A UI picture: `sprite` names the picture (the renderer maps the id to an image; an empty id
// draws a plain rectangle of `color`). `fillAmount` 0..1 draws that share of the picture
// from the left, for bars and timers. Images catch the pointer by default, as backdrops and
// buttons need; a decoration that should not block clears `raycastTarget`.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace Vorn::Platform {

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    std::string sprite;
    float fillAmount = 1;
};

}  // namespace Vorn::Platform
