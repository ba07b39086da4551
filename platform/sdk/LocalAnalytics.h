// The analytics SDK of this build. It keeps everything on the device: each event becomes one
// JSON line appended to a file in the data folder ("analytics.jsonl" unless told otherwise):
//
//   {"time":"2024-05-01T09:30:00.250Z","session":1714555800250,"device":"<32 hex digits>",
//    "event":"WinLevel","properties":{"Pack":0,"Level":4,"Time":12,"Stars":3}}
//
// - "time": when the event was logged, UTC, ISO 8601 with milliseconds.
// - "session": milliseconds since 1970-01-01 UTC at Initialize. An instance has one session.
// - "properties": in the order given. A repeated key keeps its first place and its last value.
//
// Sessions. With session tracking on at Initialize, a "session_start" line comes first, and a
// "session_end" line is written when the instance is destroyed; both carry empty properties,
// and an end line is written exactly when a start line was. The default instance lives in the
// context, which the app drops after its frame loop has ended and every component has had
// OnApplicationQuit, so the end line is the last one of a run. The destructor, not a
// component's quit hook, because the SDK is no scene object: it outlives scene loads and has
// to close its session however the loop ends. A killed process writes no end line; a start
// without an end is how a reader of the file tells that.
//
// Events logged before Initialize wait in memory, in order, stamped with the time they were
// logged, and are written just after the session start. Only the first `pendingLimit` are
// kept: a scene that never starts the SDK would otherwise pile them up without end. Later ones
// are dropped, with a warning in the engine log at the first drop and the number lost at
// Initialize, so what reaches the file is a complete record of the start of the run.
// Events still waiting when an instance that was never initialised goes are lost with it.
//
// The device id is 128 random bits in lowercase hex, made the first time it is needed and kept
// in a file of the data folder ("analytics-device-id"), so later runs reuse it. A file there
// that holds no id is moved aside, never overwritten, and a new id is made; an id that cannot
// be stored lasts for this run only.
//
// The project key is checked and then forgotten: an empty key leaves the SDK uninitialised
// (events keep waiting), a key that is not 32 hexadecimal digits is taken with a warning. A
// local SDK has nowhere to send the key, so keeping it would only be one more place for it to
// leak from. No log line and no file ever holds it.
//
// A line that cannot be appended is lost, with a warning the first time. The instance keeps
// its own copy of the data folder's Files, so it depends on no other object's lifetime; a data
// folder that is gone by the time the session ends is not brought back for the end line.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/storage/Files.h"

namespace Vorn::Platform {

class LocalAnalytics final : public AnalyticsSdk {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Options {
        std::string eventFile = "analytics.jsonl";
        std::string deviceIdFile = "analytics-device-id";
        // Wall-clock time for stamps and the session id; the system clock when empty.
        Clock clock;
    };

    static constexpr std::size_t pendingLimit = 64;
    static constexpr const char* sessionStartEvent = "session_start";
    static constexpr const char* sessionEndEvent = "session_end";

    // Without files nothing is stored: events are counted as lost and the device id lasts for
    // this instance only.
    explicit LocalAnalytics(std::optional<Files> files);
    LocalAnalytics(std::optional<Files> files, Options options);
    ~LocalAnalytics() override;

    bool logging() const override { return logging_; }
    void logging(bool enabled) override { logging_ = enabled; }
    bool trackSessionEvents() const override { return trackSessions_; }
    void trackSessionEvents(bool enabled) override { trackSessions_ = enabled; }

    void Initialize(std::string_view projectKey) override;
    bool initialized() const override { return initialized_; }
    const std::string& deviceId() override;
    std::int64_t sessionId() const override { return sessionId_; }
    void LogEvent(std::string_view name, AnalyticsProperties properties) override;

    const Options& options() const { return options_; }

private:
    struct Pending {
        std::string name;
        AnalyticsProperties properties;
        std::chrono::system_clock::time_point at;
    };

    std::chrono::system_clock::time_point Now() const;
    void LoadOrMakeDeviceId();
    // Returns false when the line could not be stored.
    bool Write(std::string_view name, const AnalyticsProperties& properties,
               std::chrono::system_clock::time_point at);

    std::optional<Files> files_;
    Options options_;
    bool logging_ = false;
    bool trackSessions_ = false;
    bool initialized_ = false;
    bool sessionStarted_ = false;
    bool writeFailureReported_ = false;
    std::int64_t sessionId_ = -1;
    std::string deviceId_;
    std::vector<Pending> pending_;
    std::size_t droppedBeforeInitialize_ = 0;
};

}  // namespace Vorn::Platform
