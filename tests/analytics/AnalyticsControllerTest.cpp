/*
 * Sends game reports through the controller's static methods and compares them with the event
 * lines the SDK writes to analytics.jsonl in the rig's data folder. AddController builds a
 * controller in the current scene, which starts the SDK at once; Events then reads the file back
 * as short summaries in written order. The tests vary what surrounds the reports: debug on or off,
 * no controller yet, or scenes that destroy and rebuild it. The SDK outlives a controller, so a
 * report can still be written while no controller exists.
 */
#include "analytics/AnalyticsController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "tests/platform/sdk/AnalyticsFile.h"

using namespace Vorn::Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Vorn::Testing::AllFileBytes;
using Vorn::Testing::ReadAnalyticsLines;
using Vorn::Testing::ReadAnalyticsSummaries;

namespace {

// Shared by every controller built here, so the test that looks for a leaked key searches for the
// same text the controllers were given.
constexpr const char* projectKey = "a3f19c0d5e7b2486c1d0e9f8a7b6c5d4";

class AnalyticsControllerTest : public ::testing::Test {
protected:
    // Built the way a scene builder does it: settings written before the build ends and
    // Awake runs.
    AnalyticsController& AddController(bool debug = false, std::string name = "Analytics") {
        Scene::BuildScope build(rig.scene());
        auto& controller = rig.scene().CreateObjectWith<AnalyticsController>(std::move(name));
        controller.debug = debug;
        controller.apiKey = projectKey;
        // The build scope closes on return, so Awake has run and the SDK is started before the
        // caller's next statement.
        return controller;
    }

    std::vector<std::string> Events() const {
        // The file is read again on each call, so a test sees what is on disk at that moment,
        // without a frame having to pass.
        return ReadAnalyticsSummaries(rig.dataFolder() / "analytics.jsonl");
    }

    HeadlessRig rig;
};

TEST_F(AnalyticsControllerTest, EachReportBecomesItsEventWithPropertiesInOrder) {
    auto& controller = AddController();
    rig.Step();

    AnalyticsController::StartLevel(2, 0);
    AnalyticsController::FinishLastLevel(2, 29);
    AnalyticsController::FirstWinLevel(2, 29, 1, 3, 7);
    // Pack -1 and zero stars come out as they went in: the report passes its numbers on without
    // checking their range.
    AnalyticsController::WinLevel(-1, 5, 61, 0);
    AnalyticsController::LoseLevel(0, 12);
    AnalyticsController::ChangeControlType(1);
    AnalyticsController::ChangeControlType(0);
    // The quit handler is called by hand and adds the closing "session over" event. The other
    // tests leave it out, and their lists end with the last report.
    controller.onApplicationQuit();

    EXPECT_THAT(Events(), ElementsAre("session_start",                    //
                                      "StartLevel Pack=2 Level=0",        //
                                      "FinishLastLevel Pack=2 Level=29",  //
                                      "FirstWinLevel Pack=2 Level=29 Time=1 Stars=3 Attemps=7",
                                      "WinLevel Pack=-1 Level=5 Time=61 Stars=0",  //
                                      "LoseLevel Pack=0 Level=12",                 //
                                      "ChangeControlType ControlType=1",           //
                                      "ChangeControlType ControlType=0",           //
                                      "session over"));
}

TEST_F(AnalyticsControllerTest, StartUpStartsTheSdkWithSessionsAndStaysQuietWithoutDebug) {
    AddController(/*debug=*/false);
    AnalyticsSdk* sdk = AnalyticsSdk::defaultInstance();
    EXPECT_TRUE(sdk->initialized()) << "started when the component is created, before Start";
    EXPECT_TRUE(sdk->trackSessionEvents());
    EXPECT_FALSE(sdk->logging());
    EXPECT_THAT(Events(), ElementsAre("session_start"));
    // Three frames let Start and the updates run as well, so the empty log covers more than the
    // start-up.
    rig.Step(3);
    EXPECT_THAT(rig.log().lines, IsEmpty());
}

TEST_F(AnalyticsControllerTest, DebugWritesTheDeviceIdAndTurnsOnSdkLogging) {
    AddController(/*debug=*/true);
    AnalyticsSdk* sdk = AnalyticsSdk::defaultInstance();
    EXPECT_TRUE(sdk->logging());
    const std::vector<std::string>& lines = rig.log().lines;
    ASSERT_FALSE(lines.empty());
    // The id line is compared with the last one, as the SDK's own logging may have written lines
    // before it.
    EXPECT_EQ(lines.back(), "DI " + sdk->deviceId());

    const auto stored = ReadAnalyticsLines(rig.dataFolder() / "analytics.jsonl");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0]["device"], sdk->deviceId()) << "the logged id is the one events carry";
}

TEST_F(AnalyticsControllerTest, ProjectKeyIsNeverLoggedOrStored) {
    AddController(/*debug=*/true);
    rig.Step();
    AnalyticsController::StartLevel(0, 1);
    AnalyticsController::FirstWinLevel(0, 1, 4, 2, 1);
    AnalyticsSdk::defaultInstance(nullptr);  // tears the SDK down: its session-end line too

    // These two checks keep the test from passing on nothing: a missing key means something only
    // once the session end is on disk and the SDK has written to the log.
    ASSERT_THAT(Events(), ::testing::Contains("session_end"));
    ASSERT_TRUE(rig.log().Contains("logged FirstWinLevel")) << "the SDK talked, so look there";
    for (const std::string& line : rig.log().lines)
        EXPECT_THAT(line, Not(HasSubstr(projectKey)));
    EXPECT_THAT(AllFileBytes(rig.dataFolder()), Not(HasSubstr(projectKey)));
}

// Without a controller only StartLevel is lost; the rest wait in the SDK until a controller
// starts it.
TEST_F(AnalyticsControllerTest, WithoutControllerStartLevelIsDroppedAndTheRestWaitForStartUp) {
    rig.Step();
    ASSERT_EQ(AnalyticsController::instance(), nullptr);
    AnalyticsController::StartLevel(0, 3);
    AnalyticsController::LoseLevel(0, 3);
    // Dropped like the first one: a report waiting in between does not make StartLevel wait too.
    AnalyticsController::StartLevel(0, 3);
    AnalyticsController::FinishLastLevel(0, 3);
    AnalyticsController::FirstWinLevel(0, 3, 9, 2, 2);
    AnalyticsController::WinLevel(0, 3, 8, 3);
    AnalyticsController::ChangeControlType(1);
    EXPECT_THAT(Events(), IsEmpty()) << "the SDK is not started yet";

    AddController();
    AnalyticsController::StartLevel(0, 4);
    // The waiting reports follow session_start in the order they were made. Neither StartLevel for
    // level 3 is among them, while the one for level 4, made with a controller present, is.
    EXPECT_THAT(Events(), ElementsAre("session_start",                   //
                                      "LoseLevel Pack=0 Level=3",        //
                                      "FinishLastLevel Pack=0 Level=3",  //
                                      "FirstWinLevel Pack=0 Level=3 Time=9 Stars=2 Attemps=2",
                                      "WinLevel Pack=0 Level=3 Time=8 Stars=3",  //
                                      "ChangeControlType ControlType=1",         //
                                      "StartLevel Pack=0 Level=4"));
}

// A scene change destroys the controller and builds another: the stored instance must not
// dangle, and the SDK keeps its one session.
TEST_F(AnalyticsControllerTest, InstanceFollowsSceneChangesAndTheSessionSpansThem) {
    rig.engine().AddScene([](Scene& scene) {
        auto& c = scene.CreateObjectWith<AnalyticsController>("Analytics");
        c.apiKey = projectKey;
    });
    rig.engine().AddScene([](Scene& scene) { scene.CreateObject("Empty"); });

    ASSERT_TRUE(rig.engine().LoadScene(0));
    AnalyticsController* first = AnalyticsController::instance();
    ASSERT_NE(first, nullptr);
    AnalyticsController::StartLevel(1, 1);

    ASSERT_TRUE(rig.engine().LoadScene(1));
    rig.Step();
    // A null here shows that the destroyed controller took itself out of the stored instance.
    EXPECT_EQ(AnalyticsController::instance(), nullptr);
    AnalyticsController::StartLevel(1, 2);
    // With no controller the two reports part ways again: StartLevel for level 2 is lost, but this
    // one is written at once because the SDK is already running.
    AnalyticsController::LoseLevel(1, 2);

    ASSERT_TRUE(rig.engine().LoadScene(0));
    ASSERT_NE(AnalyticsController::instance(), nullptr);
    AnalyticsController::StartLevel(1, 3);

    // Two controllers were built, yet session_start appears once: the second one joins the running
    // session.
    EXPECT_THAT(Events(), ElementsAre("session_start", "StartLevel Pack=1 Level=1",
                                      "LoseLevel Pack=1 Level=2", "StartLevel Pack=1 Level=3"));
}

}  // namespace
