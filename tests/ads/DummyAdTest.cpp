/*
 * Checks the placeholder ad's countdown, label and close report, with a small scene stepped frame
 * by frame in real time. Show starts the countdown and Close ends the showing, reporting true once
 * the time has run out and false before that. The scene records close reports and label texts as
 * they come, so tests can compare whole sequences. The last test connects the ad to the controller
 * and follows a report through to its callback and debug events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsController.h"
#include "ads/DummyAd.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/ui/Text.h"

using namespace Vorn::Platform;
using Vorn::Core::AdsSystem::AdsController;
using Vorn::Core::AdsSystem::DummyAd;

namespace {

// A hidden placeholder ad with its countdown label, inside a container of placeholder ads.
class DummyAdScene {
public:
    DummyAdScene() {
        Scene::BuildScope build(rig.scene());
        container = &rig.scene().CreateObject("DummyAds");
        GameObject& adObject = rig.scene().CreateObject("FullBanner", container);
        // Made inactive before the ad component is added, so the ad starts out hidden and appears
        // only through Show.
        adObject.SetActive(false);
        label = &rig.scene().CreateObjectWith<Text>("Timer", &adObject);
        ad = &adObject.AddComponent<DummyAd>();
        ad->lblTimer = label;
        ad->onClose.Add([this](bool completed) { closes.push_back(completed); });
    }

    // Asks for the object's own flag, so the answer stays true while just the container is hidden.
    bool adUp() const { return ad->gameObject().activeSelf(); }
    // The label can vanish in two ways, through an inactive object above it or by being disabled
    // itself, so both are checked.
    bool labelShown() const { return label->gameObject().activeInHierarchy() && label->enabled(); }
    void timeScale(float value) { rig.engine().time().timeScale = value; }

    // Steps whole frames for `seconds` of real time, noting every new text the shown label
    // displays.
    void Run(double seconds) {
        // Rounds up to whole frames. The small subtraction keeps a division that lands a hair
        // above a whole number from adding an extra frame.
        const int frames = static_cast<int>(std::ceil(seconds / HeadlessRig::frameSeconds - 1e-9));
        for (int i = 0; i < frames; ++i) {
            rig.Step();
            NoteText();
        }
    }
    void NoteText() {
        // Compares with the last entry only, so a text that stays up for many frames is noted
        // once.
        if (labelShown() && (texts.empty() || texts.back() != label->text()))
            texts.push_back(label->text());
    }

    HeadlessRig rig;
    GameObject* container = nullptr;
    Text* label = nullptr;
    DummyAd* ad = nullptr;
    std::vector<bool> closes;
    std::vector<std::string> texts;
};

constexpr float kFrame = static_cast<float>(HeadlessRig::frameSeconds);

class DummyAdCountdown : public ::testing::TestWithParam<float> {};

TEST_P(DummyAdCountdown, CountsWholeSecondsOfRealTimeWhateverTheGameClock) {
    DummyAdScene s;
    s.timeScale(GetParam());
    s.ad->Show(3);
    EXPECT_TRUE(s.adUp());
    EXPECT_TRUE(s.labelShown());
    // Catches the "3" that Show writes at once, before a frame has passed.
    s.NoteText();

    // Leaves about 0.05 s of the 3 s; the next 0.1 s then runs past the end.
    s.Run(2.95);
    EXPECT_TRUE(s.labelShown());
    EXPECT_GT(s.ad->timer, 0);
    EXPECT_LT(s.ad->timer, 0.1f);

    s.Run(0.1);
    EXPECT_FALSE(s.labelShown()) << "the countdown ran out and hid its label";
    EXPECT_LE(s.ad->timer, 0);
    EXPECT_TRUE(s.adUp()) << "the ad waits for Close";
    EXPECT_EQ(s.texts, (std::vector<std::string>{"3", "2", "1", "0"}));
    // Four texts and four writes: the label is written only when the number changes.
    EXPECT_EQ(s.label->writeCount(), 4) << "one write per second shown, not one per frame";

    s.ad->Close();
    EXPECT_EQ(s.closes, std::vector<bool>{true});
    EXPECT_FALSE(s.adUp());
}

// The game's own speed, slowed to a thousandth while a full-screen ad is up, and stopped.
INSTANTIATE_TEST_SUITE_P(TimeScales, DummyAdCountdown,
                         ::testing::Values(1.0f, AdsController::kAdTimeScale, 0.0f));

TEST(DummyAd, ClosingDuringTheCountdownReportsNotCompletedAndStopsIt) {
    DummyAdScene s;
    s.ad->Show(5);
    s.Run(1);
    s.ad->Close();
    EXPECT_EQ(s.closes, std::vector<bool>{false});
    EXPECT_FALSE(s.adUp());
    EXPECT_FALSE(s.labelShown());
    const float left = s.ad->timer;
    // 5 s less the 1 s that ran leaves 4, give or take two frames.
    EXPECT_NEAR(left, 4, 2 * kFrame);
    s.Run(2);
    EXPECT_EQ(s.ad->timer, left);
}

TEST(DummyAd, WithNoTimeToWaitThereIsNoCountdownAndCloseReportsCompleted) {
    // NaN fails every ordered comparison, so a check such as t <= 0 alone would let it through and
    // start a countdown.
    const float cases[] = {0, -2, std::numeric_limits<float>::quiet_NaN()};
    for (float t : cases) {
        SCOPED_TRACE(t);
        DummyAdScene s;
        s.ad->Show(t);
        EXPECT_TRUE(s.adUp());
        EXPECT_FALSE(s.labelShown());
        s.Run(0.5);
        EXPECT_FALSE(s.labelShown());
        EXPECT_EQ(s.label->writeCount(), 0);
        s.ad->Close();
        EXPECT_EQ(s.closes, std::vector<bool>{true});
    }
}

TEST(DummyAd, EachShowingIsReportedOnce) {
    DummyAdScene s;
    // Closing an ad that is not up reports nothing; the same holds for the second of the two
    // closes below.
    s.ad->Close();
    EXPECT_TRUE(s.closes.empty()) << "never shown";
    s.ad->Show(0);
    s.ad->Close();
    s.ad->Close();
    EXPECT_EQ(s.closes, std::vector<bool>{true});
    s.ad->Show(1);
    s.ad->Close();
    EXPECT_EQ(s.closes, (std::vector<bool>{true, false}));
}

TEST(DummyAd, ShowingAgainRestartsTheOneCountdown) {
    DummyAdScene s;
    s.ad->Show(3);
    s.Run(1);
    s.ad->Show(5);
    EXPECT_EQ(s.label->text(), "5");
    s.Run(1);
    // If the first countdown still ran beside the new one, about 3 s would be left.
    EXPECT_NEAR(s.ad->timer, 4, 2 * kFrame) << "a second countdown would have taken 2 s";
}

TEST(DummyAd, HidingTheContainerPausesTheCountdownAndShowingItGoesOn) {
    DummyAdScene s;
    s.ad->Show(3);
    s.Run(1);
    const float left = s.ad->timer;
    s.container->SetActive(false);
    s.Run(5);
    EXPECT_EQ(s.ad->timer, left);
    s.container->SetActive(true);
    EXPECT_TRUE(s.labelShown());
    // Runs on from the remaining time, so the 5 s spent hidden must not have counted: 0.1 s is
    // left here, and the next 0.2 s ends it.
    s.Run(left - 0.1);
    EXPECT_GT(s.ad->timer, 0);
    s.Run(0.2);
    EXPECT_LE(s.ad->timer, 0);
    s.ad->Close();
    EXPECT_EQ(s.closes, std::vector<bool>{true});
}

TEST(DummyAd, AHandlerThatShowsTheAdAgainKeepsItUp) {
    DummyAdScene s;
    bool again = true;
    s.ad->onClose.Add([&](bool) {
        // Shows the ad again on the first close only; otherwise the final Close would bring it
        // back too.
        if (std::exchange(again, false))
            s.ad->Show(2);
    });
    s.ad->Show(0);
    s.ad->Close();
    // This holds only if Close hides the ad before it calls the handlers; hiding it afterwards
    // would take down the new showing.
    EXPECT_TRUE(s.adUp());
    EXPECT_TRUE(s.labelShown());
    s.Run(2.1);
    EXPECT_LE(s.ad->timer, 0);
    s.ad->Close();
    EXPECT_EQ(s.closes, (std::vector<bool>{true, true}));
}

TEST(DummyAd, ALabelOnTheAdsOwnObjectIsHiddenWithoutTakingTheAdDown) {
    HeadlessRig rig;
    GameObject& object = rig.scene().CreateObject("Placeholder");
    object.SetActive(false);
    Text& label = object.AddComponent<Text>();
    DummyAd& ad = object.AddComponent<DummyAd>();
    ad.lblTimer = &label;
    ad.Show(1);
    EXPECT_TRUE(label.enabled());
    rig.StepSeconds(1.1);
    EXPECT_LE(ad.timer, 0) << "the countdown ran to its end";
    // Label and ad share one object here, so the label must be hidden by disabling the component;
    // deactivating its object would remove the ad as well.
    EXPECT_FALSE(label.enabled());
    EXPECT_TRUE(object.activeSelf());
}

TEST(DummyAd, TheCloseReportReachesTheController) {
    for (bool debugBuild : {true, false}) {
        SCOPED_TRACE(debugBuild ? "development build" : "release build");
        DummyAdScene s;
        s.rig.engine().isDebugBuild = debugBuild;
        AdsController* ads = AdsController::instance();
        ASSERT_NE(ads, nullptr);
        std::vector<bool> results;
        int rewardTrue = 0;
        int rewardFalse = 0;
        ads->dummyCallback = [&](bool b) { results.push_back(b); };
        ads->onDebugRewardTrue.Add([&] { ++rewardTrue; });
        ads->onDebugRewardFalse.Add([&] { ++rewardFalse; });
        // Connects the two classes: the ad's completed flag becomes the argument of DummyAdClosed,
        // which passes it to dummyCallback.
        s.ad->onClose.Add(ads, &AdsController::DummyAdClosed);

        s.ad->Show(1);
        // 1.1 s outlasts the 1 s countdown and gives true; the 0.5 s of the second showing does
        // not and gives false.
        s.Run(1.1);
        s.ad->Close();
        s.ad->Show(1);
        s.Run(0.5);
        s.ad->Close();
        EXPECT_EQ(results, (std::vector<bool>{true, false}));
        EXPECT_EQ(rewardTrue, debugBuild ? 1 : 0);
        EXPECT_EQ(rewardFalse, debugBuild ? 1 : 0);
    }
}

}  // namespace
