/*
 * Checks when a pointer counts as being over the interface, for the mouse and for touches. Each
 * case goes through Frame, which sets the input and steps the engine once, so the static queries
 * of EventSystemEx are asked about a frame that has already seen that input. A 200 x 200 button in
 * the middle of the screen is the target.
 */
#include "ui/EventSystemEx.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessRig.h"
#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

class EventSystemExTest : public ::testing::Test {
protected:
    EventSystemExTest() : button(ui.AddButton("button", {}, {200, 200})) {}

    // One frame with this mouse position and these touches.
    void Frame(Vector2 mouse, std::vector<Touch> touches) {
        ui.rig.backend().SetPointer(mouse);
        ui.rig.backend().SetTouches(std::move(touches));
        ui.rig.Step();
    }

    // Declared before the button reference, because members are initialised in this order and the
    // constructor takes the button from this scene.
    UiScene ui;
    Button& button;
    const Vector2 over{540, 960};
    const Vector2 off{100, 100};
};

TEST_F(EventSystemExTest, TheMouseOverAnElementCounts) {
    Frame(over, {});
    EXPECT_TRUE(EventSystemEx::IsPointerOverUIObject());
    EXPECT_TRUE(EventSystemEx::IsPointerOverUI());
    Frame(off, {});
    EXPECT_FALSE(EventSystemEx::IsPointerOverUIObject());
    EXPECT_FALSE(EventSystemEx::IsPointerOverUI());
}

TEST_F(EventSystemExTest, OnlyATouchThatBeganThisFrameCounts) {
    struct Case {
        const char* name;
        Vector2 mouse;
        std::vector<Touch> touches;
        bool overUI;
    };
    // The mouse is off the button in the first five rows, so only a touch can make them true. In
    // the last row the old touch does not count, but the mouse does.
    const Case cases[] = {
        {"began over the button", off, {{0, over, TouchPhase::Began}}, true},
        {"second touch began over it",
         off,
         {{0, off, TouchPhase::Moved}, {1, over, TouchPhase::Began}},
         true},
        {"began elsewhere", off, {{0, off, TouchPhase::Began}}, false},
        {"began earlier, still over it", off, {{0, over, TouchPhase::Moved}}, false},
        {"held still over it", off, {{0, over, TouchPhase::Stationary}}, false},
        {"began earlier, mouse over it", over, {{0, over, TouchPhase::Moved}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame(c.mouse, c.touches);
        EXPECT_EQ(EventSystemEx::IsPointerOverUI(), c.overUI);
    }
}

TEST_F(EventSystemExTest, AnElementThatLetsThePointerThroughIsNotTheInterface) {
    // An object with a graphic is hit through its graphics only, never by its bare rectangle.
    button.GetComponent<Image>()->raycastTarget = false;
    Frame(over, {{0, over, TouchPhase::Began}});
    EXPECT_FALSE(EventSystemEx::IsPointerOverUI());
}

// Uses a plain rig instead of the fixture, since the queries must answer false rather than fail
// when the scene has no event system.
TEST(EventSystemExNoEvents, WithoutAnEventSystemNothingIsOverTheInterface) {
    HeadlessRig rig;
    EXPECT_FALSE(EventSystemEx::IsPointerOverUI());
    EXPECT_FALSE(EventSystemEx::IsPointerOverUIObject());
}

}  // namespace
