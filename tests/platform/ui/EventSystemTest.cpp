/*
 * Drives a whole UI scene through taps, held presses, touches and direct calls, then checks which
 * listeners ran, what the raycast reports and what value a slider ends with. Tests build their own
 * UiScene, where ui.clicks collects the names of clicked buttons and ui.events is the event system
 * under test. Input set on the rig's backend is followed by a Step, so that a frame runs before
 * the result is read. Element positions are offsets from the centre of their parent, while pointer
 * positions are screen pixels counted from the lower left, so offset {0, 0} on the 1080 x 1920
 * reference screen is pixel {540, 960}.
 */
#include "platform/ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vorn::Platform::Testing::UiScene;

namespace {

using Strings = std::vector<std::string>;

TEST(ButtonPress, DownAndUpOverTheButtonClickOnce) {
    UiScene ui;
    Button& ok = ui.AddButton("ok", {0, 0}, {200, 100});
    const Vector2 at = UiScene::Centre(ok);

    ui.Tap(at);
    EXPECT_EQ(ui.clicks, Strings{"ok"});

    // Held over several frames: the click comes with the release, not the press.
    ui.Press(at);
    ui.rig.Step(5);
    EXPECT_EQ(ui.clicks.size(), 1u);
    // The pressed object is remembered for as long as the pointer is held and is null again after
    // the release.
    EXPECT_EQ(ui.events->pressedObject(), &ok.gameObject());
    ui.Release({at.x + 60, at.y});  // moved, but still over the button
    EXPECT_EQ(ui.clicks, (Strings{"ok", "ok"}));
    EXPECT_EQ(ui.events->pressedObject(), nullptr);
}

// A click needs the press and the release on the same button, so neither a nor b may report one
// here.
TEST(ButtonPress, APressThatLeavesTheButtonIsNoClick) {
    UiScene ui;
    Button& a = ui.AddButton("a", {-300, 0}, {200, 100});
    Button& b = ui.AddButton("b", {300, 0}, {200, 100});

    ui.Press(UiScene::Centre(a));
    ui.Release(UiScene::Centre(b));
    // Button b covers x 740..940 and y 910..1010, so this press starts on empty screen.
    ui.Press({540, 1800});  // down on nothing, up on a button
    ui.Release(UiScene::Centre(b));
    EXPECT_THAT(ui.clicks, IsEmpty());
}

TEST(ButtonPress, APressOnALabelReachesTheButtonBelowIt) {
    UiScene ui;
    Button& play = ui.AddButton("play", {0, 0}, {300, 120});
    // A child image covering part of the button (an icon), and a label over all of it.
    ui.AddImage("icon", {-100, 0}, {60, 60}, &play.gameObject());
    ui.Element("label", {}, {300, 120}, &play.gameObject()).gameObject().AddComponent<Text>();

    // The icon covers x 410..470, so the tap at 440 hits the child image first and has to find the
    // Button on its parent. The tap at 640 is beside the icon, where only the label lies over the
    // button.
    ui.Tap({540 - 100, 960});
    ui.Tap({540 + 100, 960});
    EXPECT_EQ(ui.clicks, (Strings{"play", "play"}));
}

// One way to make a button unusable, with the name that a failure prints.
struct BlockCase {
    const char* name;
    std::function<void(Button&)> block;
};

TEST(ButtonPress, AButtonThatCannotBeUsedIgnoresPressesAndClick) {
    const BlockCase cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"component disabled", [](Button& b) { b.enabled(false); }},
        {"object inactive", [](Button& b) { b.gameObject().SetActive(false); }},
        {"parent inactive", [](Button& b) { b.gameObject().parent()->SetActive(false); }},
        {"group not interactable",
         [](Button& b) {
             // The group sits on the panel, not on the button, so its flag has to reach down to
             // descendants.
             b.gameObject().parent()->AddComponent<CanvasGroup>().interactable = false;
         }},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        // Two of the cases act on the button's parent, so the button needs a panel of its own
        // between it and the canvas.
        RectTransform& panel = ui.Element("panel", {}, {600, 600});
        Button& button = ui.AddButton("button", {}, {200, 100}, &panel.gameObject());
        // Taken before the block is applied, so the tap goes to where the button was while it was
        // still usable.
        const Vector2 at = UiScene::Centre(button);
        c.block(button);
        ui.Tap(at);
        // A click from code has to obey the same conditions as one from the pointer.
        button.Click();
        EXPECT_THAT(ui.clicks, IsEmpty());
    }
}

TEST(ButtonPress, ClickFromCodeRaisesAsAPressWould) {
    UiScene ui;
    Button& next = ui.AddButton("next", {}, {100, 100});
    next.Click();
    EXPECT_EQ(ui.clicks, Strings{"next"});
    // Replacing every listener, as a level button does when it is rebound.
    next.onClick.Clear();
    // Clear also dropped the listener that fills ui.clicks, so a counter takes over and ui.clicks
    // stays at its one entry.
    int rebound = 0;
    next.onClick.Add([&] { ++rebound; });
    next.Click();
    EXPECT_EQ(rebound, 1);
    EXPECT_EQ(ui.clicks.size(), 1u);
}

// The tap lies inside both buttons. The locked one is drawn later and is therefore on top: it
// swallows the tap without clicking, and "behind" must not get it instead.
TEST(ButtonPress, ALockedButtonStillCatchesThePointer) {
    UiScene ui;
    ui.AddButton("behind", {}, {400, 400});
    Button& locked = ui.AddButton("locked", {}, {200, 200});
    locked.interactable = false;
    ui.Tap({540, 960});
    EXPECT_THAT(ui.clicks, IsEmpty());
}

TEST(ButtonPress, AButtonWithoutAnImageIsHitByItsRectangle) {
    UiScene ui;
    Button& bare = ui.Element("bare", {}, {200, 200}).gameObject().AddComponent<Button>();
    int clicks = 0;
    bare.onClick.Add([&] { ++clicks; });
    // The rectangle covers y 860..1060, so the first tap hits and the one at 1200 misses.
    ui.Tap({540, 960});
    ui.Tap({540, 1200});
    EXPECT_EQ(clicks, 1);
}

// Notes the frame phase it last ran in, to see where in the frame clicks land.
class PhaseProbe : public Component {
public:
    std::string phase = "none";

protected:
    void Update() override { phase = "Update"; }
    void LateUpdate() override { phase = "LateUpdate"; }
};

TEST(ButtonPress, ClicksLandAfterUpdateAndBeforeLateUpdate) {
    UiScene ui;
    Button& ok = ui.AddButton("ok", {}, {200, 100});
    // Made after the event system: if clicks were delivered from its own Update, the probe
    // would not have run its Update yet in that frame.
    auto& probe = ui.rig.scene().CreateObjectWith<PhaseProbe>("probe");
    std::string seen;
    ok.onClick.Add([&] { seen = probe.phase; });
    // After a full frame the probe reads "LateUpdate". A click delivered before the probe's next
    // Update, or after its LateUpdate, would therefore see that value, and only one between the
    // two sees "Update".
    ui.rig.Step();
    ui.Tap(UiScene::Centre(ok));
    EXPECT_EQ(seen, "Update");
}

TEST(Raycast, ReportsEveryElementUnderThePointTopmostFirst) {
    UiScene ui;
    ui.AddImage("backdrop", {}, {1080, 1920});
    RectTransform& panel = ui.Element("panel", {}, {600, 600});
    panel.gameObject().AddComponent<Image>();
    ui.AddButton("button", {}, {200, 100}, &panel.gameObject());
    ui.AddImage("elsewhere", {0, 500}, {100, 100});
    // A later canvas with a higher sorting order draws over everything of the first.
    auto& overlay = ui.rig.scene().CreateObjectWith<Canvas>("overlay");
    overlay.sortingOrder = 5;
    ui.AddImage("toast", {}, {50, 50}, &overlay.gameObject());
    // The last canvas in the scene, but sorted below the others.
    auto& under = ui.rig.scene().CreateObjectWith<Canvas>("under");
    under.sortingOrder = -1;
    ui.AddImage("watermark", {}, {50, 50}, &under.gameObject());

    // Sorting order decides between canvases: 5, then the scene's own, then -1. Within one canvas
    // a child lies over its parent and a later element over an earlier one.
    EXPECT_THAT(ui.TopmostFirst({540, 960}),
                ElementsAre("toast", "button", "panel", "backdrop", "watermark"));
    // "elsewhere" is centred at y 960 + 500 = 1460, above the panel's upper edge at 1260, so only
    // the backdrop lies beneath it.
    EXPECT_THAT(ui.TopmostFirst({540, 1460}), ElementsAre("elsewhere", "backdrop"));
    EXPECT_THAT(ui.TopmostFirst({-10, 960}), IsEmpty());
}

TEST(Raycast, ABackdropThatIsNoRaycastTargetDoesNotBlock) {
    UiScene ui;
    ui.AddButton("start", {}, {200, 100});
    Image& dim = ui.AddImage("dim", {}, {1080, 1920});  // drawn over the button
    dim.raycastTarget = false;
    // The caption covers y 810..1110 and so the tested point, yet a Text alone does not appear in
    // the raycast.
    ui.Element("caption", {}, {1080, 300}).gameObject().AddComponent<Text>();

    EXPECT_THAT(ui.TopmostFirst({540, 960}), ElementsAre("start"));
    ui.Tap({540, 960});
    EXPECT_EQ(ui.clicks, Strings{"start"});

    dim.raycastTarget = true;
    EXPECT_THAT(ui.TopmostFirst({540, 960}), ElementsAre("dim", "start"));
    ui.Tap({540, 960});
    // The dim image now takes the tap, so the count stays at the one click from before.
    EXPECT_EQ(ui.clicks.size(), 1u);
}

// The flag on the panel's group removes both the panel's own image and the button inside it, and
// the tap falls through to the board.
TEST(Raycast, AGroupThatLetsThePointerThroughHidesItsWholeSubtree) {
    UiScene ui;
    ui.AddButton("board", {}, {1080, 1920});
    RectTransform& panel = ui.Element("fadingPanel", {}, {600, 600});
    panel.gameObject().AddComponent<Image>();
    ui.AddButton("close", {}, {100, 100}, &panel.gameObject());
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();

    EXPECT_THAT(ui.TopmostFirst({540, 960}), ElementsAre("close", "fadingPanel", "board"));
    group.blocksRaycasts = false;
    EXPECT_THAT(ui.TopmostFirst({540, 960}), ElementsAre("board"));
    ui.Tap({540, 960});
    EXPECT_EQ(ui.clicks, Strings{"board"});

    // A disabled group has no say.
    group.enabled(false);
    EXPECT_THAT(ui.TopmostFirst({540, 960}), ElementsAre("close", "fadingPanel", "board"));
}

TEST(Raycast, InactiveOrDisabledElementsAndCanvasesAreNotHit) {
    UiScene ui;
    Image& a = ui.AddImage("a", {}, {100, 100});
    RectTransform& holder = ui.Element("holder", {}, {100, 100});
    ui.AddImage("b", {}, {100, 100}, &holder.gameObject());
    Image& c = ui.AddImage("c", {}, {100, 100});
    // Not under any canvas: drawn by nobody.
    GameObject& loose = ui.rig.scene().CreateObject("loose");
    RectTransform::On(loose).position({540, 960, 0});
    loose.AddComponent<Image>();

    // The holder has no graphic of its own, so it is not listed although its child is.
    EXPECT_THAT(ui.TopmostFirst({540, 960}), ElementsAre("c", "b", "a"));
    a.gameObject().SetActive(false);
    holder.gameObject().SetActive(false);
    c.enabled(false);
    EXPECT_THAT(ui.TopmostFirst({540, 960}), IsEmpty());

    // With a active again, only the disabled canvas can be the reason for the empty result.
    a.gameObject().SetActive(true);
    ui.canvas->enabled(false);
    EXPECT_THAT(ui.TopmostFirst({540, 960}), IsEmpty());
}

TEST(Raycast, FollowsTheElementsOnScreenAtAnotherScreenSize) {
    UiScene ui;
    ui.rig.backend().SetScreenSize({540, 960});
    RectTransform& corner = ui.Element("corner", {}, {200, 200});
    corner.gameObject().AddComponent<Image>();
    // Anchors, pivot and position at zero pin the element to the lower left corner of the screen.
    corner.anchorMin({0, 0});
    corner.anchorMax({0, 0});
    corner.pivot({0, 0});
    corner.anchoredPosition({0, 0});
    // 200 canvas units are 100 pixels at half scale.
    EXPECT_THAT(ui.TopmostFirst({99, 99}), ElementsAre("corner"));
    EXPECT_THAT(ui.TopmostFirst({101, 50}), IsEmpty());
}

TEST(EventSystem, TellsWhetherAFingerIsOverTheInterface) {
    UiScene ui;
    Button& button = ui.AddButton("button", {}, {200, 200});
    // The mouse and finger 4 are both away from the button, so a true answer for finger 3 can only
    // come from looking up that finger's own position.
    ui.rig.backend().SetTouches(
        {{3, UiScene::Centre(button), TouchPhase::Moved}, {4, {10, 10}, TouchPhase::Began}});
    ui.rig.backend().SetPointer({10, 10});
    ui.rig.Step();
    EXPECT_TRUE(ui.events->IsPointerOverGameObject(3));
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(4));
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(9));  // no such finger
    EXPECT_FALSE(ui.events->IsPointerOverGameObject());   // the mouse
}

TEST(EventSystem, CurrentIsTheLatestEnabledOne) {
    UiScene ui;
    EXPECT_EQ(EventSystem::current(), ui.events);
    auto& second = ui.rig.scene().CreateObjectWith<EventSystem>("second");
    EXPECT_EQ(EventSystem::current(), &second);
    second.enabled(false);
    EXPECT_EQ(EventSystem::current(), ui.events);
    // The second system still exists but is disabled, so it must not become current again.
    ui.rig.scene().DestroyImmediate(ui.events->gameObject());
    EXPECT_EQ(EventSystem::current(), nullptr);

    // Presses are not delivered with no event system about.
    ui.AddButton("button", {}, {200, 200});
    ui.Tap({540, 960});
    EXPECT_THAT(ui.clicks, IsEmpty());
}

TEST(EventSystem, AHandlerThatDestroysThePressedObjectEndsThePress) {
    UiScene ui;
    Button& close = ui.AddButton("close", {}, {200, 200});
    // The listener destroys its own button in the middle of the click. Neither the rest of that
    // release nor the second tap may reach the destroyed object.
    close.onClick.Add([&] { ui.rig.scene().DestroyImmediate(close.gameObject()); });
    ui.Tap({540, 960});
    ui.Tap({540, 960});
    EXPECT_EQ(ui.clicks, Strings{"close"});
}

// Keeps each announced value in order in changes, so a test can also see which writes stayed
// silent.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        RectTransform& rect = ui.Element("volume", {}, {400, 40});
        rect.gameObject().AddComponent<Image>();
        slider = &rect.gameObject().AddComponent<Slider>();
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
    UiScene ui;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, WritesAreClampedRoundedAndAnnouncedOnlyWhenTheyChange) {
    slider->maxValue(10);
    slider->wholeNumbers(true);
    struct Write {
        float value;
        float stored;
    };
    // The order of the writes matters. 3.6 rounds to 4 and is announced, 4.2 rounds to the same 4
    // and is silent, -1 and 12 are clamped to 0 and 10, and NaN leaves the 10 in place.
    for (const Write w : {Write{3.6f, 4}, Write{4.2f, 4}, Write{-1, 0}, Write{12, 10},
                          Write{std::numeric_limits<float>::quiet_NaN(), 10}}) {
        slider->value(w.value);
        EXPECT_EQ(slider->value(), w.stored) << "writing " << w.value;
    }
    EXPECT_EQ(changes, (std::vector<float>{4, 0, 10}));

    slider->maxValue(3);  // moving a bound re-clamps and announces
    EXPECT_EQ(slider->value(), 3);
    // Stores the value without calling the listeners, so changes still ends with the 3 from the
    // moved bound.
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(changes, (std::vector<float>{4, 0, 10, 3}));
    slider->minValue(0.0001f);  // a volume slider's floor
    // Rounding is turned off so that a fractional floor can be stored as it is.
    slider->wholeNumbers(false);
    slider->value(0);
    EXPECT_FLOAT_EQ(slider->value(), 0.0001f);
}

TEST_F(SliderTest, ThePointerSetsTheValueAcrossTheSlider) {
    slider->maxValue(10);
    // The slider spans x 340..740 on the reference screen.
    ui.Press({340 + 100, 960});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // The pointer is still down, so moving it to 300 of 400 pixels drags the value to 7.5 without
    // a new press.
    ui.rig.backend().SetPointer({340 + 300, 960});
    ui.rig.Step();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    ui.rig.backend().SetPointer({2000, 960});  // dragged off the end
    ui.rig.Step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    ui.Release({2000, 960});

    slider->interactable = false;
    // A press at the left end would set 0 if the slider still reacted.
    ui.Press({340, 960});
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

}  // namespace
