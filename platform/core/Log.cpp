/*
 * Fans each log line out to a log's sinks in the order they were added, and implements the stderr,
 * file and capture sinks. The static helpers look up the current context on every call, so the log
 * they reach follows whichever context is installed then. Sinks are held by shared pointer and
 * live at least as long as a log lists them.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <ctime>

#include "platform/core/Context.h"

namespace Vorn::Platform {

namespace {
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// With no context, a temporary sink is used; it is verbose by default, so info lines reach stderr
// too.
void WriteToCurrent(LogLevel level, std::string_view line) {
    if (Context* context = Context::current()) {
        context->log.Write(level, line);
    } else {
        StderrLogSink().Write(level, line);
    }
}
}  // namespace

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
    std::erase_if(sinks_, [sink](const auto& s) { return s.get() == sink; });
}

void Log::Write(LogLevel level, std::string_view line) {
    // A sink may add or remove sinks while writing; walk a copy.
    auto sinks = sinks_;
    // A sink removed during this loop still gets the line, kept alive by the copy; one added gets
    // the next.
    for (auto& sink : sinks)
        sink->Write(level, line);
}

void Log::Info(std::string_view line) {
    WriteToCurrent(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    WriteToCurrent(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    WriteToCurrent(LogLevel::Error, line);
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
    if (!verbose_ && level == LogLevel::Info)
        return;
    // The precision bounds the read, because a string_view need not end in a null character.
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

// Append mode keeps earlier contents. If opening fails, file_ stays null and Write drops its
// lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (file_)
        std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    if (!file_)
        return;
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &parts);
    std::fprintf(file_, "%s %s: %.*s\n", stamp, LevelName(level), static_cast<int>(line.size()),
                 line.data());
    std::fflush(file_);
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(), [fragment](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

}  // namespace Vorn::Platform
