/*
 * Forwards log lines to a console for as long as its handle resolves, putting a prefix on warnings
 * and errors; Attach makes such a sink and registers it with the current context's log.
 */
#include "platform/ui/LogConsoleSink.h"

#include <string>

#include "platform/core/Context.h"

namespace Vorn::Platform {

void LogConsoleSink::Write(LogLevel level, std::string_view line) {
    LogConsole* console = console_.get();
    if (!console)
        return;
    switch (level) {
        case LogLevel::Warning:
            // The view is copied into an owned string, because the console keeps lines after this
            // call.
            console->Append("Warning: " + std::string(line));
            break;
        case LogLevel::Error:
            console->Append("Error: " + std::string(line));
            break;
        default:
            console->Append(std::string(line));
            break;
    }
}

std::shared_ptr<LogConsoleSink> LogConsoleSink::Attach(LogConsole& console) {
    Context* context = Context::current();
    if (!context)
        return nullptr;
    auto sink = std::make_shared<LogConsoleSink>(Ref<LogConsole>(console));
    context->log.AddSink(sink);
    return sink;
}

}  // namespace Vorn::Platform
