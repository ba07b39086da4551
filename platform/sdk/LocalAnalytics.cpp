/*
 * Turns events into JSON lines and appends them to a file through Files. LogEvent writes at once
 * when the instance is initialised and otherwise queues the event with its time; Initialize
 * settles the device id and session id, writes the session start if sessions are tracked, then
 * drains the queue. Every event line, the destructor's session end included, goes through Write,
 * which stamps it with the ids, so both must be set before the first call.
 */
#include "platform/sdk/LocalAnalytics.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "platform/core/Log.h"

namespace Vorn::Platform {

namespace {

using SystemClock = std::chrono::system_clock;
using Json = nlohmann::ordered_json;

bool IsHexOfLength(std::string_view text, std::size_t length) {
    if (text.size() != length)
        return false;
    for (char c : text) {
        // The cast matters: isxdigit is undefined for a negative char, which a damaged file can
        // well contain.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Drops the newline that LoadOrMakeDeviceId stores after the id, which would otherwise fail the
// length check. The result is a view into the caller's text and must not outlive it.
std::string_view TrimmedRight(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

std::int64_t Milliseconds(SystemClock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

std::string IsoUtc(SystemClock::time_point at) {
    const std::int64_t ms = Milliseconds(at);
    // Floor division, so a time before 1970 still gets a millisecond part in 0..999.
    std::int64_t seconds = ms / 1000;
    std::int64_t fraction = ms % 1000;
    // For example, -250 ms divides into 0 s and -250 ms; the correction makes that -1 s and 750
    // ms, printed as 1969-12-31T23:59:59.750Z.
    if (fraction < 0) {
        fraction += 1000;
        --seconds;
    }
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&whole, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &parts);
    return fmt::format("{}.{:03}Z", stamp, fraction);
}

// Each of the four words is padded to eight digits, so the id has exactly the 32 that
// LoadOrMakeDeviceId expects when it reads the file back.
std::string MakeDeviceId() {
    std::array<std::uint32_t, 4> words{};
    try {
        std::random_device device;
        for (auto& word : words)
            word = device();
    } catch (const std::exception&) {
        // No entropy source: the clock and an address still make ids differ between devices
        // and runs, which is all an analytics id needs.
        std::seed_seq seed{
            static_cast<std::uint32_t>(SystemClock::now().time_since_epoch().count()),
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&words))};
        std::mt19937 generator(seed);
        // Refills all four words, also those the device may have delivered before it threw.
        for (auto& word : words)
            word = generator();
    }
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::optional<Files> files)
    : LocalAnalytics(std::move(files), Options{}) {}

LocalAnalytics::LocalAnalytics(std::optional<Files> files, Options options)
    : files_(std::move(files)), options_(std::move(options)) {}

LocalAnalytics::~LocalAnalytics() {
    // Asks whether a start line was due, not whether tracking is on now, since trackSessionEvents
    // can change after Initialize.
    if (!sessionStarted_ || !files_)
        return;
    std::error_code ec;
    // With the error code overload a file system error counts as a missing folder instead of
    // throwing out of the destructor.
    if (!std::filesystem::is_directory(files_->dataFolder(), ec))
        return;
    // The context may already be going; diagnostics now would land on stderr of a closing app.
    logging_ = false;
    Write(sessionEndEvent, {}, Now());
}

SystemClock::time_point LocalAnalytics::Now() const {
    return options_.clock ? options_.clock() : SystemClock::now();
}

void LocalAnalytics::Initialize(std::string_view projectKey) {
    if (initialized_) {
        if (logging_)
            Log::Info("LocalAnalytics: already initialised; Initialize ignored");
        return;
    }
    // Returns before initialized_ is set, so a later call with a key still works.
    if (projectKey.empty()) {
        Log::Warning(
            "LocalAnalytics: Initialize without a project key; the SDK stays off and events "
            "keep waiting");
        return;
    }
    if (!IsHexOfLength(projectKey, 32)) {
        Log::Warning(
            "LocalAnalytics: the project key is not 32 hexadecimal digits; taken as given");
    }

    LoadOrMakeDeviceId();
    // One reading serves both the session id and the start line, so the two name the same
    // millisecond.
    const auto now = Now();
    initialized_ = true;
    sessionId_ = Milliseconds(now);
    if (logging_) {
        Log::Info(fmt::format("LocalAnalytics: initialised; device {}, session {}", deviceId_,
                              sessionId_));
    }
    if (trackSessions_) {
        sessionStarted_ = true;
        Write(sessionStartEvent, {}, now);
    }

    std::vector<Pending> waiting = std::move(pending_);
    pending_.clear();
    // Waiting events keep their own times, so these lines can show earlier times than the session
    // start written above them.
    for (const Pending& event : waiting)
        Write(event.name, event.properties, event.at);
    if (droppedBeforeInitialize_ > 0) {
        Log::Warning(fmt::format(
            "LocalAnalytics: {} events logged before Initialize were dropped (the first {} were "
            "kept)",
            droppedBeforeInitialize_, pendingLimit));
        droppedBeforeInitialize_ = 0;
    }
}

// May be called before Initialize; the first call can read or write the id file.
const std::string& LocalAnalytics::deviceId() {
    LoadOrMakeDeviceId();
    return deviceId_;
}

void LocalAnalytics::LogEvent(std::string_view name, AnalyticsProperties properties) {
    if (initialized_) {
        Write(name, properties, Now());
        return;
    }
    if (pending_.size() >= pendingLimit) {
        // Counts every drop but warns only when the count was zero: with 64 events waiting, the
        // 65th warns and the 66th is just counted.
        if (droppedBeforeInitialize_++ == 0) {
            Log::Warning(fmt::format(
                "LocalAnalytics: {} events wait for Initialize; later ones are dropped until it "
                "is called",
                pendingLimit));
        }
        return;
    }
    if (logging_)
        Log::Info(fmt::format("LocalAnalytics: {} waits for Initialize", name));
    pending_.push_back({std::string(name), std::move(properties), Now()});
}

// Every path leaves deviceId_ filled, so the work, its file access and its warnings happen once
// per instance.
void LocalAnalytics::LoadOrMakeDeviceId() {
    if (!deviceId_.empty())
        return;
    if (!files_) {
        deviceId_ = MakeDeviceId();
        return;
    }
    const std::string& file = options_.deviceIdFile;
    if (files_->Exists(file)) {
        std::string bytes;
        // A file that cannot be read may still hold a good id, so it is left as it is and nothing
        // is written over it.
        if (FileResult read = files_->Read(file, bytes); !read) {
            Log::Warning("LocalAnalytics: cannot read the device id: " + read.error +
                         "; a new id serves this run only");
            deviceId_ = MakeDeviceId();
            return;
        }
        const std::string_view stored = TrimmedRight(bytes);
        if (IsHexOfLength(stored, 32)) {
            deviceId_ = std::string(stored);
            return;
        }
        const std::filesystem::path aside = files_->TimeStampedName(file + "-damaged", "");
        // If the move fails, return before the write below, which would replace the very file that
        // was to be kept.
        if (FileResult moved = files_->Move(file, aside); !moved) {
            Log::Warning("LocalAnalytics: '" + files_->Resolve(file).string() +
                         "' holds no device id and cannot be moved aside: " + moved.error +
                         "; a new id serves this run only");
            deviceId_ = MakeDeviceId();
            return;
        }
        Log::Warning("LocalAnalytics: '" + files_->Resolve(file).string() +
                     "' held no device id; kept it as '" + aside.string() + "' and made a new id");
    }
    // Reached only when there was no id file or the damaged one has been moved away. The id is set
    // before it is stored, so a failed write still leaves one to use.
    deviceId_ = MakeDeviceId();
    if (FileResult written = files_->WriteAtomic(file, deviceId_ + "\n"); !written) {
        Log::Warning("LocalAnalytics: cannot store the device id: " + written.error +
                     "; it serves this run only");
    }
}

bool LocalAnalytics::Write(std::string_view name, const AnalyticsProperties& properties,
                           SystemClock::time_point at) {
    if (!files_) {
        // One flag covers both a missing data folder and a failed append, so an instance warns of
        // lost events at most once.
        if (!writeFailureReported_) {
            writeFailureReported_ = true;
            Log::Warning("LocalAnalytics: no data folder; events are not stored");
        }
        return false;
    }
    Json props = Json::object();
    for (const auto& [key, value] : properties)
        props[key] = value;
    // The ordered JSON type writes the fields in the order they are assigned here.
    Json line = Json::object();
    line["time"] = IsoUtc(at);
    line["session"] = sessionId_;
    line["device"] = deviceId();
    line["event"] = std::string(name);
    line["properties"] = props;
    // Replacing bad UTF-8 rather than throwing: an odd event name must not stop the frame.
    constexpr auto replace = Json::error_handler_t::replace;
    // An indent of -1 puts everything on one line, and JSON escapes line breaks inside strings, so
    // one event is exactly one line. Other non-ASCII text stays as UTF-8.
    std::string text = line.dump(-1, ' ', false, replace);
    text += '\n';
    // The newline goes out in the same append as its event, not in a second one that could fail
    // separately.
    if (FileResult appended = files_->Append(options_.eventFile, text); !appended) {
        if (!writeFailureReported_) {
            writeFailureReported_ = true;
            Log::Warning("LocalAnalytics: " + appended.error + "; events are being lost");
        }
        return false;
    }
    if (logging_) {
        Log::Info(
            fmt::format("LocalAnalytics: logged {} {}", name, props.dump(-1, ' ', false, replace)));
    }
    return true;
}

}  // namespace Vorn::Platform
