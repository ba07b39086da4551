// The gateway to the ad-mediation SDK, shaped the way such an SDK presents itself: a start
// with the publisher key, consent calls, a bottom banner and three kinds of full-screen ad
// (static interstitial, skippable video, rewarded video), each with a display listener that
// hears how its ads fare as a state string and an ad tag.
//
// Reports always arrive later, on a frame after the call that caused them, from the SDK's
// per-frame step; never from inside the call. A caller can therefore change its own state
// after calling Show or Fetch without a report overtaking it.
//
// States a display listener hears: "available" (a fetch succeeded), "fetch_failed", "show",
// "hide" (a shown ad was closed), "failed" (a show could not happen), "click", and for the
// rewarded video "incentivized_result_complete" or "incentivized_result_incomplete" before its
// "hide". The banner reports "loaded" once its size is known, then "show" and "hide".
//
// The default instance belongs to the installed context: it is made on first use (a
// LocalAdNetwork) and torn down with the context, so a test never sees another test's ads.
// Installing one hooks its Step into the running engine's frame.
//
// The publisher key is a secret: no implementation writes it to the log, the screen, a file
// or the preferences store.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Vector.h"

namespace Vorn::Platform {

struct Time;

// The full-screen kinds.
enum class AdKind { Interstitial, Video, Incentivized };

// Consent data as the consent platforms pass it: keys with values that may be absent.
using AdsConsentData = std::map<std::string, std::optional<std::string>>;

struct BannerOptions {
    std::string position = "bottom";  // "bottom" or "top"
};

class AdsSdk {
public:
    using DisplayListener = std::function<void(const std::string& state, const std::string& tag)>;
    using NetworkListener =
        std::function<void(const std::string& network, const std::string& report)>;

    // Bits of Start's options.
    static constexpr unsigned kNoOptions = 0;
    // Fetch only when asked: no interstitial at start and no refill after an ad was shown.
    static constexpr unsigned kDisableAutomaticFetch = 1u << 0;

    AdsSdk() = default;
    virtual ~AdsSdk() = default;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // The installed context's instance, made on first use; nullptr with no context installed.
    static AdsSdk* defaultInstance();
    // Puts `sdk` in place of the installed context's instance. Does nothing with no context.
    static void defaultInstance(std::unique_ptr<AdsSdk> sdk);

    // Start-up. Ads fetched or shown before Start fail.
    virtual void Start(std::string_view publisherKey, unsigned options) = 0;
    virtual void SetNetworkCallbackListener(NetworkListener listener) = 0;
    virtual void ShowDebugLogs() = 0;
    virtual void ShowMediationTestSuite() = 0;
    // The platform's back key; true when the SDK used it (it closed an ad).
    virtual bool OnBackPressed() = 0;

    // Consent.
    virtual void SetGdprConsent(bool given) = 0;
    virtual void SetGdprConsentData(std::optional<AdsConsentData> data) = 0;
    virtual void ClearGdprConsentData() = 0;

    // The banner.
    virtual void SetBannerDisplayListener(DisplayListener listener) = 0;
    virtual void ShowBanner(const BannerOptions& options) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    // In screen pixels, origin bottom left; all 0 while no banner is loaded.
    virtual Rect GetCurrentBannerDimensions() const = 0;

    // Full-screen ads.
    virtual void SetDisplayListener(AdKind kind, DisplayListener listener) = 0;
    virtual bool IsAvailable(AdKind kind) const = 0;
    virtual void Show(AdKind kind) = 0;
    virtual void Fetch(AdKind kind) = 0;

    // Called once per frame by the engine, after routines; delivers what is due.
    virtual void Step(const Time& time) = 0;
};

}  // namespace Vorn::Platform
