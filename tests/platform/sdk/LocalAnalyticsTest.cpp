/*
 * Checks what LocalAnalytics writes to its event file, its device id file and the log. Make builds
 * an instance with a clock that reads now, so tests move time by adding to now and can expect
 * exact stamps. Events logged before Initialize wait in memory; Initialize opens the session and
 * writes them after any session_start, and destruction writes session_end. Tests that need the
 * closing line therefore end an inner block before they read the file.
 */
#include "platform/sdk/LocalAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "tests/platform/sdk/AnalyticsFile.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn::Platform;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Vorn::Testing::AllFileBytes;
using Vorn::Testing::ReadAnalyticsLines;
using Vorn::Testing::ReadAnalyticsSummaries;
using Vorn::Testing::Summaries;
using SystemClock = std::chrono::system_clock;

namespace {

// Has the form of a proper key and so draws no malformed-key warning; tests that count log lines
// depend on that.
constexpr const char* projectKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// 2024-02-29T23:59:59.007Z: a leap day a moment before midnight, so a stamp that is off by a
// day, a month or a millisecond digit shows.
const SystemClock::time_point leapNight =
    std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + 23h + 59min + 59s + 7ms;

// A session id is the time of Initialize in milliseconds since the epoch, which this computes for
// comparison.
std::int64_t Ms(SystemClock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

class LocalAnalyticsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so context and log exist before scope and this body
    // use them. On the way out scope ends first, before the context it made current.
    LocalAnalyticsTest() : scope(context) { context.log.AddSink(log); }

    std::unique_ptr<LocalAnalytics> Make(const std::filesystem::path& where) {
        LocalAnalytics::Options options;
        // Reads now through this at every call, so a test can move time under a living instance,
        // which must not outlive the fixture.
        options.clock = [this] { return now; };
        return std::make_unique<LocalAnalytics>(Files(where), std::move(options));
    }
    std::unique_ptr<LocalAnalytics> Make() { return Make(folder.path()); }

    std::filesystem::path EventFile() const { return folder / "analytics.jsonl"; }

    Vorn::Testing::TempFolder folder;
    Context context;
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    ContextScope scope;
    SystemClock::time_point now = leapNight;
};

TEST_F(LocalAnalyticsTest, EventsReadBackInOrderWithTimeSessionDeviceAndOrderedProperties) {
    auto sdk = Make();
    sdk->trackSessionEvents(true);
    sdk->Initialize(projectKey);
    sdk->LogEvent("Alpha", {{"Zed", 1}, {"Alpha", -2}, {"Mid", INT32_MAX}});
    // 59.007 seconds plus 1.243 is 60.250, so the stamp rolls over to 2024-03-01T00:00:00.250Z.
    now += 1243ms;  // over midnight into March
    sdk->LogEvent("Beta", {});
    sdk->LogEvent("Gamma", {{"Min", INT32_MIN}});
    // A repeated name keeps its first place but takes its last value, so A, B, A with 1, 2, 3 is
    // stored as A=3 B=2.
    sdk->LogEvent("Twice", {{"A", 1}, {"B", 2}, {"A", 3}});

    const auto lines = ReadAnalyticsLines(EventFile());
    EXPECT_THAT(Summaries(lines),
                ElementsAre("session_start", "Alpha Zed=1 Alpha=-2 Mid=2147483647", "Beta",
                            "Gamma Min=-2147483648", "Twice A=3 B=2"));
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<std::string> times = {"2024-02-29T23:59:59.007Z", "2024-02-29T23:59:59.007Z",
                                            "2024-03-01T00:00:00.250Z", "2024-03-01T00:00:00.250Z",
                                            "2024-03-01T00:00:00.250Z"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> fields;
        for (const auto& [key, value] : lines[i].items())
            fields.push_back(key);
        // The lines are parsed as ordered_json, which keeps the order of the file, so this also
        // fixes the order of the fields on disk.
        EXPECT_THAT(fields, ElementsAre("time", "session", "device", "event", "properties"));
        EXPECT_EQ(lines[i]["time"], times[i]);
        // The id stays at the moment of Initialize, while the time of later events moves on.
        EXPECT_EQ(lines[i]["session"], Ms(leapNight));
        EXPECT_EQ(lines[i]["device"], sdk->deviceId());
    }
    EXPECT_EQ(sdk->sessionId(), Ms(leapNight));
}

TEST_F(LocalAnalyticsTest, SessionLinesComeInPairsWhenTrackingIsOnAtInitialize) {
    struct Case {
        const char* name;
        bool trackBefore;
        bool initialize;
        bool trackAfter;
        std::vector<std::string> expected;
    };
    // The flag counts as it stands at Initialize. Switching it on later adds no session lines, and
    // switching it off later does not lose the end of a session whose start is already written.
    const std::vector<Case> cases = {
        {"tracking on", true, true, true, {"session_start", "E", "session_end"}},
        {"tracking off", false, true, false, {"E"}},
        {"tracking switched on after Initialize", false, true, true, {"E"}},
        {"tracking switched off after Initialize",
         true,
         true,
         false,
         {"session_start", "E", "session_end"}},
        {"never initialised", true, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vorn::Testing::TempFolder own;
        // Takes back the 90 seconds added by the round before, so the fixed teardown stamp holds
        // in every case.
        now = leapNight;
        {
            auto sdk = Make(own.path());
            sdk->trackSessionEvents(c.trackBefore);
            if (c.initialize)
                sdk->Initialize(projectKey);
            sdk->trackSessionEvents(c.trackAfter);
            sdk->LogEvent("E", {});
            // Only the destructor runs after this; 23:59:59.007 plus 90 seconds gives the
            // 00:01:29.007 expected of session_end.
            now += 90s;
        }
        const auto lines = ReadAnalyticsLines(own / "analytics.jsonl");
        EXPECT_EQ(Summaries(lines), c.expected);
        if (!lines.empty() && Summaries(lines).back() == "session_end") {
            EXPECT_EQ(lines.back()["time"], "2024-03-01T00:01:29.007Z") << "stamped at teardown";
            EXPECT_EQ(lines.back()["session"], lines.front()["session"]);
        }
    }
}

TEST_F(LocalAnalyticsTest, DeviceIdIsRandomHexKeptInTheFolderAndReusedByLaterInstances) {
    std::string first;
    {
        auto sdk = Make();
        // Asking for the id is enough to create it, even before Initialize, and everything later
        // must agree with this value.
        first = sdk->deviceId();
        EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
        sdk->Initialize(projectKey);
        EXPECT_EQ(sdk->deviceId(), first) << "Initialize keeps the id handed out before it";
        sdk->LogEvent("E", {});
    }
    std::string stored;
    ASSERT_TRUE(Files(folder.path()).Read("analytics-device-id", stored));
    EXPECT_EQ(stored, first + "\n");

    {
        auto again = Make();
        again->Initialize(projectKey);
        again->LogEvent("E", {});
        EXPECT_EQ(again->deviceId(), first);
    }
    const auto lines = ReadAnalyticsLines(EventFile());
    // Both instances append to one file, so one that started the file over would leave a single
    // line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["device"], first);
    EXPECT_EQ(lines[1]["device"], first);

    const Vorn::Testing::TempFolder elsewhere;
    EXPECT_NE(Make(elsewhere.path())->deviceId(), first) << "another installation, another id";
}

TEST_F(LocalAnalyticsTest, DeviceIdFileWithoutAnIdIsKeptAsideAndReplaced) {
    // Near misses of 32 hexadecimal digits: the third has 31 and reaches 32 characters only with
    // its newline, the fourth has 33 digits, and the fifth has the right length but a space in the
    // middle.
    const std::vector<std::string> contents = {
        "", "not an id\n", "0123456789abcdef0123456789abcde\n", "0123456789abcdef0123456789abcdef0",
        "0123456789abcdef 123456789abcdef"};
    for (const std::string& content : contents) {
        SCOPED_TRACE("stored: \"" + content + "\"");
        const Vorn::Testing::TempFolder own;
        const Files files(own.path());
        ASSERT_TRUE(files.WriteAtomic("analytics-device-id", content));
        // The log is shared by all rounds; without this, the warning of an earlier round would
        // satisfy the check at the end.
        log->lines.clear();

        const std::string id = Make(own.path())->deviceId();
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
        std::string stored;
        ASSERT_TRUE(files.Read("analytics-device-id", stored));
        EXPECT_EQ(stored, id + "\n");

        // The name of the kept file is matched by its beginning only, and exactly one such file
        // may exist.
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(own.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("analytics-device-id-damaged"))
                aside.push_back(name);
        }
        ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept";
        std::string kept;
        ASSERT_TRUE(files.Read(aside[0], kept));
        EXPECT_EQ(kept, content);
        EXPECT_TRUE(log->Contains("analytics-device-id")) << "the warning names the file";
    }
}

TEST_F(LocalAnalyticsTest, ProjectKeyReachesNeitherTheLogNorAnyFile) {
    // A well-formed key, and one that draws the malformed-key warning.
    for (const std::string key : {projectKey, "my-secret-project-key"}) {
        SCOPED_TRACE(key);
        const Vorn::Testing::TempFolder own;
        log->lines.clear();
        {
            auto sdk = Make(own.path());
            sdk->logging(true);
            sdk->trackSessionEvents(true);
            sdk->LogEvent("Before", {{"N", 1}});
            sdk->Initialize(key);
            // The repeated call takes the path of an SDK that is already initialised, which must
            // not log the key either.
            sdk->Initialize(key);
            sdk->LogEvent("After", {{"N", 2}});
        }
        // Makes sure that waiting events, direct events and the session's end were all written; on
        // an empty file the search below would pass without proving anything.
        ASSERT_THAT(ReadAnalyticsSummaries(own / "analytics.jsonl"),
                    ElementsAre("session_start", "Before N=1", "After N=2", "session_end"));
        ASSERT_FALSE(log->lines.empty()) << "logging was on, so there are lines to search";
        for (const std::string& line : log->lines)
            EXPECT_THAT(line, Not(HasSubstr(key)));
        EXPECT_THAT(AllFileBytes(own.path()), Not(HasSubstr(key)));
    }
}

TEST_F(LocalAnalyticsTest, EventsBeforeInitializeWaitAndFollowTheSessionStart) {
    auto sdk = Make();
    sdk->trackSessionEvents(true);
    sdk->LogEvent("First", {{"Pack", 1}, {"Level", 2}});
    now += 1s;
    sdk->LogEvent("Second", {});
    EXPECT_FALSE(std::filesystem::exists(EventFile())) << "nothing is written before Initialize";

    now += 1s;
    sdk->Initialize(projectKey);
    sdk->LogEvent("Third", {});

    const auto lines = ReadAnalyticsLines(EventFile());
    EXPECT_THAT(Summaries(lines),
                ElementsAre("session_start", "First Pack=1 Level=2", "Second", "Third"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["time"], "2024-02-29T23:59:59.007Z") << "stamped when logged";
    EXPECT_EQ(lines[2]["time"], "2024-03-01T00:00:00.007Z");
    // Waiting events join the session that Initialize opened two seconds after the first of them,
    // though they keep their own earlier stamps.
    for (const auto& line : lines)
        EXPECT_EQ(line["session"], Ms(leapNight + 2s));
}

TEST_F(LocalAnalyticsTest, OnlyTheFirstEventsBeforeInitializeAreKept) {
    auto sdk = Make();
    // Six more than fit, which is the count the warning at Initialize has to name.
    const int logged = static_cast<int>(LocalAnalytics::pendingLimit) + 6;
    for (int i = 0; i < logged; ++i)
        sdk->LogEvent("E", {{"N", i}});
    // Copied now because Initialize adds a second line with the total.
    std::vector<std::string> warnings = log->lines;
    ASSERT_EQ(warnings.size(), 1u) << "one warning at the first drop, not one per event";
    EXPECT_THAT(warnings[0], HasSubstr("dropped"));

    sdk->Initialize(projectKey);
    sdk->LogEvent("After", {});

    std::vector<std::string> expected;
    // The oldest events are the ones kept: N runs from 0 to pendingLimit - 1, and the last six are
    // missing.
    for (size_t i = 0; i < LocalAnalytics::pendingLimit; ++i) {
        expected.push_back("E N=" + std::to_string(i));
    }
    expected.push_back("After");
    EXPECT_EQ(ReadAnalyticsSummaries(EventFile()), expected);
    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_THAT(log->lines[1], HasSubstr("6 events logged before Initialize were dropped"));
}

TEST_F(LocalAnalyticsTest, EmptyKeyLeavesTheSdkOffWithEventsStillWaiting) {
    auto sdk = Make();
    sdk->LogEvent("E", {});
    sdk->Initialize("");
    EXPECT_FALSE(sdk->initialized());
    // -1 means no session. The refused call leaves the waiting event alone, so the proper
    // Initialize below still writes it.
    EXPECT_EQ(sdk->sessionId(), -1);
    EXPECT_TRUE(log->Contains("without a project key"));
    EXPECT_FALSE(std::filesystem::exists(EventFile()));

    sdk->Initialize(projectKey);
    EXPECT_TRUE(sdk->initialized());
    EXPECT_THAT(ReadAnalyticsSummaries(EventFile()), ElementsAre("E"));
}

TEST_F(LocalAnalyticsTest, SecondInitializeKeepsTheSession) {
    auto sdk = Make();
    sdk->trackSessionEvents(true);
    sdk->Initialize(projectKey);
    now += 5s;
    // The key is different and the clock five seconds on, so a restarted session would show as a
    // new id or a second session_start.
    sdk->Initialize("ffffffffffffffffffffffffffffffff");
    sdk->LogEvent("E", {});
    EXPECT_EQ(sdk->sessionId(), Ms(leapNight));
    EXPECT_THAT(ReadAnalyticsSummaries(EventFile()), ElementsAre("session_start", "E"));
}

TEST_F(LocalAnalyticsTest, LoggingFlagDecidesWhetherTheSdkTalks) {
    {
        auto quiet = Make();
        quiet->trackSessionEvents(true);
        quiet->LogEvent("Early", {});
        quiet->Initialize(projectKey);
        quiet->LogEvent("Late", {{"N", 3}});
        // Checked before the second instance, which writes to the same log, is made.
        EXPECT_THAT(log->lines, ::testing::IsEmpty());
    }
    const Vorn::Testing::TempFolder own;
    auto talkative = Make(own.path());
    talkative->logging(true);
    talkative->Initialize(projectKey);
    talkative->LogEvent("Late", {{"N", 3}});
    EXPECT_TRUE(log->Contains("initialised; device " + talkative->deviceId()));
    EXPECT_TRUE(log->Contains("logged Late {\"N\":3}"));
}

TEST_F(LocalAnalyticsTest, LinesThatCannotBeStoredAreLostWithOneWarning) {
    std::filesystem::create_directory(EventFile());  // a folder where the file should go
    auto sdk = Make();
    sdk->Initialize(projectKey);
    for (int i = 0; i < 3; ++i)
        sdk->LogEvent("E", {{"N", i}});
    // All three events fail to be written, but only one line is logged, and it names the file.
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_THAT(log->lines[0], HasSubstr("analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::is_directory(EventFile()));
}

TEST_F(LocalAnalyticsTest, WithoutFilesNothingIsStoredAndTheIdStillServes) {
    LocalAnalytics sdk{std::nullopt};
    sdk.trackSessionEvents(true);
    sdk.Initialize(projectKey);
    sdk.LogEvent("E", {});
    EXPECT_TRUE(sdk.initialized());
    // There is no folder to keep an id in, yet it has the same form as a stored one.
    EXPECT_TRUE(std::regex_match(sdk.deviceId(), std::regex("[0-9a-f]{32}")));
    EXPECT_TRUE(log->Contains("no data folder"));
}

}  // namespace
