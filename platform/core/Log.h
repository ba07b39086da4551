// The engine log: one place every line goes through, fanned out to sinks (stderr, a file,
// the in-game console, a capture for tests). Game code writes through the static helpers,
// which reach the log of the installed context, or stderr when there is none.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const LogSink* sink);
    void Write(LogLevel level, std::string_view line);

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Writes "level: line" to stderr; warnings and errors only unless `verbose`.
class StderrLogSink : public LogSink {
public:
    explicit StderrLogSink(bool verbose = true) : verbose_(verbose) {}
    void Write(LogLevel level, std::string_view line) override;

private:
    bool verbose_;
};

// Appends time-stamped lines to a file, flushed per line so a crash keeps what came before.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool isOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line, for tests that check what was logged.
class CaptureLogSink : public LogSink {
public:
    void Write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
    bool Contains(std::string_view fragment) const;
    std::vector<std::string> lines;
};

}  // namespace Vorn::Platform
