/*
 * While the panel is open, LateUpdate rebuilds the rows from the log's stored lines, wrapped with
 * `rowChars`. The sink made in Awake stays attached until OnDestroy.
 */
#include "app/ConsoleView.h"

#include <deque>
#include <string>

#include "app/TextWrap.h"
#include "platform/core/Context.h"

namespace Vorn::App {

void ConsoleView::Awake() {
    if (console)
        sink_ = Platform::LogConsoleSink::Attach(*console);
}

void ConsoleView::OnDestroy() {
    // The context may already be gone at teardown; then there is no log to detach from.
    if (Platform::Context* context = Platform::Context::current(); context && sink_)
        context->log.RemoveSink(sink_.get());
    sink_.reset();
}

void ConsoleView::LateUpdate() {
    Platform::LogConsole* log = console.get();
    if (!log)
        return;
    const bool open = panel && panel->activeInHierarchy();
    log->visible(open);
    if (!open)
        return;
    // Filled from the newest line upwards until the rows are full.
    std::deque<std::string> shown;
    const auto& lines = log->lines();
    for (auto line = lines.rbegin(); line != lines.rend() && shown.size() < rows.size(); ++line) {
        const std::vector<std::string> parts = WrapText(*line, rowChars, rows.size());
        // Last part first, as each goes to the front: with two rows left, a three-part line loses
        // its first part.
        for (auto part = parts.rbegin(); part != parts.rend() && shown.size() < rows.size(); ++part)
            shown.push_front(*part);
    }
    // Padding follows the text, so a short log starts at the top row.
    while (shown.size() < rows.size())
        shown.push_back("");
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] && rows[i]->text() != shown[i])
            rows[i]->text(shown[i]);
    }
}

}  // namespace Vorn::App
