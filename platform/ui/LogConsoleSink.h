// Feeds the engine log into an on-screen LogConsole. Warnings and errors are prefixed with
// their level so they stand out in the scroll. Holds the console by handle: lines logged
// after the console is gone are dropped.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/LogConsole.h"

namespace Vorn::Platform {

class LogConsoleSink : public LogSink {
public:
    explicit LogConsoleSink(Ref<LogConsole> console) : console_(console) {}
    void Write(LogLevel level, std::string_view line) override;

    // Adds a sink for `console` to the installed context's log and returns it (to remove it
    // later with Log::RemoveSink); nullptr when no context is installed.
    static std::shared_ptr<LogConsoleSink> Attach(LogConsole& console);

private:
    Ref<LogConsole> console_;
};

}  // namespace Vorn::Platform
