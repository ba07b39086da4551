// The ad-mediation SDK of this build: a network that lives on the device and serves its own
// house ads, with the timing and reports of a networked one, so the game's ad code runs the
// same paths it would against a real mediation SDK.
//
// Timing is in unscaled (real) seconds. The game slows its clock to almost nothing while a
// full-screen ad shows; on scaled time a video would then never end and a fetch started during
// an ad would never arrive.
//
// - Fetch: the ad is "available" `fetchSeconds` later (or "fetch_failed" with failFetches).
//   A fetch while one is available or on its way changes nothing.
// - Show: "show" on the next frame, when an ad of that kind is available and no full-screen ad
//   is up; "failed" otherwise, or with failShows. Showing uses the fetched ad up.
// - Close() (the overlay's close button, the back key, or a test) takes the ad down: "hide";
//   for the rewarded video first "incentivized_result_complete" when it ran `videoSeconds`,
//   else "incentivized_result_incomplete". Videos also close themselves at their end when
//   closeVideosAtEnd is set (interstitials wait for Close).
// - Unless started with kDisableAutomaticFetch, the network fetches an interstitial when it
//   starts and a new ad of a kind each time one of that kind was closed, as mediation SDKs do.
// - The banner: "loaded" `bannerLoadSeconds` after the first ShowBanner (its size is known
//   from then until DestroyBanner), then "show"; HideBanner reports "hide". With failFetches
//   the load ends in "failed" instead. An adaptive banner (`bannerSizeFor`) is sized for the
//   screen it is on. Whenever a loaded banner's size changes (the screen changes shape under
//   an adaptive one, a rotation or a resized window, or `bannerSize` is set anew), it reports
//   "loaded" again with its new size, as a networked adaptive banner reloads at a new
//   orientation.
//
// Every report is delivered from Step, on a frame after the call that caused it, in the order
// the causes happened; a listener may call back into the network from its report.
//
// The network will draw its ads on an overlay of the platform UI once there is a window; it
// knows nothing of the game's own placeholder ads. The publisher key is checked and then
// forgotten: a local network has nowhere to send it, and keeping it would only be one more
// place for it to leak from.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdsSdk.h"

namespace Vorn::Platform {

class LocalAdNetwork final : public AdsSdk {
public:
    struct Options {
        double fetchSeconds = 0.5;
        double bannerLoadSeconds = 0.5;
        // How long a video runs; a rewarded video closed earlier is incomplete.
        double videoSeconds = 15;
        bool closeVideosAtEnd = true;
        // For tests: every fetch (and banner load) fails, or every show.
        bool failFetches = false;
        bool failShows = false;
        // The banner's size in screen pixels; it is centred on the screen's bottom (or top).
        Vector2 bannerSize{960, 150};
        // When set, the banner's size for a screen (in pixels), in place of `bannerSize`.
        std::function<Vector2(Vector2 screen)> bannerSizeFor;
    };

    LocalAdNetwork();
    explicit LocalAdNetwork(Options networkOptions);

    // Changeable at any time; a fetch or show uses the values of the moment it is asked for.
    Options options;

    void Start(std::string_view publisherKey, unsigned startOptions) override;
    void SetNetworkCallbackListener(NetworkListener listener) override;
    void ShowDebugLogs() override { debugLogs_ = true; }
    void ShowMediationTestSuite() override;
    bool OnBackPressed() override { return Close(); }

    void SetGdprConsent(bool given) override;
    void SetGdprConsentData(std::optional<AdsConsentData> data) override;
    void ClearGdprConsentData() override;

    void SetBannerDisplayListener(DisplayListener listener) override;
    void ShowBanner(const BannerOptions& bannerOptions) override;
    void HideBanner() override;
    void DestroyBanner() override;
    Rect GetCurrentBannerDimensions() const override;

    void SetDisplayListener(AdKind kind, DisplayListener listener) override;
    bool IsAvailable(AdKind kind) const override;
    void Show(AdKind kind) override;
    void Fetch(AdKind kind) override;

    void Step(const Time& time) override;

    // Takes the full-screen ad down; false when none is up.
    bool Close();

    // What the overlay draws, and what tests look at.
    bool started() const { return started_; }
    bool debugLogs() const { return debugLogs_; }
    std::optional<AdKind> onScreen() const { return onScreen_; }
    bool bannerVisible() const { return bannerVisible_; }
    bool bannerLoaded() const { return bannerLoaded_; }
    const std::string& bannerPosition() const { return bannerPosition_; }
    int testSuiteOpenings() const { return testSuiteOpenings_; }
    std::optional<bool> consentGiven() const { return consentGiven_; }
    const std::optional<AdsConsentData>& consentData() const { return consentData_; }

    static constexpr const char* kNetworkName = "local";
    static constexpr const char* kTag = "default";

private:
    struct Pending {
        double dueAt;          // unscaled seconds
        std::int64_t askedIn;  // frame of the call; delivered on a later frame only
        std::uint64_t order;   // ties at the same due time keep the order they were asked in
        std::function<void()> deliver;
    };
    struct Slot {
        DisplayListener listener;
        bool available = false;
        bool fetching = false;
    };

    void Queue(double delay, std::function<void()> deliver);
    // Asks the engine for a frame when the next report or the end of a video is due.
    void WakeForPending() const;
    void Report(AdKind kind, std::string state);
    void ReportBanner(std::string state);
    void ReportNetwork(std::string report);
    void Say(const std::string& line) const;
    Vector2 BannerSize() const;
    Slot& slot(AdKind kind) { return slots_[static_cast<size_t>(kind)]; }
    const Slot& slot(AdKind kind) const { return slots_[static_cast<size_t>(kind)]; }

    bool started_ = false;
    bool automaticFetch_ = true;
    bool debugLogs_ = false;
    NetworkListener networkListener_;
    std::array<Slot, 3> slots_;
    std::optional<AdKind> onScreen_;
    double shownAt_ = 0;

    DisplayListener bannerListener_;
    bool bannerWanted_ = false;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    Vector2 bannerSize_;  // of the loaded banner
    std::uint64_t bannerGeneration_ = 0;
    std::string bannerPosition_ = "bottom";

    int testSuiteOpenings_ = 0;
    std::optional<bool> consentGiven_;
    std::optional<AdsConsentData> consentData_;

    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Vorn::Platform
