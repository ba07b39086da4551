// What a watch of world rectangles sees: a move of the watched object, of one below it or of
// an ancestor, a change of the layout's structure or of the screen; not an animation
// elsewhere on the screen.
#include "platform/ui/LayoutWatch.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

// A bar (with a label on it) inside a panel, and a finger elsewhere on the screen.
struct Screen {
    UiScene ui;
    RectTransform& panel = ui.Element("panel", {}, {400, 400});
    RectTransform& bar = ui.Element("bar", {0, 100}, {300, 50}, &panel.gameObject());
    RectTransform& label = ui.Element("label", {}, {100, 20}, &bar.gameObject());
    RectTransform& finger = ui.Element("finger", {200, 200}, {20, 20});
    // A ball on the board, no part of the UI; a plain object holding an element of it.
    GameObject& ball = ui.rig.scene().CreateObject("ball");
    GameObject& holder = ui.rig.scene().CreateObject("holder");
    RectTransform& held = ui.Element("held", {}, {10, 10}, &holder);
};

TEST(LayoutWatch, SeesWhatMovesTheWatchedRectanglesAndNothingElse) {
    const struct {
        const char* change;
        std::function<void(Screen&)> make;
        bool seen;
    } cases[] = {
        {"the finger moves",
         [](Screen& s) {
             s.finger.anchoredPosition({210, 200});
         },
         false},
        {"the bar moves",
         [](Screen& s) {
             s.bar.anchoredPosition({0, 90});
         },
         true},
        {"the label moves",
         [](Screen& s) {
             s.label.anchoredPosition({5, 0});
         },
         true},
        {"the panel moves",
         [](Screen& s) {
             s.panel.anchoredPosition({5, 0});
         },
         true},
        {"the panel turns", [](Screen& s) { s.panel.transform().localRotationZ(10); }, true},
        {"the finger is resized",
         [](Screen& s) {
             s.finger.sizeDelta({30, 30});
         },
         true},
        {"the finger is hidden", [](Screen& s) { s.finger.gameObject().SetActive(false); }, true},
        {"a ball is hidden", [](Screen& s) { s.ball.SetActive(false); }, false},
        {"what holds an element is hidden", [](Screen& s) { s.holder.SetActive(false); }, true},
        {"the screen changes",
         [](Screen& s) {
             s.ui.rig.backend().SetScreenSize({800, 600});
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Screen s;
        s.ui.rig.Step();
        LayoutWatch watch;
        ASSERT_TRUE(watch.Changed(s.ui.rig.scene(), {&s.bar}));
        ASSERT_FALSE(watch.Changed(s.ui.rig.scene(), {&s.bar}));
        c.make(s);
        s.ui.rig.Step();
        EXPECT_EQ(watch.Changed(s.ui.rig.scene(), {&s.bar}), c.seen);
        EXPECT_FALSE(watch.Changed(s.ui.rig.scene(), {&s.bar})) << "said once";
    }
}

}  // namespace
