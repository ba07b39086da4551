// The gateway to the analytics service, shaped the way a networked analytics SDK presents
// itself: one default instance, a logging switch, automatic session events, an Initialize
// that takes the project key, a device identifier and named events with integer properties.
//
// The default instance belongs to the installed context: it is made on first use (a
// LocalAnalytics over the context's data folder) and torn down with the context, which is
// how it learns that the app is over (see LocalAnalytics). A new context starts with a new
// instance, so nothing of one test's events reaches the next.
//
// The project key is a secret. No implementation writes it to the engine log, to a file or
// anywhere else it could be read back; it is taken by Initialize and not handed out again.
//
// Everything runs on the main thread; no call throws and none reports a result the caller
// has to act on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Platform {

// Property keys with their values, kept in the order they were added.
using AnalyticsProperties = std::vector<std::pair<std::string, std::int32_t>>;

class AnalyticsSdk {
public:
    AnalyticsSdk() = default;
    virtual ~AnalyticsSdk() = default;
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // The installed context's instance, made on first use over the context's data folder as
    // it is then (with none, events are not stored); nullptr with no context installed.
    static AnalyticsSdk* defaultInstance();
    // Puts `sdk` in place of the installed context's instance (the one before is torn down
    // first, so its session ends). Does nothing with no context installed.
    static void defaultInstance(std::unique_ptr<AnalyticsSdk> sdk);

    // The SDK's own diagnostic lines in the engine log. Faults are logged either way.
    virtual bool logging() const = 0;
    virtual void logging(bool enabled) = 0;

    // Session start and end lines written by the SDK itself. Takes effect at Initialize.
    virtual bool trackSessionEvents() const = 0;
    virtual void trackSessionEvents(bool enabled) = 0;

    // Starts the SDK and its session. Events logged before this are kept (up to a bound) and
    // delivered once it succeeds. A second call on a started SDK changes nothing.
    virtual void Initialize(std::string_view projectKey) = 0;
    virtual bool initialized() const = 0;

    // Identifies this installation; stays the same from one run to the next.
    virtual const std::string& deviceId() = 0;
    // The current session's identifier, or -1 before Initialize.
    virtual std::int64_t sessionId() const = 0;

    // The SDK owns the properties from here on.
    virtual void LogEvent(std::string_view name, AnalyticsProperties properties) = 0;
};

}  // namespace Vorn::Platform
