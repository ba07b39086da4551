// The per-ad-type switches the ads controller consults, and the hook for managing them
// remotely.
//
// Remote settings are not fetched: the game reads no configuration from outside its scene and
// the format of a remote answer is not settled. The component forms the address such a request
// would go to and offers the two outcomes a download would report: a finished download is
// cached in the data folder and applied, a failed one falls back to the cached copy. Applying
// marks the settings ready and leaves the switches as the scene set them, since no answer
// format maps onto them yet. Until then `ready` stays false, and the controller waits for it
// only as long as its own `settingsWaitSeconds` allows (no wait by default).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Vorn::Core::AdsSystem {

class AdsSettings : public Platform::Component {
public:
    static constexpr const char* kCacheFile = "Files/AdsSettings.xml";
    static constexpr const char* kFirstLaunchKey = "AdsControllerFirstLaunch";

    bool ready() const { return ready_; }

    bool useBanner = true;
    bool useInterstitial = true;
    bool useSkipablevideo = true;
    bool useUnskipablevideo = true;
    // The base address of the remote ad settings.
    std::string adsSettingsURL;
    // The identifier the settings service knows this app by (its package name on Android).
    std::string applicationIdentifier;

    // Where a remote-settings request would go; formed when the component awakes.
    const std::string& requestUrl() const { return requestUrl_; }

    // The outcomes of a settings download.
    void OnSettingsDownloaded(std::string_view body);
    void OnSettingsDownloadFailed();

    // One switch in the preferences store, as 1 or 0; a switch never stored reads as on.
    static void SaveSwitch(std::string_view key, bool value);
    static bool LoadSwitch(std::string_view key);

protected:
    void Awake() override;

private:
    void Apply(std::string_view content);

    bool ready_ = false;
    std::string requestUrl_;
};

}  // namespace Vorn::Core::AdsSystem
