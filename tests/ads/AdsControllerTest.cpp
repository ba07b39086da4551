/*
 * Runs the ads controller in a headless engine against simulated ad SDKs and checks the effects:
 * the ad and banner on screen, sound volume, time scale, finish callbacks, stored consent and log.
 * A typical test builds the controller in a scene, steps the engine until the SDK has started and
 * its ads are fetched, asks for an ad, then steps again so that the network's reports arrive. The
 * state at stake is global to the game: an ad mutes the sound and slows the clock, so tests set
 * unusual values first and demand the same values back. One test swaps in an SDK whose reports are
 * sent by hand, to try an order the local network does not produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/AdsSettings.h"
#include "levels/PlayerData.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/storage/Files.h"
#include "platform/ui/LogConsole.h"
#include "tests/platform/sdk/QuickAdNetwork.h"
#include "tests/platform/sdk/SilentAds.h"

using namespace Vorn::Platform;
using Vorn::PlayerData;
using Vorn::Core::AdsSystem::AdsController;
using Vorn::Core::AdsSystem::AdsSettings;
using AdType = AdsController::AdType;

namespace {

// Serves as the publisher ID of the controllers below, and is the text that must not turn up in
// the log or on the console.
constexpr const char* kKey = "5f0c3a9e1b7d4e2f8a6c0b9d3e1f7a2c";

// Records every call of a finish callback.
struct Finishes {
    // One entry per call, in order, so comparing the whole vector checks the number of calls as
    // well as their values.
    std::vector<bool> results;
    // The returned function holds a pointer to this object, so the object must stay in place for
    // as long as the controller may still call back.
    AdsController::FinishCallback callback() {
        return [this](bool result) { results.push_back(result); };
    }
};

using Configure = std::function<void(AdsController&, AdsSettings&)>;

// A headless engine with a local ad network (short delays, 2 s videos) as the context's SDK.
class AdsRig {
public:
    // The network goes in before any controller is built, because a controller registers with the
    // SDK during its start-up frame.
    AdsRig() { net = Vorn::Testing::InstallQuickAdNetwork(); }

    // The scene's controller with its settings, configured before it awakes; not started.
    AdsController& Build(const Configure& configure = {}) {
        // The scope lasts until the method returns, so the key, the settings and the caller's
        // changes are all in place before the controller awakes.
        Scene::BuildScope build(rig.scene());
        auto& object = rig.scene().CreateObject("Ads");
        // The tag is part of the output: the diagnostics test expects "skipablevideo with tag:
        // AdsTag is available" on the console.
        object.tag("AdsTag");
        auto& settings = object.AddComponent<AdsSettings>();
        auto& controller = object.AddComponent<AdsController>();
        controller.publisherID = kKey;
        controller.adsSettings = &settings;
        // Runs last, so a test can override the key and settings assigned above.
        if (configure)
            configure(controller, settings);
        return controller;
    }
    // Started, with the banner up and the interstitial and both videos fetched.
    AdsController& Running(const Configure& configure = {}) {
        auto& controller = Build(configure);
        rig.StepSeconds(0.6);  // the start-up frame, then the fetches
        return controller;
    }
    LogConsole& Console() { return rig.scene().CreateObjectWith<LogConsole>("console"); }

    // Compares whole lines. A search for "null" inside lines would also hit the logged consent
    // data, which holds "key_A3":null.
    bool HasLine(const std::string& line) const {
        const auto& lines = rig.log().lines;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    float timeScale() { return rig.engine().time().timeScale; }
    void timeScale(float value) { rig.engine().time().timeScale = value; }

    HeadlessRig rig;
    LocalAdNetwork* net = nullptr;
};

// Gives a TEST_F body one rig. Tests that loop over cases use plain TEST and make an AdsRig inside
// the loop, so that each case starts with its own engine.
class Ads : public ::testing::Test, public AdsRig {};

TEST(AdsConsent, TheSdkStartsWithTheStoredAnswerAndNoneIsARefusal) {
    const struct {
        std::optional<bool> stored;
        bool handed;
    } cases[] = {{std::nullopt, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        // The first case relies on a new rig having no stored answer, so the rig must be made anew
        // for each case and the answer stored only afterwards.
        AdsRig ads;
        if (c.stored)
            PlayerData::SetBool("GDPR_Accepted", *c.stored);
        ads.Build();
        // A single frame is enough, since consent is handed over at start-up and no fetch has to
        // finish.
        ads.rig.Step();
        ASSERT_TRUE(ads.net->started());
        EXPECT_EQ(ads.net->consentGiven(), c.handed) << "stored " << c.stored.value_or(-1);
    }
}

TEST_F(Ads, StartUpStartsTheSdkKeepsTheScreenOnAndPutsUpTheBanner) {
    PlayerData::SetBool("GDPR_Accepted", true);
    auto& ads = Build();
    // Building alone starts nothing; both flags turn true in the first frame.
    EXPECT_FALSE(ads.inited);
    EXPECT_FALSE(ads.ready);

    rig.Step();
    EXPECT_TRUE(rig.backend().keepScreenOn());
    EXPECT_TRUE(ads.inited);
    EXPECT_TRUE(ads.ready);
    EXPECT_TRUE(net->started());
    EXPECT_TRUE(ads.shouldShowBanner);
    EXPECT_FALSE(ads.showing);
    EXPECT_EQ(net->consentGiven(), true);

    // The banner and the videos are requested at start-up but arrive after the network's short
    // delays, so they are checked half a second later.
    rig.StepSeconds(0.5);
    EXPECT_TRUE(net->bannerVisible());
    EXPECT_EQ(net->bannerPosition(), "bottom");
    EXPECT_TRUE(net->IsAvailable(AdKind::Video));
    EXPECT_TRUE(net->IsAvailable(AdKind::Incentivized));
    EXPECT_TRUE(ads.IsReady(AdType::skipablevideo));
    // The controller placed in the scene has registered itself, so the call finds it and does not
    // create another.
    EXPECT_EQ(AdsController::instance(), &ads);
}

TEST_F(Ads, RequestsBeforeStartUpAreDroppedWithoutTheirCallback) {
    auto& ads = Build();
    Finishes finishes;
    // Both requests come before the first frame, while ready is still false. They are not queued
    // either: the frame stepped below starts the SDK, yet the callback stays silent.
    ads.ShowAds(AdType::banner, finishes.callback());
    ads.ShowAds(AdType::interstitial, finishes.callback());
    EXPECT_FALSE(ads.inited) << "a dropped request does not start the SDK";
    EXPECT_FALSE(ads.waitingForAdEnd);
    rig.Step();
    EXPECT_TRUE(finishes.results.empty());
}

TEST_F(Ads, SwitchedOffTypesAreNeitherFetchedNorShownButTheBannerAlwaysReadsReady) {
    auto& ads = Running([](AdsController&, AdsSettings& s) {
        s.useBanner = false;
        s.useSkipablevideo = false;
    });
    // Adds a second to the usual start-up time, so that a late fetch of a switched-off type would
    // be noticed.
    rig.StepSeconds(1);
    EXPECT_FALSE(net->IsAvailable(AdKind::Video));
    EXPECT_FALSE(net->bannerLoaded());
    EXPECT_FALSE(ads.shouldShowBanner);
    // For the banner, readiness does not mean loaded: the answer is true although nothing was
    // fetched. It does turn false while a full-screen ad is showing, as the next test checks.
    EXPECT_TRUE(ads.IsReady(AdType::banner));
    // A number cast to the type without a matching ad is answered with false.
    EXPECT_FALSE(ads.IsReady(static_cast<AdType>(7)));

    Finishes finishes;
    ads.ShowAds(AdType::skipablevideo, finishes.callback());
    EXPECT_FALSE(ads.showing);
    EXPECT_FALSE(net->onScreen());
    // Three things must be kept apart here: the request is remembered, no ad is showing, and the
    // game is therefore not muted. The callback does not run, so a caller cannot count on an
    // answer in this case.
    EXPECT_TRUE(ads.waitingForAdEnd) << "the request stays pending";
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(finishes.results.empty());
}

TEST_F(Ads, ASkippableVideoMutesAndSlowsTheGameAndGivesBothBackExactly) {
    auto& ads = Running();
    // Neither value is the default of 1, so a controller that reset to 1 instead of restoring what
    // it found would fail. The comparisons below are exact because the saved floats are put back,
    // not recomputed.
    AudioListener::volume(0.37f);
    timeScale(0.8f);

    Finishes first;
    Finishes second;
    ads.ShowAds(AdType::skipablevideo, first.callback());
    EXPECT_TRUE(ads.showing);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(timeScale(), 0.001f);
    EXPECT_EQ(net->onScreen(), AdKind::Video);

    // The second request must neither replace the first callback nor save the muted volume as the
    // one to return to.
    ads.ShowAds(AdType::skipablevideo, second.callback());  // ignored while one is on screen
    EXPECT_FALSE(ads.IsReady(AdType::skipablevideo));
    EXPECT_FALSE(ads.IsReady(AdType::banner));
    rig.Step();
    EXPECT_FALSE(net->bannerVisible()) << "the banner makes way for the ad";

    // The frame above plus 1.9 s is just short of the 2 s video; the further 0.2 s carries it past
    // the end.
    rig.StepSeconds(1.9);  // real time: on the slowed clock this would be 0.002 s
    EXPECT_TRUE(ads.showing);
    rig.StepSeconds(0.2);
    EXPECT_FALSE(ads.showing);
    EXPECT_FALSE(ads.waitingForAdEnd);
    EXPECT_EQ(AudioListener::volume(), 0.37f);
    EXPECT_EQ(timeScale(), 0.8f);
    EXPECT_EQ(first.results, std::vector<bool>{true});
    EXPECT_TRUE(second.results.empty());
    // The banner's return is checked a frame after the ad's end, as its hiding was checked a frame
    // after the start.
    rig.Step();
    EXPECT_TRUE(net->bannerVisible());
}

TEST(AdsInterstitial, TheBannerComesBackAfterItOnlyWhenItIsWanted) {
    // The banner is taken down during the ad in both cases, so the controller has to remember
    // whether it was wanted before.
    for (bool hideFirst : {false, true}) {
        SCOPED_TRACE(hideFirst ? "banner hidden before" : "banner wanted");
        AdsRig t;
        auto& ads = t.Running();
        if (hideFirst)
            ads.HideBanner();
        Finishes finishes;
        ads.ShowAds(AdType::interstitial, finishes.callback());
        ASSERT_TRUE(ads.showing);
        // Far longer than the 2 s of a video, which shows that no timer ends an interstitial.
        t.rig.StepSeconds(5);
        EXPECT_TRUE(ads.showing) << "an interstitial stays until it is closed";
        t.net->Close();
        // The close report comes in the first frame, and the second leaves time for the banner to
        // return.
        t.rig.Step(2);
        EXPECT_EQ(finishes.results, std::vector<bool>{true});
        EXPECT_EQ(AudioListener::volume(), 1.0f);
        EXPECT_EQ(t.timeScale(), 1.0f);
        EXPECT_EQ(t.net->bannerVisible(), !hideFirst);
    }
}

TEST(AdsRewarded, TheFinishCallbackTellsWhetherTheVideoWasWatched) {
    struct Case {
        const char* name;
        double closeAfter;  // the video closes itself at 2 s
        bool result;
    };
    for (const Case& c :
         {Case{"closed before the end", 1.0, false}, Case{"watched to the end", 3.0, true}}) {
        SCOPED_TRACE(c.name);
        AdsRig t;
        auto& ads = t.Running();
        AudioListener::volume(0.5f);
        Finishes finishes;
        ads.ShowAds(AdType::unskipablevideo, finishes.callback());
        ASSERT_TRUE(ads.showing);
        t.rig.StepSeconds(c.closeAfter);
        // In the second case the video ended by itself at 2 s, so this call at 3 s finds nothing
        // to close. The single expected result shows that it adds no second report.
        t.net->Close();
        t.rig.Step(2);
        EXPECT_EQ(finishes.results, std::vector<bool>{c.result});
        EXPECT_FALSE(ads.showing);
        EXPECT_EQ(AudioListener::volume(), 0.5f);
        EXPECT_EQ(t.timeScale(), 1.0f);
        EXPECT_TRUE(t.net->bannerVisible());
    }
}

TEST(AdsRewarded, TryToShowVideoBannerOnlyLogsItsResult) {
    // The video must run the same way in both modes; debugging may change only what is written to
    // the log.
    for (bool debugging : {false, true}) {
        SCOPED_TRACE(debugging ? "debugging" : "quiet");
        AdsRig t;
        auto& ads = t.Running([&](AdsController& c, AdsSettings&) { c.debugging = debugging; });
        ads.TryToShowVideoBanner();
        EXPECT_TRUE(ads.showing);
        t.rig.StepSeconds(2.1);
        EXPECT_FALSE(ads.showing);
        EXPECT_EQ(t.timeScale(), 1.0f);
        EXPECT_EQ(t.rig.log().Contains("VideoFinished True"), debugging);
        EXPECT_FALSE(t.rig.log().Contains("VideoFinished False"));
    }
}

TEST(AdsFailedShow, GivesTheGameBackAndTellsTheCallerFalse) {
    for (AdType type : {AdType::interstitial, AdType::skipablevideo, AdType::unskipablevideo}) {
        SCOPED_TRACE(AdsController::TypeName(type));
        AdsRig t;
        auto& ads = t.Running();
        AudioListener::volume(0.6f);
        t.timeScale(0.9f);
        // Switched on only after the fetches, so an ad counts as available and the controller
        // mutes and slows the game before it learns of the failure.
        t.net->options.failShows = true;
        Finishes finishes;
        ads.ShowAds(type, finishes.callback());
        ASSERT_TRUE(ads.showing) << "the SDK had an ad, so the show began";
        EXPECT_EQ(AudioListener::volume(), 0.0f);

        // The failure is reported a frame after the request. By then the controller must undo its
        // pause and answer the callback, or the caller would wait for an ad that never ran.
        t.rig.Step();
        EXPECT_FALSE(ads.showing);
        EXPECT_FALSE(ads.waitingForAdEnd);
        EXPECT_EQ(finishes.results, std::vector<bool>{false});
        EXPECT_EQ(AudioListener::volume(), 0.6f);
        EXPECT_EQ(t.timeScale(), 0.9f);
        t.rig.Step();
        EXPECT_TRUE(t.net->bannerVisible());

        // The failed show used up the fetched ad, so readiness here depends on a new fetch
        // finishing within the half second.
        t.net->options.failShows = false;
        t.rig.StepSeconds(0.5);
        EXPECT_TRUE(ads.IsReady(type)) << "another ad of the kind was fetched";
    }
}

TEST_F(Ads, FailedFetchesAreRetriedUntilOneSucceeds) {
    // Must be set before the controller starts, because the first fetches go out in the start-up
    // frame.
    net->options.failFetches = true;
    auto& ads = Running();
    rig.StepSeconds(1.5);
    EXPECT_FALSE(ads.IsReady(AdType::skipablevideo));
    EXPECT_FALSE(ads.IsReady(AdType::unskipablevideo));
    net->options.failFetches = false;
    // The 1.1 s must cover what is left of the wait between tries plus one fetch, so a longer
    // retry delay in the controller could break this test.
    rig.StepSeconds(1.1);
    EXPECT_TRUE(ads.IsReady(AdType::skipablevideo));
    EXPECT_TRUE(ads.IsReady(AdType::unskipablevideo));
}

TEST_F(Ads, ACloseReportForAnAdItDidNotStartLeavesSoundAndSpeedAlone) {
    auto& ads = Running();  // the start-up banner request left waitingForAdEnd set
    ASSERT_TRUE(ads.waitingForAdEnd);
    AudioListener::volume(0.5f);
    // The flag left by the banner request makes this the tricky case: the controller is waiting
    // for an end, but has paused nothing and saved no volume or speed.
    net->Show(AdKind::Interstitial);  // shown by the SDK on its own, not by the controller
    net->Close();
    rig.Step(2);
    // A restore without a pause before it would overwrite the 0.5 with a value that was not saved
    // for this ad.
    EXPECT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(ads.waitingForAdEnd);

    // A later ad of the controller's own still pauses and restores as usual.
    ads.ShowAds(AdType::skipablevideo);
    EXPECT_EQ(timeScale(), 0.001f);
    rig.StepSeconds(2.1);
    EXPECT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Ads, AFinishCallbackThatAsksForTheNextAdFindsTheGamePausedForIt) {
    auto& ads = Running();
    AudioListener::volume(0.8f);
    bool asked = false;
    // The next ad is requested from inside the callback of the one just closed, so the order of
    // restoring and calling back matters.
    ads.ShowAds(AdType::interstitial, [&](bool) {
        asked = true;
        ads.ShowAds(AdType::skipablevideo);
    });
    net->Close();
    // In this one frame the close arrives, the callback runs and the second ad starts. If the
    // first ad's restore came after the callback, it would undo the second ad's pause and the
    // checks for 0 and 0.001 would fail.
    rig.Step();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(ads.showing);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(timeScale(), 0.001f);
    rig.StepSeconds(2.1);
    // Had the second ad saved the muted volume of 0, the game would stay silent from here on.
    EXPECT_EQ(AudioListener::volume(), 0.8f) << "the volume from before the first ad";
    EXPECT_EQ(timeScale(), 1.0f);
}

// An SDK whose reports the test sends itself, in any order a real SDK might choose.
class ScriptedSdk final : public Vorn::Testing::SilentAds {
public:
    // A kind with no entry reads as unavailable, so a test lists just the kinds it wants shown.
    std::map<AdKind, bool> available;
    std::map<AdKind, DisplayListener> listeners;

    // Calls the listener directly, so the controller has reacted by the time this returns and no
    // frame is needed. The lookup throws if no listener is registered for the kind, so the
    // controller must have started first.
    void Emit(AdKind kind, const std::string& state) { listeners.at(kind)(state, "default"); }

    void SetDisplayListener(AdKind kind, DisplayListener listener) override {
        listeners[kind] = std::move(listener);
    }
    bool IsAvailable(AdKind kind) const override {
        auto it = available.find(kind);
        return it != available.end() && it->second;
    }
};

TEST_F(Ads, AnAdShownBeforeTheRewardedResultArrivedRestoresTheVolumeFromBeforeBoth) {
    auto made = std::make_unique<ScriptedSdk>();
    // The reference is taken before the pointer is moved away on the next line; the object itself
    // stays where it is.
    ScriptedSdk& sdk = *made;
    // Has to happen before the controller starts, because that is when it registers its display
    // listeners. From here on the test talks to sdk and not to net.
    AdsSdk::defaultInstance(std::move(made));
    sdk.available = {{AdKind::Incentivized, true}, {AdKind::Interstitial, true}};
    auto& ads = Running();
    AudioListener::volume(0.7f);

    ads.ShowAds(AdType::unskipablevideo);
    sdk.Emit(AdKind::Incentivized, "hide");  // this SDK sends hide before the result
    EXPECT_FALSE(ads.showing);
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "the rewarded video restores on its result";

    // The second ad starts while the sound is still at 0 from the first, whose result is
    // outstanding.
    ads.ShowAds(AdType::interstitial);
    ASSERT_TRUE(ads.showing);
    sdk.Emit(AdKind::Interstitial, "hide");
    // The rewarded video saved 0.7 and muted to 0, and its hide left the sound alone. The
    // interstitial must keep that 0.7 rather than save the current 0, so its own hide brings back
    // 0.7.
    EXPECT_EQ(AudioListener::volume(), 0.7f);
    EXPECT_EQ(timeScale(), 1.0f);
    // The late result finds the game already restored and must change nothing.
    sdk.Emit(AdKind::Incentivized, "incentivized_result_complete");
    EXPECT_EQ(AudioListener::volume(), 0.7f);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST(AdsNoAds, CompletesEveryRequestButTheRewardedVideoAtOnce) {
    struct Case {
        AdType type;
        bool shows;
    };
    for (const Case& c :
         {Case{AdType::banner, false}, Case{AdType::interstitial, false},
          Case{AdType::skipablevideo, false}, Case{AdType::unskipablevideo, true}}) {
        SCOPED_TRACE(AdsController::TypeName(c.type));
        AdsRig t;
        auto& ads = t.Running();
        ads.NoAds();
        EXPECT_TRUE(ads.IsNoAds());
        EXPECT_FALSE(ads.shouldShowBanner);
        EXPECT_FALSE(t.net->bannerLoaded()) << "the banner is destroyed";

        Finishes finishes;
        ads.ShowAds(c.type, finishes.callback());
        EXPECT_EQ(ads.showing, c.shows);
        EXPECT_EQ(t.net->onScreen().has_value(), c.shows);
        // The types that are not shown answer true inside ShowAds itself, before any frame is
        // stepped. The rewarded video is on screen at this point, so it has no result yet.
        EXPECT_EQ(finishes.results, c.shows ? std::vector<bool>{} : std::vector<bool>{true});
        // One second is shorter than the rewarded video but long enough for a banner that was
        // wrongly requested again to appear.
        t.rig.StepSeconds(1);
        EXPECT_FALSE(t.net->bannerVisible());
    }
}

TEST_F(Ads, NoAdsBeforeStartUpKeepsTheBannerDown) {
    auto& ads = Build();
    // Unlike a show request, this choice is kept when made before start-up: the controller still
    // becomes ready, but asks for no banner.
    ads.NoAds();
    rig.StepSeconds(1);
    EXPECT_TRUE(ads.ready);
    EXPECT_FALSE(ads.shouldShowBanner);
    EXPECT_FALSE(net->bannerLoaded());
}

TEST_F(Ads, TheBackKeyReachesTheSdkAndClosesTheAd) {
    auto& ads = Running();
    Finishes finishes;
    ads.ShowAds(AdType::interstitial, finishes.callback());
    // An interstitial does not end by itself, so an empty screen afterwards can only come from the
    // key.
    rig.backend().PressKey(Key::Escape);
    rig.Step(2);
    EXPECT_FALSE(net->onScreen());
    EXPECT_EQ(finishes.results, std::vector<bool>{true});
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST(AdsConsent, AcceptAndRejectTellTheSdkAndStoreTheChoice) {
    struct Case {
        const char* name;
        // A pointer to the button's handler lets one loop body check both answers.
        void (AdsController::*operation)();
        bool given;
        int stored;
        const char* line;
    };
    for (const Case& c :
         {Case{"accept", &AdsController::AcceptGdprButton, true, 1, "Accepting GDPR"},
          Case{"reject", &AdsController::RejectGdprButton, false, 0, "Rejecting GDPR"}}) {
        SCOPED_TRACE(c.name);
        AdsRig t;
        auto& console = t.Console();
        auto& ads = t.Running([&](AdsController& a, AdsSettings&) {
            a.debugging = true;
            a.console = &console;
        });
        // Stores the opposite answer first, so that a handler which saved nothing would be caught:
        // accept starts from 0 and must end at 1.
        PlayerData::SetInt("GDPR_Accepted", c.given ? 0 : 1);
        (ads.*c.operation)();
        EXPECT_EQ(t.net->consentGiven(), c.given);
        EXPECT_EQ(PlayerData::GetInt("GDPR_Accepted", -1), c.stored);
        EXPECT_EQ(ads.check(), c.given);
        EXPECT_TRUE(t.rig.log().Contains(c.line));
        EXPECT_EQ(console.lines().back(), c.line);
    }
}

TEST_F(Ads, CheckIsTrueOnlyForAStoredOne) {
    auto& ads = Build();
    EXPECT_FALSE(ads.check()) << "nothing stored";
    // The values 2 and -1 are nonzero yet count as no consent, so the test must be for exactly 1.
    for (int stored : {1, 2, -1, 0}) {
        PlayerData::SetInt("GDPR_Accepted", stored);
        EXPECT_EQ(ads.check(), stored == 1) << stored;
    }
    // With an argument the same name stores the answer, here as the integer 1.
    ads.check(true);
    EXPECT_EQ(PlayerData::GetInt("GDPR_Accepted", -1), 1);
}

TEST_F(Ads, ConsentDataReachesTheSdkAndIsLoggedWhenDebugging) {
    auto& ads = Running([](AdsController& a, AdsSettings&) { a.debugging = true; });
    ads.SetGdprDataA();
    // An entry without a value keeps its key and is logged as null; it is not left out.
    const AdsConsentData a{
        {"key_A1", "value_A1"}, {"key_A2", "value_A2"}, {"key_A3", std::nullopt}};
    EXPECT_EQ(net->consentData(), a);
    EXPECT_TRUE(rig.log().Contains("Set GDPR Data A: "));
    EXPECT_TRUE(rig.log().Contains(R"({"key_A1":"value_A1","key_A2":"value_A2","key_A3":null})"));

    ads.SetGdprDataB();
    EXPECT_EQ(net->consentData(), (AdsConsentData{{"key_B1", "value_B1"}}));
    // Passing no data at all removes what the SDK held, and the log shows a bare null.
    ads.SetGdprData(std::nullopt);
    EXPECT_TRUE(HasLine("null"));
    EXPECT_EQ(net->consentData(), std::nullopt);
    // Puts data back first, so that the clearing has something to remove.
    ads.SetGdprDataB();
    ads.ClearGdprData();
    EXPECT_EQ(net->consentData(), std::nullopt);
    EXPECT_TRUE(HasLine("Clearing GDPR Data"));
}

TEST(AdsBanner, ItsSizeIsLearntInEveryBuildAndLoggedOnlyWhileDebugging) {
    for (bool debugging : {false, true}) {
        SCOPED_TRACE(debugging ? "debugging" : "quiet");
        AdsRig t;
        // The banner's rectangle depends on the screen, so the size is set before the controller
        // starts.
        t.rig.backend().SetScreenSize({1080, 1920});
        std::vector<Rect> raised;
        auto& ads = t.Build([&](AdsController& a, AdsSettings&) {
            a.debugging = debugging;
            // Added before the controller awakes, so the first report of the size cannot be
            // missed.
            a.onBannerDimensionsChanged.Add([&](Rect r) { raised.push_back(r); });
        });
        t.rig.StepSeconds(0.5);
        ASSERT_TRUE(t.net->bannerVisible());
        // The banner is 960 wide on a screen of 1080, which leaves 120, or 60 on each side; hence
        // x = 60.
        const Rect expected{60, 0, 960, 150};
        EXPECT_EQ(ads.currentBannerDimensions, expected);
        // One entry means the event was raised once for the one banner loaded, not on each frame.
        EXPECT_EQ(raised, std::vector<Rect>{expected});
        EXPECT_EQ(t.rig.log().Contains("    (x,y): (60,0) - WxH: 960x150"), debugging);
        EXPECT_EQ(t.rig.log().Contains("BANNER: loaded Tag : default"), debugging);
    }
}

TEST_F(Ads, DiagnosticsGoToTheEngineLogAndTheConsole) {
    auto& console = Console();
    auto& ads = Running([&](AdsController& a, AdsSettings&) {
        a.debugging = true;
        a.console = &console;
        a.testMenu = true;
    });
    EXPECT_EQ(net->testSuiteOpenings(), 1);
    ads.TryToShowVideoBannerSkippable();
    rig.StepSeconds(2.1);
    ads.HideBanner();
    ads.DestroyBanner();

    // The texts must match the controller's output letter for letter, including "banneris" without
    // a space.
    for (const char* line :
         {"AdsController:Init() ad network started",
          "AdsController:Init() display listeners registered", "Showing mediation test suite",
          "[local]: started", "Show ad banner True", "1 ShowAds banneris inited = True",
          "2 ShowAds banneris inited = True", "showing = False", "skipablevideo is available",
          "Show ad skipablevideo True", "VIDEO: show Tag : default", "VIDEO: hide Tag : default",
          "Hiding Banner", "Destroying Banner"}) {
        EXPECT_TRUE(rig.log().Contains(line)) << line;
    }
    const auto& shown = console.lines();
    // The console gets its own wording for some messages; the line with the tag is looked for only
    // here.
    for (const char* line : {"[local]: started", "Show ad skipablevideo True",
                             "skipablevideo with tag: AdsTag is available",
                             "VIDEO: hide Tag : default", "Hiding Banner", "Destroying Banner"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end()) << line;
    }
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "showing = False"), shown.end())
        << "the engine log only";
}

TEST_F(Ads, WithoutDebuggingOnlyTheShowingLineIsWritten) {
    auto& ads = Running();
    // Taken after start-up, so lines written by then, such as the SDK's own, do not count. The
    // difference of one then covers the whole life of the ad.
    const size_t before = rig.log().lines.size();
    ads.TryToShowVideoBannerSkippable();
    rig.StepSeconds(2.1);
    ASSERT_EQ(rig.log().lines.size(), before + 1);
    EXPECT_EQ(rig.log().lines.back(), "showing = False");
}

TEST_F(Ads, ThePublisherKeyIsNeverLoggedNorShown) {
    auto& console = Console();
    // Failed fetches, later successful ones, a rewarded video, consent and NoAds follow each other
    // so that many different messages pass through the log.
    net->options.failFetches = true;
    auto& ads = Running([&](AdsController& a, AdsSettings&) {
        a.debugging = true;
        a.console = &console;
        a.testMenu = true;
    });
    rig.StepSeconds(1);
    net->options.failFetches = false;
    rig.StepSeconds(1);
    ads.TryToShowVideoBanner();
    rig.StepSeconds(2.1);
    ads.AcceptGdprButton();
    ads.SetGdprDataA();
    ads.NoAds();
    // Guards the loops below: without the SDK's lines in the log, they would prove nothing about
    // what the SDK writes.
    ASSERT_TRUE(rig.log().Contains("LocalAdNetwork: started")) << "the SDK logged too";
    for (const auto& line : rig.log().lines)
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    for (const auto& line : console.lines())
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(Ads, ALaterControllerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    // Both scenes build a controller of their own, as happens when each scene of a game contains
    // one.
    rig.engine().AddScene([this](Scene&) { Build(); });
    rig.engine().AddScene([this](Scene&) { Build(); });
    rig.engine().LoadScene(0);
    rig.Step();
    AdsController* first = AdsController::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->ready);

    rig.engine().LoadScene(1);
    rig.Step();
    EXPECT_EQ(AdsController::instance(), first);
    // The second controller is gone after one frame and the first is still found in the new scene,
    // so the pointer kept from before the load is still good.
    EXPECT_EQ(rig.scene().FindObjectsOfType<AdsController>(), std::vector<AdsController*>{first});
    EXPECT_TRUE(first->ready);
}

TEST_F(Ads, AnInstanceMadeWithoutSettingsRunsWithEverySwitchOn) {
    // No controller was built, so this call creates one, on an object of its own and with no
    // settings attached.
    AdsController* ads = AdsController::instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject().name(), "AdsController");
    EXPECT_EQ(AdsController::instance(), ads);
    // Set after the creation but before the first frame, in time for start-up.
    ads->publisherID = kKey;
    rig.StepSeconds(0.6);
    EXPECT_TRUE(ads->ready);
    EXPECT_TRUE(net->bannerVisible());
    Finishes finishes;
    ads->ShowAds(AdType::skipablevideo, finishes.callback());
    EXPECT_TRUE(ads->showing);
    rig.StepSeconds(2.1);
    EXPECT_EQ(finishes.results, std::vector<bool>{true});
}

TEST_F(Ads, StartUpWaitsForRemoteSettingsOnlyAsLongAsAllowed) {
    auto& ads = Build([](AdsController& a, AdsSettings&) { a.settingsWaitSeconds = 1; });
    // No settings arrive in this test. At 0.9 s the 1 s limit still holds start-up back; at 1.05 s
    // it has passed and start-up goes on without them.
    rig.StepSeconds(0.9);
    EXPECT_FALSE(ads.inited);
    rig.StepSeconds(0.15);
    EXPECT_TRUE(ads.inited);
    EXPECT_TRUE(ads.ready);
}

TEST_F(Ads, DownloadedSettingsAreCachedAndReleaseTheWait) {
    AdsSettings* settings = nullptr;
    auto& ads = Build([&](AdsController& a, AdsSettings& s) {
        // A limit far beyond the few frames stepped here, so only the finished download can
        // release the wait.
        a.settingsWaitSeconds = 30;
        s.adsSettingsURL = "https://ads.example/settings?app=";
        s.applicationIdentifier = "com.vorn.twinslide";
        settings = &s;
    });
    rig.Step(3);
    EXPECT_EQ(settings->requestUrl(),
              "https://ads.example/settings?app=com.vorn.twinslide&market=android");
    EXPECT_FALSE(ads.inited);
    // Plays the part of the finished request; the next frame then starts the SDK.
    settings->OnSettingsDownloaded("<settings/>");
    rig.Step();
    EXPECT_TRUE(ads.inited);
    EXPECT_EQ(PlayerData::GetInt("AdsControllerFirstLaunch", -1), 0);

    // A later failed download falls back to the cached copy; with no copy nothing is ready.
    auto& cached = rig.scene().CreateObjectWith<AdsSettings>("cached");
    cached.OnSettingsDownloadFailed();
    EXPECT_TRUE(cached.ready());
    std::string bytes;
    ASSERT_TRUE(rig.files().Read("Files/AdsSettings.xml", bytes));
    EXPECT_EQ(bytes, "<settings/>");
    // Moves the cached copy out of the way, so the second failed download has nothing to fall back
    // on.
    ASSERT_TRUE(rig.files().Move("Files/AdsSettings.xml", "Files/moved.xml"));
    auto& none = rig.scene().CreateObjectWith<AdsSettings>("none");
    none.OnSettingsDownloadFailed();
    EXPECT_FALSE(none.ready());
}

TEST_F(Ads, SwitchesAreStoredAsOneOrZeroAndReadOnWhenMissing) {
    EXPECT_TRUE(AdsSettings::LoadSwitch("useBanner"));
    AdsSettings::SaveSwitch("useBanner", false);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(PlayerData::GetInt("useBanner", -1), 0);
    EXPECT_FALSE(AdsSettings::LoadSwitch("useBanner"));
}

TEST(AdsDummy, ClosingCallsTheCallbackAndRaisesDebugEventsInDevelopmentBuildsOnly) {
    for (bool debugBuild : {false, true}) {
        for (bool completed : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "debug build " << debugBuild << ", completed " << completed);
            AdsRig t;
            t.rig.engine().isDebugBuild = debugBuild;
            // No frame is stepped: closing a placeholder ad works without the SDK having started.
            auto& ads = t.Build();
            std::vector<bool> called;
            int rewardTrue = 0;
            int rewardFalse = 0;
            ads.dummyCallback = [&](bool b) { called.push_back(b); };
            ads.onDebugRewardTrue.Add([&] { ++rewardTrue; });
            ads.onDebugRewardFalse.Add([&] { ++rewardFalse; });
            ads.DummyAdClosed(completed);
            // The callback runs in both kinds of build, while the events need a development build.
            // With debug build on and completed true, the counts are 1 and 0.
            EXPECT_EQ(called, std::vector<bool>{completed});
            EXPECT_EQ(rewardTrue, debugBuild && completed ? 1 : 0);
            EXPECT_EQ(rewardFalse, debugBuild && !completed ? 1 : 0);
        }
    }
}

}  // namespace
