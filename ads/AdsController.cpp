/*
 * Turns ad requests into SDK calls and the SDK's state strings back into game state. ShowAds
 * starts an ad, keeps the caller's callback in `onFinish` and pauses the game; the listeners that
 * Init registers later pass the SDK's reports to the On...Report methods, which undo the pause and
 * answer the caller. Three flags gate a request: `ready` (start-up is over), `inited` (the SDK was
 * started) and `showing` (a full-screen ad is up). `shouldShowBanner` remembers across a
 * full-screen ad whether the banner has to return.
 */
#include "ads/AdsController.h"

#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ads/AdsSettings.h"
#include "levels/PlayerData.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace Vorn::Core::AdsSystem {

using Platform::AdKind;
using Platform::AdsSdk;
using Platform::Log;

namespace {
// Kept in the current context rather than in a C++ static, so the known controller belongs to the
// context it was found or made in.
struct Statics {
    Platform::Ref<AdsController> instance;
};

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Asked for again at each use and may be null, so callers test the result before they use it.
AdsSdk* Sdk() {
    return AdsSdk::defaultInstance();
}

Platform::Engine* RunningEngine() {
    Platform::Context* context = Platform::Context::current();
    return context ? context->engine.get() : nullptr;
}

// Without a running engine the speed reads as 1, and the setter below does nothing.
float TimeScale() {
    Platform::Engine* engine = RunningEngine();
    return engine ? engine->time().timeScale : 1.0f;
}

void TimeScale(float value) {
    if (Platform::Engine* engine = RunningEngine())
        engine->time().timeScale = value;
}

// A banner has no AdKind because it goes through the SDK's separate banner calls. The report
// handlers dereference the result untested, so they must be given full-screen types only.
std::optional<AdKind> KindOf(AdsController::AdType type) {
    switch (type) {
        case AdsController::AdType::interstitial:
            return AdKind::Interstitial;
        case AdsController::AdType::skipablevideo:
            return AdKind::Video;
        case AdsController::AdType::unskipablevideo:
            return AdKind::Incentivized;
        default:
            return std::nullopt;
    }
}

// Missing data and a missing value stay distinct in the log: no data at all gives the bare word
// null, while a key without a value stays in the object with null beside it.
std::string ConsentDataText(const std::optional<Platform::AdsConsentData>& data) {
    if (!data)
        return "null";
    nlohmann::ordered_json text = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *data) {
        text[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    }
    return text.dump();
}
}  // namespace

// Null when no context is current or the context has no engine, so callers must test the result.
// Once the slot is filled, later calls skip the scene search.
AdsController* AdsController::instance() {
    Platform::Context* context = Platform::Context::current();
    if (!context || !context->engine)
        return nullptr;
    auto& statics = context->Static<Statics>();
    if (statics.instance)
        return statics.instance.get();
    Platform::Scene& scene = context->engine->scene();
    statics.instance = scene.FindObjectOfType<AdsController>();
    if (!statics.instance) {
        // Held before the new controller awakes, so that its Awake finds itself.
        auto& made = scene.CreateObject("AdsController");
        statics.instance = &made.AddComponent<AdsController>();
    }
    return statics.instance.get();
}

std::string AdsController::TypeName(AdType type) {
    switch (type) {
        case AdType::banner:
            return "banner";
        case AdType::interstitial:
            return "interstitial";
        case AdType::skipablevideo:
            return "skipablevideo";
        case AdType::unskipablevideo:
            return "unskipablevideo";
    }
    // Reached only by a number cast to AdType from outside the enum: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

// This switch and the three below test the handle first, so a missing settings component yields
// true without being dereferenced.
bool AdsController::UseBanner() const {
    return !adsSettings || adsSettings->useBanner;
}
bool AdsController::UseInterstitial() const {
    return !adsSettings || adsSettings->useInterstitial;
}
bool AdsController::UseSkipablevideo() const {
    return !adsSettings || adsSettings->useSkipablevideo;
}
bool AdsController::UseUnskipablevideo() const {
    return !adsSettings || adsSettings->useUnskipablevideo;
}

void AdsController::Say(const std::string& line, bool alsoOnScreen) {
    Log::Info(line);
    if (alsoOnScreen && console)
        console->Append(line);
}

// Life cycle.

void AdsController::Awake() {
    // The lookup may well find this very controller. Only a different one makes this a duplicate,
    // whose whole object is then destroyed at once, before it can be marked to survive scene
    // loads.
    AdsController* known = instance();
    if (known && known != this) {
        scene().DestroyImmediate(gameObject());
        return;
    }
    if (Platform::Context* context = Platform::Context::current()) {
        // Also covers a context without an engine, where `instance` returned null and stored
        // nothing.
        context->Static<Statics>().instance = this;
    }
    scene().DontDestroyOnLoad(gameObject());
}

void AdsController::Start() {
    if (Platform::Engine* engine = RunningEngine())
        engine->backend().SetKeepScreenOn(true);
    if (!ready)
        StartCoroutine(Initialize());
}

// Waits frame by frame until the settings are ready or the time runs out. With 0.05 seconds and
// frames of 0.016 the countdown goes 0.034, 0.018, 0.002, -0.014, so start-up goes on after four
// frames. Unscaled time keeps the wait the same length whatever the game speed is.
Platform::Routine AdsController::Initialize() {
    float countdown = settingsWaitSeconds;
    while (adsSettings && !adsSettings->ready() && countdown > 0) {
        co_await Platform::NextFrame();
        countdown -= Platform::Time::current().unscaledDeltaTime;
    }
    Init();
    // Has to precede the banner request below, which ShowAds would drop while `ready` is false. It
    // is set even when Init found no SDK; `inited` tells that case apart.
    ready = true;
    if (!noAds)
        ShowAds(AdType::banner);
}

void AdsController::Update() {
    Platform::Input& input = Platform::Input::current();
    if (!ready || !input.backKeyDown() || input.backKeyTaken())
        return;
    // An ad the back key closes takes the key: what the ad covered stays as it was.
    if (AdsSdk* sdk = Sdk(); sdk && sdk->OnBackPressed())
        input.TakeBackKey();
}

// Runs once from start-up and again from ShowAds for as long as `inited` is false, so an SDK
// installed late is picked up by the next request.
void AdsController::Init() {
    AdsSdk* sdk = Sdk();
    if (!sdk) {
        Log::Warning("AdsController:Init() no ad SDK is installed; ads stay off");
        return;
    }
    InitAdNetwork(*sdk);
    if (debugging)
        Log::Info("AdsController:Init() ad network started");

    // The listeners hold the controller by handle: the SDK outlives scene objects.
    const Platform::Ref<AdsController> self(this);
    // A type that is switched off gets no listener here, and ShowAds checks the same switch before
    // it shows anything.
    if (UseUnskipablevideo()) {
        sdk->SetDisplayListener(AdKind::Incentivized, [self](const auto& state, const auto& tag) {
            if (self)
                self->OnIncentivizedReport(state, tag);
        });
    }
    if (UseInterstitial()) {
        sdk->SetDisplayListener(AdKind::Interstitial, [self](const auto& state, const auto& tag) {
            if (self)
                self->OnFullScreenReport(AdType::interstitial, state, tag);
        });
    }
    if (UseSkipablevideo()) {
        sdk->SetDisplayListener(AdKind::Video, [self](const auto& state, const auto& tag) {
            if (self)
                self->OnFullScreenReport(AdType::skipablevideo, state, tag);
        });
    }
    if (UseBanner()) {
        sdk->SetBannerDisplayListener([self](const auto& state, const auto& tag) {
            if (self)
                self->OnBannerReport(state, tag);
        });
    }
    if (debugging)
        Log::Info("AdsController:Init() display listeners registered");
}

void AdsController::InitAdNetwork(AdsSdk& sdk) {
    if (debugging) {
        const Platform::Ref<AdsController> self(this);
        sdk.SetNetworkCallbackListener([self](const auto& network, const auto& report) {
            if (self)
                self->Say("[" + network + "]: " + report, true);
        });
        sdk.ShowDebugLogs();
    }
    // A network that has no answer may treat the player as consenting: the stored answer goes
    // first, and none yet counts as a refusal until the privacy question is answered.
    sdk.SetGdprConsent(check());
    sdk.Start(publisherID, AdsSdk::kNoOptions);
    // Fetched ahead of need: ShowAds shows a video only if the SDK already reports one as
    // available.
    if (UseSkipablevideo())
        sdk.Fetch(AdKind::Video);
    if (UseUnskipablevideo())
        sdk.Fetch(AdKind::Incentivized);
    if (testMenu)
        ShowMediationTest();
    inited = true;
}

// Requests.

void AdsController::TryToShowVideoBannerSkippable() {
    if (IsReady(AdType::skipablevideo))
        ShowAds(AdType::skipablevideo);
}

void AdsController::TryToShowVideoBanner() {
    if (!IsReady(AdType::unskipablevideo))
        return;
    const Platform::Ref<AdsController> self(this);
    ShowAds(AdType::unskipablevideo, [self](bool result) {
        if (self && self->debugging)
            Log::Info("VideoFinished " + TrueFalse(result));
    });
}

void AdsController::TryToShowBanner() {
    if (IsReady(AdType::banner))
        ShowAds(AdType::banner);
}

// Answers false for every type while a full-screen ad is up. Otherwise a banner always counts as
// ready, and the full-screen types depend on the SDK's stock. `noAds`, `ready` and the switches
// are not looked at here; ShowAds applies those.
bool AdsController::IsReady(AdType type) {
    Log::Info("showing = " + TrueFalse(showing));
    bool result = false;
    if (!showing) {
        if (type == AdType::banner) {
            result = true;
        } else if (auto kind = KindOf(type)) {
            AdsSdk* sdk = Sdk();
            result = sdk && sdk->IsAvailable(*kind);
        }
    }
    if (debugging) {
        const std::string word = result ? "available" : "not available";
        Log::Info(TypeName(type) + " is " + word);
        if (console) {
            console->Append(TypeName(type) + " with tag: " + gameObject().tag() + " is " + word);
        }
    }
    return result;
}

void AdsController::ShowAds(AdType type, FinishCallback finish) {
    // Without ads the caller is told true at once, so a game flow waiting for the ad goes on.
    // Unskippable videos are still shown, even after NoAds.
    if (noAds && type != AdType::unskipablevideo) {
        if (finish)
            finish(true);
        return;
    }
    const std::string name = TypeName(type);
    if (debugging)
        Say("Show ad " + name + " " + TrueFalse(ready), true);
    if (!ready)
        return;
    if (debugging)
        Log::Info("1 ShowAds " + name + "is inited = " + TrueFalse(inited));
    if (!inited) {
        Init();
        if (!inited)
            return;
    }
    // Must come before `onFinish` is overwritten: the ad on screen still owes its own caller an
    // answer.
    if (showing)
        return;
    waitingForAdEnd = true;
    onFinish = std::move(finish);
    if (debugging)
        Log::Info("2 ShowAds " + name + "is inited = " + TrueFalse(inited));

    AdsSdk* sdk = Sdk();
    if (!sdk)
        return;
    switch (type) {
        case AdType::banner:
            if (UseBanner()) {
                // Records the wish as well as showing the banner, so that ShowBannerIfWanted can
                // bring it back after a full-screen ad.
                shouldShowBanner = true;
                sdk->ShowBanner(Platform::BannerOptions{"bottom"});
            }
            break;
        case AdType::interstitial:
            if (sdk->IsAvailable(AdKind::Interstitial) && UseInterstitial()) {
                sdk->Show(AdKind::Interstitial);
                showing = true;
            }
            break;
        case AdType::skipablevideo:
            if (sdk->IsAvailable(AdKind::Video) && UseSkipablevideo()) {
                sdk->Show(AdKind::Video);
                showing = true;
            }
            break;
        case AdType::unskipablevideo:
            if (sdk->IsAvailable(AdKind::Incentivized) && UseUnskipablevideo()) {
                sdk->Show(AdKind::Incentivized);
                showing = true;
            }
            break;
    }
    // `showing` was false a few lines up and the banner case never sets it, so true here means
    // that this call started a full-screen ad.
    if (showing)
        PauseGameForAd(type);
}

// Pausing the game for a full-screen ad and giving it back.

void AdsController::PauseGameForAd(AdType type) {
    // Goes to the SDK directly. The controller's own HideBanner would also clear
    // `shouldShowBanner`, and the banner would not return after the ad.
    if (AdsSdk* sdk = Sdk())
        sdk->HideBanner();
    // A second ad before the first one's result came in must not store the muted values.
    if (!pausedForAd_) {
        // From volume 0.8 and speed 1, a second pass would read back 0 and 0.001; the flag keeps
        // 0.8 and 1 for ResumeGame.
        storedVolume = Platform::AudioListener::volume();
        storedTScale = TimeScale();
        pausedForAd_ = true;
    }
    // Updated even when the game is already paused, so OnShowFailed compares against the latest
    // ad.
    pausedFor_ = type;
    Platform::AudioListener::volume(0);
    TimeScale(kAdTimeScale);
}

// The flag makes a repeated call harmless to a volume or speed that the game has changed since.
void AdsController::ResumeGame() {
    if (!pausedForAd_)
        return;
    pausedForAd_ = false;
    Platform::AudioListener::volume(storedVolume);
    TimeScale(storedTScale);
}

// Counterpart of the hiding in PauseGameForAd. It does nothing after HideBanner, DestroyBanner or
// NoAds, which clear the wish.
void AdsController::ShowBannerIfWanted() {
    if (!shouldShowBanner)
        return;
    if (AdsSdk* sdk = Sdk())
        sdk->ShowBanner(Platform::BannerOptions{"bottom"});
}

// Moves the callback out and leaves `onFinish` empty before anyone runs it. It therefore runs at
// most once, and a callback that calls ShowAds can store a new one without having it wiped
// afterwards.
AdsController::FinishCallback AdsController::TakePendingFinish() {
    waitingForAdEnd = false;
    return std::exchange(onFinish, nullptr);
}

// Display reports.

void AdsController::OnFullScreenReport(AdType type, const std::string& state,
                                       const std::string& tag) {
    if (debugging) {
        const char* label = type == AdType::interstitial ? "INTERSTITIAL: " : "VIDEO: ";
        Say(label + state + " Tag : " + tag, true);
    }
    if (state == "hide") {
        showing = false;
        // No request is waiting, so there is neither a callback to answer nor a pause to end here.
        if (!waitingForAdEnd)
            return;
        FinishCallback finish = TakePendingFinish();
        ResumeGame();
        ShowBannerIfWanted();
        // This report carries no result, so closing counts as finished: the caller gets true even
        // for a video that was skipped.
        if (finish)
            finish(true);
    } else if (state == "failed") {
        OnShowFailed(type);
    } else if (state == "fetch_failed") {
        if (AdsSdk* sdk = Sdk())
            sdk->Fetch(*KindOf(type));
    }
}

// An incentivized ad ends in two reports. "hide" frees `showing` and restores the banner, but the
// game stays paused, because only the result report says whether the video was watched to the end.
// That one resumes the game and answers the caller: complete gives true, incomplete gives false.
void AdsController::OnIncentivizedReport(const std::string& state, const std::string& tag) {
    if (debugging)
        Say("INCENTIVIZED: " + state + " Tag : " + tag, true);
    if (state == "hide") {
        showing = false;
        ShowBannerIfWanted();
    } else if (state == "failed") {
        OnShowFailed(AdType::unskipablevideo);
    } else if (state == "fetch_failed") {
        if (AdsSdk* sdk = Sdk())
            sdk->Fetch(AdKind::Incentivized);
    } else if (state == "incentivized_result_complete" ||
               state == "incentivized_result_incomplete") {
        showing = false;
        if (!waitingForAdEnd)
            return;
        FinishCallback finish = TakePendingFinish();
        ResumeGame();
        if (finish)
            finish(state == "incentivized_result_complete");
    }
}

void AdsController::OnShowFailed(AdType type) {
    showing = false;
    // Only a failure of the kind that paused the game ends the pause. If an interstitial paused it
    // and a skippable video reports failure, `pausedFor_` differs, so the volume, speed and
    // callback stay as they are.
    if (pausedForAd_ && pausedFor_ == type) {
        // The ad that paused the game will never close: give the game back and let the
        // caller go on, told that no ad was seen.
        FinishCallback finish = waitingForAdEnd ? TakePendingFinish() : nullptr;
        ResumeGame();
        ShowBannerIfWanted();
        if (finish)
            finish(false);
    }
    // Done whether or not the game was paused, so a later request of this kind can find an ad
    // available.
    if (AdsSdk* sdk = Sdk())
        sdk->Fetch(*KindOf(type));
}

void AdsController::OnBannerReport(const std::string& state, const std::string& tag) {
    if (debugging)
        Say("BANNER: " + state + " Tag : " + tag, true);
    if (state != "loaded")
        return;
    AdsSdk* sdk = Sdk();
    if (!sdk)
        return;
    // Learnt in every build, not only while debugging: the layouts keep clear of the banner
    // by this size, and a release build with none would put buttons under the banner.
    const Platform::Rect size = sdk->GetCurrentBannerDimensions();
    // Stored before the listeners are told, because a layout enabled later missed the event and
    // reads this field instead.
    currentBannerDimensions = size;
    onBannerDimensionsChanged.Invoke(size);
    if (debugging) {
        Say(fmt::format("    (x,y): ({},{}) - WxH: {}x{}", size.x, size.y, size.width, size.height),
            true);
    }
}

// Banner, no-ads, consent and test operations.

void AdsController::HideBanner() {
    // Cleared first, so the end of a full-screen ad that is still up does not bring the banner
    // back.
    shouldShowBanner = false;
    if (AdsSdk* sdk = Sdk())
        sdk->HideBanner();
    if (debugging)
        Say("Hiding Banner", true);
}

void AdsController::DestroyBanner() {
    shouldShowBanner = false;
    if (AdsSdk* sdk = Sdk())
        sdk->DestroyBanner();
    if (debugging)
        Say("Destroying Banner", true);
}

// Blocks later requests through the flag and takes down the present banner. Nothing is written to
// storage here.
void AdsController::NoAds() {
    noAds = true;
    HideBanner();
    DestroyBanner();
}

bool AdsController::check() const {
    return PlayerData::GetBool(kConsentKey, false);
}

void AdsController::check(bool value) {
    PlayerData::SetBool(kConsentKey, value);
}

// The SDK gets the answer for the running session; the stored copy is what InitAdNetwork sends the
// next time it starts the network. The choice is stored even when there is no SDK.
void AdsController::AcceptGdprButton() {
    if (debugging)
        Say("Accepting GDPR", true);
    if (AdsSdk* sdk = Sdk())
        sdk->SetGdprConsent(true);
    check(true);
}

void AdsController::RejectGdprButton() {
    if (debugging)
        Say("Rejecting GDPR", true);
    if (AdsSdk* sdk = Sdk())
        sdk->SetGdprConsent(false);
    // A stored refusal and a question never answered both read as false through `check`.
    check(false);
}

void AdsController::SetGdprDataA() {
    if (debugging)
        Say("Set GDPR Data A: ", true);
    // `key_A3` carries no value, and ConsentDataText prints it as null.
    SetGdprData(Platform::AdsConsentData{
        {"key_A1", "value_A1"}, {"key_A2", "value_A2"}, {"key_A3", std::nullopt}});
}

void AdsController::SetGdprDataB() {
    if (debugging)
        Say("Set GDPR Data B: ", true);
    SetGdprData(Platform::AdsConsentData{{"key_B1", "value_B1"}});
}

void AdsController::SetGdprData(const std::optional<Platform::AdsConsentData>& data) {
    if (debugging)
        Log::Info(ConsentDataText(data));
    if (AdsSdk* sdk = Sdk())
        sdk->SetGdprConsentData(data);
}

void AdsController::ClearGdprData() {
    if (debugging)
        Say("Clearing GDPR Data", true);
    if (AdsSdk* sdk = Sdk())
        sdk->ClearGdprConsentData();
}

void AdsController::ShowMediationTest() {
    if (debugging)
        Log::Info("Showing mediation test suite");
    if (AdsSdk* sdk = Sdk())
        sdk->ShowMediationTestSuite();
}

// The callback runs in every build and stays set for the next close; the two reward events fire
// only in a debug build with a running engine.
void AdsController::DummyAdClosed(bool b) {
    if (dummyCallback)
        dummyCallback(b);
    Platform::Engine* engine = RunningEngine();
    if (!engine || !engine->isDebugBuild)
        return;
    if (b) {
        onDebugRewardTrue.Invoke();
    } else {
        onDebugRewardFalse.Invoke();
    }
}

}  // namespace Vorn::Core::AdsSystem
