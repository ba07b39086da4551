/*
 * Checks the bottom padding that keeps a layout clear of an ad banner, in a headless scene with a
 * local ad network. The BannerPadding fixture builds the scene, and most tests first run it until
 * the banner has loaded, then change one thing and read the padding again. The expected numbers
 * follow one rule: the banner's height in canvas units, cut to a whole number, held between 100
 * and 200, plus 10. Some tests skip the network and hand a size straight to the component or to
 * the controller's event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "ads/AdBannerUIAdaptive.h"
#include "ads/AdsController.h"
#include "ads/AdsSettings.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace Vorn::Platform;
using Vorn::Core::AdsSystem::AdBannerUIAdaptive;
using Vorn::Core::AdsSystem::AdsController;
using Vorn::Core::AdsSystem::AdsSettings;

namespace {

// A screen-filling column with one button-sized child resting on its bottom padding, kept
// clear of the banner by an AdBannerUIAdaptive; the ads controller and a local ad network
// whose banner has the size asked for. The UI is built before the controller, as nothing
// in a scene fixes the order.
class BannerPadding {
public:
    // With these defaults a canvas unit is one pixel, so the padding comes to 150 + 10 = 160.
    struct Setup {
        Vector2 screen{1080, 1920};
        float bannerHeight = 150;
        bool debugging = true;
    };

    explicit BannerPadding(const Setup& setup) {
        rig.backend().SetScreenSize(setup.screen);
        // The waits in the tests are chosen against these times: 0.5 seconds outlasts the banner's
        // load, and 1.5 seconds outlasts a video.
        LocalAdNetwork::Options options;
        options.bannerLoadSeconds = 0.25;
        options.fetchSeconds = 0.25;
        options.videoSeconds = 1;
        // On a screen 1080 wide, a centred banner of 960 starts at x = (1080 - 960) / 2 = 60, the
        // value the log lines below expect.
        options.bannerSize = {960, setup.bannerHeight};
        auto made = std::make_unique<LocalAdNetwork>(options);
        // Taken before the move hands ownership to the SDK; the fixture only borrows the network.
        net = made.get();
        AdsSdk::defaultInstance(std::move(made));

        Scene::BuildScope build(rig.scene());
        auto& canvas = rig.scene().CreateObjectWith<Canvas>("Canvas");
        GameObject& column = rig.scene().CreateObject("Menu", &canvas.gameObject());
        RectTransform& columnRect = RectTransform::On(column);
        columnRect.anchorMin({0, 0});
        columnRect.anchorMax({1, 1});
        columnRect.sizeDelta({0, 0});
        layout = &column.AddComponent<VerticalLayoutGroup>();
        // Aligned to the bottom, the single child rests right on the padding, so its lower edge
        // measures the padding the layout really applied.
        layout->childAlignment = TextAnchor::LowerCenter;
        GameObject& button = rig.scene().CreateObject("Play", &column);
        lowest = &RectTransform::On(button);
        lowest->sizeDelta({400, 120});
        adaptive = &column.AddComponent<AdBannerUIAdaptive>();
        adaptive->verticalLayoutGroup = layout;

        auto& object = rig.scene().CreateObject("Ads");
        ads = &object.AddComponent<AdsController>();
        ads->adsSettings = &object.AddComponent<AdsSettings>();
        ads->publisherID = "5f0c3a9e1b7d4e2f8a6c0b9d3e1f7a2c";
        ads->debugging = setup.debugging;
    }

    // Start-up, the banner's load and its report.
    void RunUntilTheBannerLoaded() {
        rig.StepSeconds(0.5);
        // A failed assertion here ends this helper but not the test that called it.
        ASSERT_TRUE(net->bannerLoaded());
    }
    int padding() const { return layout->padding.bottom; }
    // In screen pixels from the bottom, like bannerTopPixels, so the two compare directly;
    // padding() is in canvas units and needs the scale first.
    float lowestBottomPixels() const { return lowest->worldRect().y; }
    float bannerTopPixels() const {
        const Rect banner = net->GetCurrentBannerDimensions();
        return banner.y + banner.height;
    }
    // Counts lines equal to the whole text; a line that merely contains it does not count.
    long Count(const std::string& line) const {
        const auto& lines = rig.log().lines;
        return std::count(lines.begin(), lines.end(), line);
    }

    HeadlessRig rig;
    LocalAdNetwork* net = nullptr;
    AdsController* ads = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    RectTransform* lowest = nullptr;
    AdBannerUIAdaptive* adaptive = nullptr;
};

struct PaddingCase {
    Vector2 screen;
    float bannerHeight;  // pixels
    int padding;         // canvas units
    bool clear;          // false where `max` caps the padding below the banner
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it instead of
// dumping its bytes.
void PrintTo(const PaddingCase& c, std::ostream* out) {
    *out << c.screen.x << "x" << c.screen.y << " screen, banner " << c.bannerHeight << " high";
}

class BannerPaddingBySize : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(BannerPaddingBySize, TheLayoutRestsAboveTheBanner) {
    const PaddingCase& c = GetParam();
    BannerPadding scene({c.screen, c.bannerHeight, true});
    scene.RunUntilTheBannerLoaded();
    EXPECT_EQ(scene.padding(), c.padding);
    // On the 720 wide screen the scale is 720 / 1080 = 2/3. A banner of 100 pixels is 150 units,
    // the padding is 160, and the child's edge lands at about 106.7 pixels, above the banner.
    const float scale = Canvas::ScaleFactorFor(c.screen, Canvas::referenceResolution, 0);
    EXPECT_NEAR(scene.lowestBottomPixels(), c.padding * scale, 1e-2f)
        << "the layout moved its children in the frame the banner was learnt";
    // At 300 pixels the height is held to 200, so the child rests at 210, below the banner's top,
    // and this check would fail.
    if (c.clear) {
        EXPECT_GE(scene.lowestBottomPixels(), scene.bannerTopPixels());
    }
}

// The cases reach both bounds. A banner of 80 is raised to 100 and gives 110, as does one of 100
// pixels on the tablet, which is just 75 units. On the same tablet 150 pixels are 112.5 units, cut
// to 112, which gives 122.
INSTANTIATE_TEST_SUITE_P(
    ScreensAndBanners, BannerPaddingBySize,
    ::testing::Values(
        // The reference screen: canvas units are pixels.
        PaddingCase{{1080, 1920}, 150.7f, 160, true}, PaddingCase{{1080, 1920}, 80, 110, true},
        PaddingCase{{1080, 1920}, 300, 210, false},  // a release build pads by the banner too
        // A small phone (2/3 of a pixel per unit) and a tablet (4/3).
        PaddingCase{{720, 1280}, 100, 160, true}, PaddingCase{{720, 1280}, 120, 190, true},
        PaddingCase{{1440, 2560}, 150, 122, true}, PaddingCase{{1440, 2560}, 100, 110, true}));

TEST(BannerPadding, WithoutDebuggingTheLayoutStillKeepsClearOfTheBanner) {
    // Differs from the default set-up in the debugging flag alone, so the same 160 shows that the
    // flag has no say in the padding.
    BannerPadding scene({{1080, 1920}, 150, false});
    scene.RunUntilTheBannerLoaded();
    EXPECT_TRUE(scene.net->bannerVisible());
    EXPECT_EQ(scene.ads->currentBannerDimensions.height, 150);
    EXPECT_EQ(scene.padding(), 160);
}

TEST(BannerPadding, TheSpaceStaysWhileTheBannerHidesForAFullScreenAdAndAfterHideBanner) {
    BannerPadding scene({{1080, 1920}, 150.7f, true});
    scene.RunUntilTheBannerLoaded();
    ASSERT_EQ(scene.padding(), 160);
    // The log keeps the fraction of 150.7 that the padding drops.
    EXPECT_EQ(scene.Count("    (x,y): (60,0) - WxH: 960x150.7"), 2) << "the controller's and ours";

    scene.ads->ShowAds(AdsController::AdType::skipablevideo);
    // Fatal, because with no ad up the banner would have no reason to hide and the checks that
    // follow would prove nothing.
    ASSERT_TRUE(scene.ads->showing);
    scene.rig.Step();
    EXPECT_FALSE(scene.net->bannerVisible());
    EXPECT_EQ(scene.padding(), 160) << "no jump while the ad is up";

    scene.rig.StepSeconds(1.5);  // the video ends and the banner comes back
    EXPECT_FALSE(scene.ads->showing);
    EXPECT_TRUE(scene.net->bannerVisible());
    EXPECT_EQ(scene.padding(), 160);

    scene.ads->HideBanner();
    scene.rig.Step();
    EXPECT_FALSE(scene.net->bannerVisible());
    EXPECT_EQ(scene.padding(), 160);
    EXPECT_GE(scene.padding(), scene.adaptive->min + scene.adaptive->add);
}

TEST(BannerPadding, OnlyAnEnabledComponentFollowsTheBanner) {
    BannerPadding scene({});
    scene.RunUntilTheBannerLoaded();
    ASSERT_EQ(scene.padding(), 160);

    scene.adaptive->enabled(false);
    // Still subscribed, the component would drop to 110 here, as 80 is raised to 100 before the 10
    // is added.
    scene.ads->onBannerDimensionsChanged.Invoke({0, 0, 960, 80});
    EXPECT_EQ(scene.padding(), 160) << "unsubscribed when disabled";

    // Written to the field without raising the event, so the 190 below can come only from enabling
    // the component.
    scene.ads->currentBannerDimensions = {0, 0, 960, 180};
    scene.adaptive->enabled(true);
    EXPECT_EQ(scene.padding(), 190) << "adapts to the controller's last size at once";
    scene.ads->onBannerDimensionsChanged.Invoke({0, 0, 960, 120});
    EXPECT_EQ(scene.padding(), 130) << "subscribed once, not twice";
    // Adapting twice to the same size would also give 130, so the padding alone cannot reveal a
    // double subscription; the count can.
    EXPECT_EQ(scene.ads->onBannerDimensionsChanged.count(), 1);
}

TEST(BannerPadding, AScreenChangeWorksThePaddingOutAgain) {
    BannerPadding scene({{1080, 1920}, 150, true});
    scene.RunUntilTheBannerLoaded();
    ASSERT_EQ(scene.padding(), 160);
    scene.rig.backend().SetScreenSize({1440, 2560});
    scene.rig.Step();
    // The banner keeps its 150 pixels while the scale goes from 1 to 4/3: 112.5 units, cut to 112,
    // plus 10. In pixels that is about 162.7, still above the banner.
    EXPECT_EQ(scene.padding(), 122);
    EXPECT_GE(scene.lowestBottomPixels(), 150);
}

TEST(BannerPadding, HeightsAreTruncatedAndClampedWhateverTheyAre) {
    BannerPadding scene({});
    // One frame is enough here: Adapt is called directly below, so no banner has to load.
    scene.rig.Step();
    struct Case {
        float height;
        int padding;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Heights are cut, not rounded: 199.99 becomes 199 and gives 209. Infinities land on the
    // nearer bound and NaN on the lower one; none of them has an int value, so they must be dealt
    // with before the conversion.
    const Case cases[] = {
        {99.9f, 110},   {100.9f, 110}, {101, 111},
        {199.99f, 209}, {200.5f, 210}, {-40, 110},
        {inf, 210},     {-inf, 110},   {std::numeric_limits<float>::quiet_NaN(), 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        scene.adaptive->Adapt({0, 0, 960, c.height});
        EXPECT_EQ(scene.padding(), c.padding);
    }

    // Adapt reads the bounds afresh on each call: 45.5 is cut to 45, lies between 20 and 60, and
    // gains nothing.
    scene.adaptive->min = 20;
    scene.adaptive->max = 60;
    scene.adaptive->add = 0;
    scene.adaptive->Adapt({0, 0, 960, 45.5f});
    EXPECT_EQ(scene.padding(), 45);
}

TEST(BannerPadding, WithoutALayoutTheSizeIsOnlyLogged) {
    BannerPadding scene({});
    scene.adaptive->verticalLayoutGroup = nullptr;
    scene.layout->padding.bottom = 0;  // padded when the component was enabled
    scene.RunUntilTheBannerLoaded();
    EXPECT_EQ(scene.padding(), 0);
    // Two lines show that the size did reach the component, so the 0 above means it left the
    // layout alone, not that it heard nothing.
    EXPECT_EQ(scene.Count("    (x,y): (60,0) - WxH: 960x150"), 2) << "the controller's and ours";
}

}  // namespace
