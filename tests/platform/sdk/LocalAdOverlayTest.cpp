/*
 * Runs LocalAdOverlay against a local network installed as the context's SDK. The banner and the
 * full screen ad appear as child objects that the test finds by path, and a click on Close ends
 * the ad in the network, after which the overlay hides its objects.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/LocalAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

using namespace Vorn::Platform;

namespace {

TEST(LocalAdOverlay, ShowsTheBannerAndAFullScreenAdThatItsCloseButtonEnds) {
    HeadlessRig rig;
    rig.backend().SetScreenSize({540, 960});
    LocalAdNetwork::Options options;
    options.fetchSeconds = 0.1;
    options.bannerLoadSeconds = 0.1;
    options.bannerSize = {480, 75};
    auto made = std::make_unique<LocalAdNetwork>(options);
    // Keeps the address for later calls, because the move below hands ownership to the default
    // slot.
    LocalAdNetwork* net = made.get();
    AdsSdk::defaultInstance(std::move(made));
    rig.scene().CreateObjectWith<EventSystem>("EventSystem");
    auto& overlay = rig.scene().CreateObjectWith<LocalAdOverlay>("Overlay");

    net->Start("0123456789abcdef0123456789abcdef", AdsSdk::kDisableAutomaticFetch);
    net->ShowBanner({});
    // Longer than the 0.1 seconds of loading, which leaves frames for the overlay to pick up the
    // banner.
    rig.StepSeconds(0.3);
    GameObject* banner = overlay.gameObject().Find("Ad network overlay/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    const Rect onScreen = RectTransform::On(*banner).worldRect();
    EXPECT_NEAR(onScreen.width, 480, 1) << "the banner keeps its size in pixels";
    EXPECT_NEAR(onScreen.y, 0, 1) << "at the bottom of the screen";

    net->Fetch(AdKind::Interstitial);
    rig.StepSeconds(0.3);
    net->Show(AdKind::Interstitial);
    rig.Step(2);
    GameObject* close = overlay.gameObject().Find("Ad network overlay/Full screen/Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->activeInHierarchy());
    close->GetComponent<Button>()->Click();
    rig.Step(2);
    // Checks both directions: the click has to reach the network, and the overlay has to follow
    // the network's new state.
    EXPECT_FALSE(net->onScreen().has_value());
    EXPECT_FALSE(close->activeInHierarchy());
}

}  // namespace
