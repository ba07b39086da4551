/*
 * Drives LocalAdNetwork through whole ad lives, from fetch to hide, on a headless engine and
 * checks what its listeners hear and when. Show and Close change what is on screen at once, but
 * their reports wait for a later engine step, so the tests call, step and then read heard.
 * NetworkRig gathers the reports with their frames and serves both as a fixture base and as a
 * local built anew for each failure case. The steps must be long enough for the delays of the
 * installed quick network.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "tests/platform/sdk/QuickAdNetwork.h"

using namespace Vorn::Platform;

namespace {

// 32 hexadecimal digits whose lower case first half the log test also searches for on its own.
constexpr const char* kKey = "0123456789abcdef0123456789ABCDEF";

// The defaulted comparison lets a whole list of reports, frames included, be checked in one
// EXPECT_EQ.
struct Heard {
    std::string who;
    std::string state;
    std::int64_t frame;
    friend bool operator==(const Heard&, const Heard&) = default;
};

// Calls a function from its Update, to make calls from inside a frame as the game does.
class Caller : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // exchange empties onUpdate before the call, so the function runs in one frame only and
        // may itself set another for a later one.
        if (auto call = std::exchange(onUpdate, nullptr))
            call();
    }
};

// A rig with a local network installed as the context's SDK and every listener recording.
class NetworkRig {
public:
    NetworkRig() {
        // Installing needs a current context; rig is a member, so it is already built when this
        // body runs.
        net = Vorn::Testing::InstallQuickAdNetwork();
        for (auto [kind, who] :
             {std::pair{AdKind::Interstitial, "interstitial"}, std::pair{AdKind::Video, "video"},
              std::pair{AdKind::Incentivized, "incentivized"}}) {
            net->SetDisplayListener(kind, Listener(who));
        }
        net->SetBannerDisplayListener(Listener("banner"));
        net->SetNetworkCallbackListener([this](const std::string& network, const auto& report) {
            networkReports.push_back(network + ": " + report);
        });
    }

    AdsSdk::DisplayListener Listener(std::string who) {
        return [this, who](const std::string& state, const std::string& tag) {
            EXPECT_EQ(tag, "default");
            // The frame is read when the report arrives, not when it was caused; the test of later
            // frames compares the two.
            heard.push_back({who, state, frame()});
        };
    }
    std::int64_t frame() { return rig.engine().time().frameCount; }
    std::vector<std::string> States(const std::string& who) const {
        std::vector<std::string> states;
        for (const auto& h : heard) {
            if (h.who == who)
                states.push_back(h.state);
        }
        return states;
    }
    // Starts without the automatic interstitial unless told otherwise, and lets "started" pass.
    void StartNetwork(unsigned options = AdsSdk::kDisableAutomaticFetch) {
        net->Start(kKey, options);
        rig.Step();
    }
    // Leaves an "available" report in heard, so tests interested in what follows clear the list
    // afterwards. A failed assertion here returns from this helper only and does not stop the
    // calling test.
    void FetchAndWait(AdKind kind) {
        net->Fetch(kind);
        rig.StepSeconds(0.5);
        ASSERT_TRUE(net->IsAvailable(kind));
    }

    HeadlessRig rig;
    LocalAdNetwork* net = nullptr;
    std::vector<Heard> heard;
    std::vector<std::string> networkReports;
};

// NetworkRig has no gtest base of its own, so the failure test can also create one inside a loop.
class Network : public ::testing::Test, public NetworkRig {};

TEST_F(Network, FetchReportsAvailableAfterItsDelayInRealTimeNeverInsideTheCall) {
    StartNetwork();
    // At this scale half a real second is 0.0005 seconds of game time, so a fetch timed by the
    // game clock would not arrive below.
    rig.engine().time().timeScale = 0.001f;  // an ad is slowing the game; fetching goes on
    net->Fetch(AdKind::Video);
    net->Fetch(AdKind::Video);  // already on its way: no second report
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(net->IsAvailable(AdKind::Video));

    // The two steps bracket the delay: nothing is heard at 0.45 seconds, and the report is there
    // by 0.5.
    rig.StepSeconds(0.45);
    EXPECT_TRUE(heard.empty());
    rig.StepSeconds(0.05);
    EXPECT_EQ(States("video"), std::vector<std::string>{"available"});
    EXPECT_TRUE(net->IsAvailable(AdKind::Video));
    EXPECT_FALSE(net->IsAvailable(AdKind::Interstitial));

    net->Fetch(AdKind::Video);  // one is available already
    rig.StepSeconds(1);
    EXPECT_EQ(States("video").size(), 1u);
}

TEST_F(Network, AReportCausedInsideAFrameArrivesOnALaterFrame) {
    StartNetwork();
    FetchAndWait(AdKind::Interstitial);
    heard.clear();
    auto& caller = rig.scene().CreateObjectWith<Caller>("caller");
    std::int64_t calledIn = -1;
    // Show runs inside Update, before the network's own step of that frame. A report sent by that
    // step would carry calledIn; the expected one carries calledIn + 1.
    caller.onUpdate = [&] {
        calledIn = frame();
        net->Show(AdKind::Interstitial);
    };
    rig.Step();
    ASSERT_GE(calledIn, 0);
    EXPECT_TRUE(heard.empty()) << "the network's step runs after Update in the same frame";
    rig.Step();
    EXPECT_EQ(heard, (std::vector<Heard>{{"interstitial", "show", calledIn + 1}}));
}

TEST_F(Network, ShowCloseAndTheRefillAfterIt) {
    StartNetwork(AdsSdk::kNoOptions);  // refills on
    rig.StepSeconds(0.5);
    EXPECT_EQ(States("interstitial"), std::vector<std::string>{"available"})
        << "an interstitial is fetched at start";

    net->Show(AdKind::Interstitial);
    EXPECT_EQ(net->onScreen(), AdKind::Interstitial);
    EXPECT_FALSE(net->IsAvailable(AdKind::Interstitial)) << "showing uses the ad up";
    rig.StepSeconds(10);
    EXPECT_EQ(net->onScreen(), AdKind::Interstitial) << "a static ad waits to be closed";

    EXPECT_TRUE(net->Close());
    EXPECT_FALSE(net->Close());
    // The second Close found nothing to close, and the "hide" of the first still waits for the
    // step below.
    EXPECT_EQ(States("interstitial"), (std::vector<std::string>{"available", "show"}));
    rig.Step();
    EXPECT_EQ(States("interstitial").back(), "hide");
    // The test makes no Fetch call here; the automatic fetch brings the next ad after the usual
    // delay.
    rig.StepSeconds(0.5);
    EXPECT_EQ(States("interstitial").back(), "available");
    EXPECT_TRUE(net->IsAvailable(AdKind::Interstitial));
}

TEST_F(Network, RewardedVideoReportsItsResultBeforeHide) {
    struct Case {
        const char* name;
        double watched;  // seconds before Close; past the length the video closes itself
        const char* result;
    };
    for (const Case& c : {Case{"closed early", 1.0, "incentivized_result_incomplete"},
                          Case{"ran to its end", 2.0, "incentivized_result_complete"}}) {
        SCOPED_TRACE(c.name);
        // Both cases share the fixture's one network, so it is started in the first round only.
        if (!net->started())
            StartNetwork();
        // Game time almost stands still, so the watched seconds count only if the video runs on
        // real time.
        rig.engine().time().timeScale = 0.001f;
        FetchAndWait(AdKind::Incentivized);
        heard.clear();
        net->Show(AdKind::Incentivized);
        rig.StepSeconds(c.watched);
        // In the second case the video has already closed itself, so this call must not add
        // another "hide".
        net->Close();
        rig.Step(2);
        EXPECT_EQ(States("incentivized"), (std::vector<std::string>{"show", c.result, "hide"}));
        EXPECT_FALSE(net->onScreen());
    }
}

TEST_F(Network, VideosCloseThemselvesAtTheirEndOnRealTime) {
    StartNetwork();
    FetchAndWait(AdKind::Video);
    heard.clear();
    rig.engine().time().timeScale = 0.001f;
    net->Show(AdKind::Video);
    // 1.9 seconds falls short of the video's end and the 0.2 after it passes the end, with no
    // Close call from the test.
    rig.StepSeconds(1.9);
    EXPECT_EQ(net->onScreen(), AdKind::Video);
    rig.StepSeconds(0.2);
    EXPECT_FALSE(net->onScreen());
    EXPECT_EQ(States("video"), (std::vector<std::string>{"show", "hide"}));
}

TEST(NetworkFailures, AreReportedOnALaterFrame) {
    struct Case {
        const char* name;
        std::function<void(NetworkRig&)> setUp;
        std::function<void(LocalAdNetwork&)> call;
        std::string state;
    };
    // Each case holds a way to reach a state, the call that must fail there and the single report
    // expected for video.
    const std::vector<Case> cases = {
        {"fetch before start", [](NetworkRig&) {},
         [](LocalAdNetwork& n) { n.Fetch(AdKind::Video); }, "fetch_failed"},
        {"show before start", [](NetworkRig&) {}, [](LocalAdNetwork& n) { n.Show(AdKind::Video); },
         "failed"},
        {"show with nothing fetched", [](NetworkRig& t) { t.StartNetwork(); },
         [](LocalAdNetwork& n) { n.Show(AdKind::Video); }, "failed"},
        {"fetch with failFetches",
         [](NetworkRig& t) {
             t.StartNetwork();
             t.net->options.failFetches = true;
         },
         [](LocalAdNetwork& n) { n.Fetch(AdKind::Video); }, "fetch_failed"},
        {"show with failShows",
         [](NetworkRig& t) {
             t.StartNetwork();
             t.FetchAndWait(AdKind::Video);
             t.net->options.failShows = true;
         },
         [](LocalAdNetwork& n) { n.Show(AdKind::Video); }, "failed"},
        {"show over another ad",
         [](NetworkRig& t) {
             // Both ads are fetched, so the failure comes from the interstitial on screen and not
             // from a missing video.
             t.StartNetwork();
             t.FetchAndWait(AdKind::Interstitial);
             t.FetchAndWait(AdKind::Video);
             t.net->Show(AdKind::Interstitial);
         },
         [](LocalAdNetwork& n) { n.Show(AdKind::Video); }, "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps options, ads and the started state from reaching the next
        // one.
        NetworkRig t;
        c.setUp(t);
        // Drops what the setup caused, such as "available" from FetchAndWait, so that only the
        // tested call can fill the list.
        t.heard.clear();
        c.call(*t.net);
        EXPECT_TRUE(t.heard.empty());
        // Long enough for both kinds of failure: a show needs only a later frame, while a fetch
        // may take its whole delay first.
        t.rig.StepSeconds(0.5);
        EXPECT_EQ(t.States("video"), std::vector<std::string>{c.state});
    }
}

TEST_F(Network, FailedShowSpendsTheAdAndAFailedFetchCanBeRetried) {
    StartNetwork();
    FetchAndWait(AdKind::Video);
    net->options.failShows = true;
    net->Show(AdKind::Video);
    // A failed show leaves neither an ad in stock nor one on screen, so another fetch is needed
    // before the next show.
    EXPECT_FALSE(net->IsAvailable(AdKind::Video));
    EXPECT_FALSE(net->onScreen());

    net->options.failShows = false;
    net->options.failFetches = true;
    net->Fetch(AdKind::Video);
    rig.StepSeconds(0.5);
    net->options.failFetches = false;
    net->Fetch(AdKind::Video);  // the retry a controller makes on hearing "fetch_failed"
    rig.StepSeconds(0.5);
    EXPECT_EQ(States("video"),
              (std::vector<std::string>{"available", "failed", "fetch_failed", "available"}));
}

TEST_F(Network, BannerLoadsCentredAtTheBottomShowsHidesAndIsDestroyed) {
    rig.backend().SetScreenSize({1080, 1920});
    StartNetwork();
    EXPECT_EQ(net->GetCurrentBannerDimensions(), Rect{});
    net->ShowBanner({});
    rig.StepSeconds(0.2);
    EXPECT_TRUE(States("banner").empty());
    rig.StepSeconds(0.05);
    EXPECT_EQ(States("banner"), (std::vector<std::string>{"loaded", "show"}));
    // Centred means (1080 - 960) / 2 = 60 pixels at each side, and y counts from the bottom.
    EXPECT_EQ(net->GetCurrentBannerDimensions(), (Rect{60, 0, 960, 150}));
    EXPECT_TRUE(net->bannerVisible());

    net->HideBanner();
    net->ShowBanner({"top"});  // already loaded: shows again without loading
    // Hide and show were called with no step between them; neither cancels the other, and one step
    // delivers both reports in call order.
    rig.Step();
    EXPECT_EQ(States("banner"), (std::vector<std::string>{"loaded", "show", "hide", "show"}));
    // At the top the banner's lower edge lies at 1920 - 150 = 1770.
    EXPECT_EQ(net->GetCurrentBannerDimensions(), (Rect{60, 1770, 960, 150}));

    net->DestroyBanner();
    rig.Step();
    EXPECT_EQ(States("banner").back(), "hide");
    EXPECT_EQ(net->GetCurrentBannerDimensions(), Rect{});
}

TEST_F(Network, AnAdaptiveBannerLoadsAgainAtItsNewSizeWhenTheScreenChangesShape) {
    // As wide as the screen and a tenth of its height: 1000 by 200 at first, then 2000 by 100 once
    // the screen has changed shape.
    net->options.bannerSizeFor = [](Vector2 screen) { return Vector2{screen.x, screen.y / 10}; };
    rig.backend().SetScreenSize({1000, 2000});
    StartNetwork();
    net->ShowBanner({});
    rig.StepSeconds(0.3);
    EXPECT_EQ(States("banner"), (std::vector<std::string>{"loaded", "show"}));
    EXPECT_EQ(net->GetCurrentBannerDimensions(), (Rect{0, 0, 1000, 200}));

    rig.backend().SetScreenSize({2000, 1000});
    rig.Step(2);
    // The reload reports "loaded" again but no second "show", since the banner was not hidden in
    // between.
    EXPECT_EQ(States("banner"), (std::vector<std::string>{"loaded", "show", "loaded"}));
    EXPECT_EQ(net->GetCurrentBannerDimensions(), (Rect{0, 0, 2000, 100}));
    // A screen whose banner is the same size loads nothing again.
    net->options.bannerSizeFor = [](Vector2) { return Vector2{2000, 100}; };
    rig.backend().SetScreenSize({2400, 1000});
    rig.Step(2);
    // Still the three reports from before: the screen grew wider, but the computed size stayed at
    // 2000 by 100.
    EXPECT_EQ(States("banner").size(), 3u);
}

TEST_F(Network, BannerDestroyedWhileLoadingNeverAppearsAndFailsWithFailFetches) {
    StartNetwork();
    net->ShowBanner({});
    net->DestroyBanner();
    // Waits well past the loading time, so a load that survived DestroyBanner would be heard.
    rig.StepSeconds(1);
    EXPECT_TRUE(States("banner").empty());

    net->options.failFetches = true;
    // Destroying the first banner does not bar a new one; this load runs its delay and then
    // reports the failure.
    net->ShowBanner({});
    rig.StepSeconds(0.25);
    EXPECT_EQ(States("banner"), std::vector<std::string>{"failed"});
    EXPECT_FALSE(net->bannerLoaded());
}

TEST_F(Network, BackKeyClosesTheAdOnScreen) {
    StartNetwork();
    // The result tells whether the key was used: false with no ad on screen, true below where it
    // closes one.
    EXPECT_FALSE(net->OnBackPressed());
    FetchAndWait(AdKind::Interstitial);
    net->Show(AdKind::Interstitial);
    EXPECT_TRUE(net->OnBackPressed());
    rig.Step();
    EXPECT_EQ(States("interstitial").back(), "hide");
}

TEST_F(Network, ThePublisherKeyNeverReachesTheLog) {
    net->ShowDebugLogs();
    StartNetwork(AdsSdk::kNoOptions);
    net->ShowMediationTestSuite();
    net->SetGdprConsent(true);
    net->SetGdprConsentData(AdsConsentData{{"key", "value"}});
    FetchAndWait(AdKind::Incentivized);
    net->Show(AdKind::Incentivized);
    // Runs past the end of the video, so lines logged for its result and its closing are searched
    // as well.
    rig.StepSeconds(3);
    EXPECT_TRUE(rig.log().Contains("LocalAdNetwork: started")) << "debug logging is on";
    EXPECT_EQ(networkReports.front(), "local: started");
    EXPECT_EQ(net->testSuiteOpenings(), 1);
    EXPECT_EQ(net->consentGiven(), true);
    for (const auto& line : rig.log().lines) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        // Looks for the first 16 digits alone, so a key that was cut short in a line fails too.
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
    }
}

TEST(NetworkStart, AMissingKeyLeavesItOffAndAMalformedOneIsTakenWithAWarning) {
    HeadlessRig rig;
    // Neither network here is installed as the context's SDK; the rig is needed for its log.
    LocalAdNetwork off;
    off.Start("", 0);
    EXPECT_FALSE(off.started());

    LocalAdNetwork odd;
    odd.Start("not-a-key-zzz", 0);
    EXPECT_TRUE(odd.started());
    EXPECT_TRUE(rig.log().Contains("not 32 hexadecimal digits"));
    EXPECT_FALSE(rig.log().Contains("not-a-key-zzz"));
}

TEST(AdsSdkDefault, MadeOnFirstUsePerContextAndSteppedByTheEngine) {
    AdsSdk* first = nullptr;
    {
        HeadlessRig rig;
        first = AdsSdk::defaultInstance();
        ASSERT_NE(dynamic_cast<LocalAdNetwork*>(first), nullptr);
        EXPECT_EQ(AdsSdk::defaultInstance(), first);
        std::vector<std::string> states;
        first->SetDisplayListener(
            AdKind::Video, [&](const std::string& s, const std::string&) { states.push_back(s); });
        first->Start(kKey, 0);
        first->Fetch(AdKind::Video);
        rig.StepSeconds(0.5);
        EXPECT_EQ(states, std::vector<std::string>{"available"});

        // The replaced network is gone with a fetch still on its way: the engine must step
        // only the new one, and must step it.
        first->Fetch(AdKind::Interstitial);
        AdsSdk::defaultInstance(std::make_unique<LocalAdNetwork>());
        // The slot owns the new network, so it is reached through defaultInstance. From here on
        // first points to a destroyed object and must not be used.
        AdsSdk* second = AdsSdk::defaultInstance();
        second->SetDisplayListener(AdKind::Video, [&](const std::string& s, const std::string&) {
            states.push_back("second " + s);
        });
        second->Start(kKey, 0);
        second->Fetch(AdKind::Video);
        rig.StepSeconds(0.5);
        // Both listeners write into the same list, so the prefix tells them apart; the old
        // network's interstitial had no listener and could not show here.
        EXPECT_EQ(states, (std::vector<std::string>{"available", "second available"}));
    }
    EXPECT_EQ(AdsSdk::defaultInstance(), nullptr) << "no context, no SDK";
    HeadlessRig next;
    auto* fresh = dynamic_cast<LocalAdNetwork*>(AdsSdk::defaultInstance());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->started()) << "a new context starts with a new network";
}

}  // namespace
