// The ads controller, which outlives the scene (a later build's controller finds it and
// leaves), with the placeholder ad on a canvas of its own under it; and the analytics
// controller.
#include "app/SceneBuild.h"

#include "ads/AdsController.h"
#include "ads/AdsSettings.h"
#include "ads/DummyAd.h"
#include "analytics/AnalyticsController.h"
#include "platform/sdk/LocalAdOverlay.h"
#include "platform/ui/Canvas.h"

namespace Vorn::App {

using Core::AdsSystem::AdsController;
using Core::AdsSystem::AdsSettings;
using Core::AdsSystem::DummyAd;
using Platform::Button;
using Platform::Canvas;
using Platform::GameObject;
using Platform::Image;
using Platform::Scene;
using Platform::Text;
using Widgets::At;
using Widgets::Fill;
using Widgets::Label;
using Widgets::Picture;

// The ads controller outlives the scene: a later build's controller finds it and leaves.
// Its placeholder ad lives on its own canvas under it, so the two stay together.
void BuildAdsAndAnalytics(SceneBuild& b) {
    Scene& scene = b.scene;
    GameObject& root = scene.CreateObject("AdsController");
    auto& ads = root.AddComponent<AdsController>();
    auto& adsSettings = root.AddComponent<AdsSettings>();
    ads.publisherID = b.settings.adsPublisherKey;
    ads.adsSettings = adsSettings;
    // Where the local ad network shows its own banner and full-screen ads; a networked SDK
    // brings its own.
    root.AddComponent<Platform::LocalAdOverlay>();

    auto& adCanvas = scene.CreateObjectWith<Canvas>("AdsCanvas", &root);
    adCanvas.sortingOrder = 100;
    Image& face = Picture(scene, "PlaceholderAd", adCanvas.gameObject(), Fill(), "",
                          {0.04f, 0.05f, 0.07f, 0.97f});
    GameObject& ad = face.gameObject();
    Label(scene, "Title", ad, At({0.5f, 0.5f}, {0, 420}, {1000, 120}), "Advertisement",
          Look::titleSize, Look::text);
    Label(scene, "Note", ad, At({0.5f, 0.5f}, {0, 300}, {1000, 80}), "The game goes on in a moment",
          Look::bodySize, Look::muted);
    Text& countdown =
        Label(scene, "Countdown", ad, At({0.5f, 0.5f}, {0, 40}, {400, 240}), "", 200, Look::accent);
    Button& close = Widgets::TextButton(scene, "Close", ad, At({0.5f, 0.5f}, {0, -360}, {520, 150}),
                                        "Close", Look::buttonSize, Look::quiet, Look::text);
    auto& placeholder = ad.AddComponent<DummyAd>();
    placeholder.lblTimer = countdown;
    placeholder.onClose.Add(&ads, &AdsController::DummyAdClosed);
    close.onClick.Add(&placeholder, &DummyAd::Close);
    ad.SetActive(false);
    ads.fullbanner = placeholder;
    ads.dummyads = ad;

    auto& analytics = scene.CreateObjectWith<AnalyticsController>("Analytics");
    analytics.apiKey = b.settings.analyticsKey;
    b.out.analytics = analytics;
}

}  // namespace Vorn::App
