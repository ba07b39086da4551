/*
 * Appending and clearing only edit the queue and raise a dirty flag; the late update then joins
 * the lines and writes them to the label.
 */
#include "platform/ui/LogConsole.h"

namespace Vorn::Platform {

void LogConsole::Append(std::string line) {
    lines_.push_back(std::move(line));
    // A loop, because maxLines may have been lowered by more than one.
    while (lines_.size() > maxLines)
        lines_.pop_front();
    dirty_ = true;
}

void LogConsole::Clear() {
    lines_.clear();
    dirty_ = true;
}

std::string LogConsole::text() const {
    std::string joined;
    for (const std::string& line : lines_) {
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    return joined;
}

void LogConsole::LateUpdate() {
    if (!dirty_)
        return;
    dirty_ = false;
    if (Text* label = output.get())
        label->text(text());
}

}  // namespace Vorn::Platform
