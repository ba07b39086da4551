/*
 * Checks the life of the default analytics SDK, which belongs to the current Context: it is made
 * on first use, stays the same while the context lives and ends with it. The tests read the event
 * file back, because its session_start and session_end lines show when an instance was initialised
 * and when it was destroyed.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/Context.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/storage/Files.h"
#include "tests/platform/sdk/AnalyticsFile.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn::Platform;
using ::testing::ElementsAre;
using Vorn::Testing::ReadAnalyticsSummaries;

namespace {

constexpr const char* projectKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

TEST(AnalyticsSdkDefault, IsThereOnlyWithAContextAndStaysTheSameWithinOne) {
    // A context left current by an earlier test would make the null check below fail for the wrong
    // reason.
    ASSERT_EQ(Context::current(), nullptr);
    EXPECT_EQ(AnalyticsSdk::defaultInstance(), nullptr);
    AnalyticsSdk::defaultInstance(std::make_unique<LocalAnalytics>(std::nullopt));  // no-op

    HeadlessRig rig;
    AnalyticsSdk* sdk = AnalyticsSdk::defaultInstance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(AnalyticsSdk::defaultInstance(), sdk);
    EXPECT_NE(dynamic_cast<LocalAnalytics*>(sdk), nullptr);
    sdk->Initialize(projectKey);
    sdk->LogEvent("E", {{"N", 1}});
    EXPECT_THAT(ReadAnalyticsSummaries(rig.dataFolder() / "analytics.jsonl"), ElementsAre("E N=1"))
        << "writes into the context's data folder";
}

TEST(AnalyticsSdkDefault, IsFreshInEachContext) {
    {
        HeadlessRig first;
        AnalyticsSdk::defaultInstance()->logging(true);
        AnalyticsSdk::defaultInstance()->Initialize(projectKey);
    }
    // The inner block has already ended the first rig, so a flag or a session that outlived its
    // context would show here.
    HeadlessRig second;
    EXPECT_FALSE(AnalyticsSdk::defaultInstance()->initialized());
    EXPECT_FALSE(AnalyticsSdk::defaultInstance()->logging());
}

// The quit of the app is the teardown of its context: the session ends then.
TEST(AnalyticsSdkDefault, ContextTeardownEndsTheSession) {
    const Vorn::Testing::TempFolder folder;
    {
        Context context;
        // The context is put together by hand on a folder declared outside the block, so the event
        // file can still be read after teardown.
        context.files = std::make_unique<Files>(folder.path());
        ContextScope scope(context);
        AnalyticsSdk* sdk = AnalyticsSdk::defaultInstance();
        sdk->trackSessionEvents(true);
        sdk->Initialize(projectKey);
        sdk->LogEvent("E", {});
        EXPECT_THAT(ReadAnalyticsSummaries(folder / "analytics.jsonl"),
                    ElementsAre("session_start", "E"));
    }
    EXPECT_THAT(ReadAnalyticsSummaries(folder / "analytics.jsonl"),
                ElementsAre("session_start", "E", "session_end"));
}

TEST(AnalyticsSdkDefault, ReplacingItEndsTheOldSessionFirst) {
    HeadlessRig rig;
    const auto file = rig.dataFolder() / "analytics.jsonl";
    AnalyticsSdk::defaultInstance()->trackSessionEvents(true);
    AnalyticsSdk::defaultInstance()->Initialize(projectKey);

    LocalAnalytics::Options options;
    options.eventFile = "other.jsonl";
    auto replacement = std::make_unique<LocalAnalytics>(rig.files(), options);
    // Taken before the move, since the unique_ptr is empty afterwards and the address is needed to
    // recognise the installed object.
    LocalAnalytics* installed = replacement.get();
    AnalyticsSdk::defaultInstance(std::move(replacement));
    EXPECT_EQ(AnalyticsSdk::defaultInstance(), installed);
    // The closing line goes to the old instance's own file; the replacement is not initialised and
    // adds nothing.
    EXPECT_THAT(ReadAnalyticsSummaries(file), ElementsAre("session_start", "session_end"));

    AnalyticsSdk::defaultInstance(nullptr);
    EXPECT_NE(AnalyticsSdk::defaultInstance(), nullptr) << "an empty slot is filled again on use";
}

// The rig removes its folder before its context goes; the closing line must not bring the
// folder back (it would be left behind in the temp directory).
TEST(AnalyticsSdkDefault, SessionEndDoesNotRecreateARemovedDataFolder) {
    std::filesystem::path folder;
    {
        HeadlessRig rig;
        folder = rig.dataFolder();
        AnalyticsSdk::defaultInstance()->trackSessionEvents(true);
        AnalyticsSdk::defaultInstance()->Initialize(projectKey);
        // Shows that a session really began on disk; without it the last check could pass with
        // nothing to close.
        ASSERT_TRUE(std::filesystem::exists(folder / "analytics.jsonl"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
