/*
 * Checks a component that copies a base rectangle's size onto a list of panels and then raises a
 * notice. One test lets the rig's steps drive it, at the start and after a screen resize; the
 * other calls Change directly with a size of its own. Sizes are compared through the resulting
 * rectangles, since a stretched panel's sizeDelta is not its size.
 */
#include "ui/CanvasPanelScaler.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

// A scaler on the canvas, copying the canvas's size onto two panels, with an unset entry
// between them.
struct ScaledPanels {
    ScaledPanels(bool width, bool height) {
        ui.canvas->matchWidthOrHeight = 1;  // the canvas width follows the screen
        scaler = &ui.canvas->gameObject().AddComponent<CanvasPanelScaler>();
        scaler->baseTransform = ui.canvas->rectTransform();
        scaler->changeWidth = width;
        scaler->changeHeight = height;
        a = &ui.Element("a", {}, {300, 200});
        b = &ui.Element("b", {}, {50, 60});
        b->anchorMin({0, 0});
        b->anchorMax({1, 0});  // stretched across: 1080 + 50 wide, its sizeDelta no size
        // The null entry sits before b, so a walk that stopped at it would leave b unsized.
        scaler->toChange = {a, nullptr, b};
        // The callback holds the address of this object, so a ScaledPanels must stay where it was
        // built. It copies a's size at once, to tell whether sizing came before the notice.
        scaler->onChangeSize.Add([this] {
            ++notices;
            sizeOfAAtNotice = {a->rect().width, a->rect().height};
        });
    }
    static Vector2 Size(const RectTransform* rect) {
        return {rect->rect().width, rect->rect().height};
    }

    UiScene ui;
    CanvasPanelScaler* scaler = nullptr;
    RectTransform* a = nullptr;
    RectTransform* b = nullptr;
    int notices = 0;
    Vector2 sizeOfAAtNotice;
};

TEST(CanvasPanelScaler, SizesThePanelsAtStartAndAfterEveryResizeThenTells) {
    ScaledPanels scene(true, true);
    scene.ui.rig.Step();
    EXPECT_EQ(ScaledPanels::Size(scene.a), (Vector2{1080, 1920}));
    EXPECT_EQ(ScaledPanels::Size(scene.b), (Vector2{1080, 1920}));
    EXPECT_EQ(scene.notices, 1);

    scene.ui.rig.backend().SetScreenSize({1440, 1920});  // a wider window
    scene.ui.rig.Step();
    EXPECT_EQ(scene.notices, 2);
    EXPECT_EQ(scene.sizeOfAAtNotice, (Vector2{1440, 1920})) << "sized before the notice";
    EXPECT_EQ(ScaledPanels::Size(scene.b), (Vector2{1440, 1920}));
    scene.ui.rig.Step(3);
    EXPECT_EQ(scene.notices, 2) << "nothing changed since";
}

TEST(CanvasPanelScaler, ChangeCopiesOnlyTheEnabledDimensions) {
    struct Case {
        bool width, height;
        Vector2 a, b;
    };
    // For b to be 700 wide while stretched across 1080, its sizeDelta must become -380. With width
    // left alone it stays at 1080 + 50 = 1130.
    const Case cases[] = {
        {true, false, {700, 200}, {700, 60}},
        {false, true, {300, 900}, {1130, 900}},
        {false, false, {300, 200}, {1130, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << ", height " << c.height);
        ScaledPanels scene(c.width, c.height);
        // No step has run, so the sizes below come from this call and not from the sizing at the
        // start.
        scene.scaler->Change({700, 900});
        EXPECT_EQ(ScaledPanels::Size(scene.a), c.a);
        EXPECT_EQ(ScaledPanels::Size(scene.b), c.b);
        EXPECT_EQ(scene.notices, 0) << "Change alone tells nobody";
    }
}

}  // namespace
