// The one gateway of the game to the ad-mediation SDK. A single controller lives for the whole
// run: it starts the SDK, keeps a banner at the bottom of the screen and shows a full-screen
// ad when the game flow asks for one. While a full-screen ad is up the game is muted and its
// clock all but stopped (0.001, so that routines and tweens keep their order instead of
// freezing half-way); both come back exactly as they were when the ad closes.
//
// Recovering the game is tied to the ad the controller started, not to whatever the SDK
// reports: the volume and time scale are put back only from values stored when this controller
// paused the game, so a close report for an ad it never started leaves them alone (it would
// otherwise write the never-stored zeros and freeze the game). A full-screen ad that fails to
// show gives the game its sound, speed and banner back and tells the waiting caller false.
// Putting the game back comes before the caller's finish callback, so a callback that asks for
// the next ad pauses the game afresh instead of having it resumed under it.
//
// A controller made by `instance` (none in the scene) has no AdsSettings; it runs with every
// switch on, as a fresh AdsSettings would.
//
// The publisher key is a setting of the scene and goes nowhere but into the SDK's Start.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/ui/LogConsole.h"

namespace Vorn::Core::AdsSystem {

class AdsSettings;
class DummyAd;

class AdsController : public Platform::Component {
public:
    enum class AdType { banner = 0, interstitial = 1, skipablevideo = 2, unskipablevideo = 3 };
    using FinishCallback = std::function<void(bool)>;

    // The controller; searched for in the scene when none is known, and made (on a new object
    // named "AdsController") when the scene has none.
    static AdsController* instance();

    std::string publisherID;
    Platform::Ref<AdsSettings> adsSettings;
    bool ready = false;
    bool inited = false;
    bool showing = false;
    bool noAds = false;
    bool testMenu = false;
    bool debugging = false;
    FinishCallback onFinish;
    Platform::Rect currentBannerDimensions;
    Platform::Event<Platform::Rect> onBannerDimensionsChanged;
    Platform::Ref<Platform::LogConsole> console;
    Platform::Ref<Platform::GameObject> dummyads;
    Platform::Ref<DummyAd> banner;
    Platform::Ref<DummyAd> fullbanner;
    Platform::Event<> onDebugRewardTrue;
    Platform::Event<> onDebugRewardFalse;
    FinishCallback dummyCallback;
    bool shouldShowBanner = false;
    bool waitingForAdEnd = false;
    float storedVolume = 0;
    float storedTScale = 0;
    // How long start-up holds the SDK back (unscaled seconds) for remote settings that are not
    // ready yet. 0: it starts at once.
    float settingsWaitSeconds = 0;

    void TryToShowVideoBannerSkippable();
    void TryToShowVideoBanner();
    void TryToShowBanner();
    void ShowAds(AdType type, FinishCallback finish = {});
    bool IsReady(AdType type);
    bool IsBannerShowing() const { return false; }
    void HideBanner();
    void DestroyBanner();
    void NoAds();
    bool IsNoAds() const { return noAds; }

    // The stored consent choice ("GDPR_Accepted").
    bool check() const;
    void check(bool value);
    void AcceptGdprButton();
    void RejectGdprButton();
    void SetGdprDataA();
    void SetGdprDataB();
    void SetGdprData(const std::optional<Platform::AdsConsentData>& data);
    void ClearGdprData();
    void ShowMediationTest();

    void DummyAdClosed(bool b);
    void Init();

    // "banner", "interstitial", "skipablevideo", "unskipablevideo"; the number for any other.
    static std::string TypeName(AdType type);

    static constexpr const char* kConsentKey = "GDPR_Accepted";
    static constexpr float kAdTimeScale = 0.001f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Platform::Routine Initialize();
    void InitAdNetwork(Platform::AdsSdk& sdk);

    void OnFullScreenReport(AdType type, const std::string& state, const std::string& tag);
    void OnIncentivizedReport(const std::string& state, const std::string& tag);
    void OnBannerReport(const std::string& state, const std::string& tag);
    void OnShowFailed(AdType type);

    void PauseGameForAd(AdType type);
    void ResumeGame();
    void ShowBannerIfWanted();
    FinishCallback TakePendingFinish();

    // Writes to the engine log and, when asked and a console is set, to the on-screen log.
    void Say(const std::string& line, bool alsoOnScreen);

    bool UseBanner() const;
    bool UseInterstitial() const;
    bool UseSkipablevideo() const;
    bool UseUnskipablevideo() const;

    bool pausedForAd_ = false;
    AdType pausedFor_ = AdType::banner;
};

}  // namespace Vorn::Core::AdsSystem
