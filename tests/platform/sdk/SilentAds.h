// An ad SDK that does nothing at all: the base of the tests' scripted SDKs, which override
// only the calls they watch or answer.
#pragma once

#include "platform/sdk/AdsSdk.h"

namespace Vorn::Testing {

class SilentAds : public Platform::AdsSdk {
public:
    void Start(std::string_view, unsigned) override {}
    void SetNetworkCallbackListener(NetworkListener) override {}
    void ShowDebugLogs() override {}
    void ShowMediationTestSuite() override {}
    bool OnBackPressed() override { return false; }
    void SetGdprConsent(bool) override {}
    void SetGdprConsentData(std::optional<Platform::AdsConsentData>) override {}
    void ClearGdprConsentData() override {}
    void SetBannerDisplayListener(DisplayListener) override {}
    void ShowBanner(const Platform::BannerOptions&) override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    Platform::Rect GetCurrentBannerDimensions() const override { return {}; }
    void SetDisplayListener(Platform::AdKind, DisplayListener) override {}
    bool IsAvailable(Platform::AdKind) const override { return false; }
    void Show(Platform::AdKind) override {}
    void Fetch(Platform::AdKind) override {}
    void Step(const Platform::Time&) override {}
};

}  // namespace Vorn::Testing
