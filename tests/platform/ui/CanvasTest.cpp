/*
 * Checks how a root canvas scales a layout made for a 1080 by 1920 reference to the actual screen.
 * The scale comes from the width ratio, the height ratio or a blend of both, and the canvas size
 * is then the screen divided by that scale. Bad screen sizes and a canvas nested in another are
 * covered as well.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

struct ScaleCase {
    Vector2 screen;
    // 0 follows the width, 1 the height, and values between blend the two.
    float match;
    float scale;
    Vector2 canvasSize;
};

TEST(Canvas, ScalesTheReferenceLayoutToTheScreen) {
    // For 1920 by 1080 the ratios are 16/9 and 0.5625. Following the width gives a height of 1080
    // / (16/9) = 607.5; the blend at 0.5 is the square root of their product, exactly 1.
    const ScaleCase cases[] = {
        {{1080, 1920}, 0, 1, {1080, 1920}},
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{1080, 2400}, 0, 1, {1080, 2400}},             // a tall phone gains height
        {{1920, 1080}, 0, 16.0f / 9, {1080, 607.5f}},   // landscape, following the width
        {{1920, 1080}, 1, 0.5625f, {3413.333f, 1920}},  // landscape, following the height
        {{1920, 1080}, 0.5f, 1, {1920, 1080}},          // the log-space midpoint
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UiScene ui;
        ui.rig.backend().SetScreenSize(c.screen);
        ui.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
        const Rect rect = ui.canvas->rectTransform().rect();
        EXPECT_NEAR(rect.width, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(rect.height, c.canvasSize.y, 1e-2f);
        // Whatever the scale, the canvas covers the screen exactly.
        const Rect onScreen = ui.canvas->rectTransform().worldRect();
        EXPECT_NEAR(onScreen.x, 0, 1e-2f);
        EXPECT_NEAR(onScreen.y, 0, 1e-2f);
        EXPECT_NEAR(onScreen.width, c.screen.x, 1e-2f);
        EXPECT_NEAR(onScreen.height, c.screen.y, 1e-2f);
    }
}

TEST(Canvas, ADegenerateScreenGivesScaleOne) {
    EXPECT_EQ(Canvas::ScaleFactorFor({0, 1920}, Canvas::referenceResolution, 0), 1);
    EXPECT_EQ(Canvas::ScaleFactorFor({1080, -5}, Canvas::referenceResolution, 1), 1);
    // Both ratios are 2 here, so even a match far outside 0..1 must give 2.
    EXPECT_NEAR(Canvas::ScaleFactorFor({2160, 3840}, Canvas::referenceResolution, 7), 2, 1e-5f);
}

TEST(Canvas, OnlyTheRootCanvasPlacesItself) {
    UiScene ui;
    GameObject& inner = ui.rig.scene().CreateObject("inner", &ui.canvas->gameObject());
    Canvas& nested = inner.AddComponent<Canvas>();
    RectTransform& rect = nested.rectTransform();
    rect.anchoredPosition({100, 0});
    rect.sizeDelta({200, 200});
    EXPECT_TRUE(ui.canvas->isRootCanvas());
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(rect.canvas(), ui.canvas);
    const Rect r = rect.worldRect();
    // The nested canvas keeps its own placement: its centre is at 540 + 100 = 640, and half of 200
    // to the left is 540. Vertically it is 960 - 100.
    EXPECT_NEAR(r.x, 540, 1e-3f);
    EXPECT_NEAR(r.y, 860, 1e-3f);
}

}  // namespace
