// A UI text label. Game code writes its text; the renderer draws it with the shipped font.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {

class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void text(std::string value) {
        text_ = std::move(value);
        ++writeCount_;
    }
    // Every write counts, changed or not: labels are cheap to read and costly to lay out, so
    // callers that write each frame are worth catching.
    int writeCount() const { return writeCount_; }

    Color color = Color::white();
    float fontSize = 48;

private:
    std::string text_;
    int writeCount_ = 0;
};

}  // namespace Vorn::Platform
