// An on-screen scrolling log: keeps the last `maxLines` diagnostic lines, oldest first, and
// shows them when `visible`. Lines arrive through Append, or from the engine log through a
// LogConsoleSink. When `output` is set, the text is written to that label at the end of a
// frame in which lines arrived (once per frame, not once per line).
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorn::Platform {

class LogConsole : public Component {
public:
    size_t maxLines = 100;
    Ref<Text> output;

    void Append(std::string line);
    void Clear();
    const std::deque<std::string>& lines() const { return lines_; }
    // The lines joined by newlines.
    std::string text() const;

    bool visible() const { return visible_; }
    void visible(bool value) { visible_ = value; }
    void ToggleVisible() { visible_ = !visible_; }

protected:
    void LateUpdate() override;

private:
    std::deque<std::string> lines_;
    bool visible_ = false;
    bool dirty_ = false;
};

}  // namespace Vorn::Platform
