#include "ui/DebugConsoleOpenner.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

class DebugConsoleOpennerTest : public ::testing::Test {
protected:
    DebugConsoleOpennerTest() {
        Scene::BuildScope build(ui.rig.scene());
        panel = &ui.rig.scene().CreateObject("console");
        // A bare touch area in the upper left corner: no image, hit by its rectangle.
        RectTransform& area = ui.Element("corner", {-440, 860}, {200, 200});
        opener = &area.gameObject().AddComponent<DebugConsoleOpenner>();
        opener->timeToAction = 2;
        opener->timeToSkip = 4;
        opener->debugPanel = panel;
    }

    // Holds the area for `frames` frames of 1/60 s between press and release.
    void Hold(int frames) {
        const Vector2 at{100, 1820};
        ui.Press(at);
        ui.rig.Step(frames - 1);
        ui.Release(at);
    }

    UiScene ui;
    GameObject* panel = nullptr;
    DebugConsoleOpenner* opener = nullptr;
};

TEST_F(DebugConsoleOpennerTest, HidesThePanelWhenCreated) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(opener->timer);
}

TEST_F(DebugConsoleOpennerTest, HoldsInsideTheWindowToggleAndKeepTheirTime) {
    struct Step {
        int frames;
        bool panelShown;
        float timeAfter;
    };
    const Step steps[] = {
        {60, false, 0},     // 1 s: too short, cleared
        {150, true, 2.5f},  // 2.5 s: shows the console, the time is kept
        {30, false, 3.0f},  // 0.5 s more, 3.0 s in all: hides it again
        {90, false, 0},     // 1.5 s more, 4.5 s in all: past the window, nothing, cleared
        {150, true, 2.5f},  // and the next long press starts from zero
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "hold of " << s.frames << " frames");
        Hold(s.frames);
        EXPECT_FALSE(opener->timer);
        EXPECT_EQ(panel->activeSelf(), s.panelShown);
        EXPECT_NEAR(opener->currentTime, s.timeAfter, 1e-3f);
    }
}

TEST_F(DebugConsoleOpennerTest, CountsScaledTimeOnlyWhileHeld) {
    ui.Press({100, 1820});
    EXPECT_TRUE(opener->timer);
    ui.rig.engine().time().timeScale = 0.5f;
    ui.rig.Step(60);
    EXPECT_NEAR(opener->currentTime, 0.5f, 1e-3f);
    ui.Release({900, 100});  // released elsewhere: still the end of the hold
    EXPECT_FALSE(opener->timer);
    ui.rig.Step(60);
    EXPECT_EQ(opener->currentTime, 0);
}

TEST_F(DebugConsoleOpennerTest, AGonePanelIsLeftAloneButTheTimeIsStillKept) {
    ui.rig.scene().DestroyImmediate(*panel);
    ui.rig.Step();
    EXPECT_FALSE(opener->debugPanel);
    Hold(150);
    EXPECT_NEAR(opener->currentTime, 2.5f, 1e-3f);
}

}  // namespace
