// A UI text label. Game code writes its text; the renderer draws it with the shipped font.
//
// Labels do not catch the pointer unless asked (`raycastTarget` is false by default): a
// label on a button must not stand between the finger and the button behind it, and a
// caption over the board must not swallow taps meant for the board.
#pragma once

#include <string>

#include "platform/core/Vector.h"
#include "platform/ui/Graphic.h"

namespace Vorn::Platform {

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void text(std::string value) {
        text_ = std::move(value);
        ++writeCount_;
    }
    // Every write counts, changed or not: labels are cheap to read and costly to lay out, so
    // callers that write each frame are worth catching.
    int writeCount() const { return writeCount_; }

    float fontSize = 48;

private:
    std::string text_;
    int writeCount_ = 0;
};

}  // namespace Vorn::Platform
