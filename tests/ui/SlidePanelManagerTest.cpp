/*
 * Checks a manager that brings one panel of a horizontal row into view by changing the row's left
 * padding, at once or as a slide. A change raises the start events, moves the row, then raises the
 * finish events and records the new previous panel; inMove is true in between and blocks further
 * changes. The backdrop's sprite, camera colour and fading colour may follow the panel. SlideRow
 * builds the scene and logs every panel event by name, so the tests can compare exact event
 * sequences.
 */
#include "ui/SlidePanelManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tiles/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "tests/platform/ui/UiScene.h"
#include "ui/CanvasPanelScaler.h"
#include "ui/SlidePanel.h"

using namespace Vorn::Platform;
using Vorn::Core::UIControls::SlidePanel;
using Vorn::Core::UIControls::SlidePanelManager;
using Vorn::Platform::Testing::UiScene;

namespace {

const Color black{0, 0, 0, 1};
const Color red{1, 0, 0, 1};

// Three screens of 1000 units in a full-screen row with spacing 10.7, a backdrop, a camera
// and the manager, all at their defaults otherwise; every panel event is noted by name.
struct SlideRow {
    // The build scope covers the whole constructor, so the manager's references and start panel
    // are all set before the first frame runs.
    SlideRow() {
        Scene::BuildScope build(ui.rig.scene());
        RectTransform& rowRect = ui.Element("Row", {}, {});
        rowRect.anchorMin({0, 0});
        rowRect.anchorMax({1, 1});
        row = &rowRect.gameObject().AddComponent<HorizontalLayoutGroup>();
        row->spacing = 10.7f;
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Panel" + std::to_string(i);
            auto& panel = ui.Element(name, {}, {1000, 1920}, &row->gameObject())
                              .gameObject()
                              .AddComponent<SlidePanel>();
            panel.id = i;
            panel.backSprite = "back" + std::to_string(i);
            Note(panel.panelEvents.onSelectStarted, name + ".selectStarted");
            Note(panel.panelEvents.onSelectFinished, name + ".selectFinished");
            Note(panel.panelEvents.onUnSelectStarted, name + ".unSelectStarted");
            Note(panel.panelEvents.onUnSelectFinished, name + ".unSelectFinished");
            panels.push_back(&panel);
        }
        // Panel 0 keeps its default colour. The other two differ, so a test can tell whose
        // backdrop was applied.
        panels[1]->backColor = black;
        panels[2]->backColor = red;
        background = &ui.AddImage("Background", {}, {1080, 1920});
        camera = &ui.rig.scene().CreateObjectWith<Camera>("Camera");

        manager = &ui.rig.scene().CreateObjectWith<SlidePanelManager>("Slides");
        manager->layoutGroupRect = rowRect;
        manager->layoutGroup = row;
        manager->referencePanel = *panels[0]->GetComponent<RectTransform>();
        manager->background = background;
        manager->backCamera = camera;
        manager->startPanel = panels[0];
    }

    void Note(Event<>& event, std::string name) {
        // The listener captures this row's address, so a SlideRow must stay where it was built
        // while its panels can raise events.
        event.Add([this, name] { events.push_back(name); });
    }
    // Starts the manager and lets the start panel's backdrop fade (of 0 s) run, forgetting
    // what the arrival raised.
    void Start() {
        // The first frame aligns the start panel and raises its events; the second lets the fade
        // write its colour.
        ui.rig.Step(2);
        events.clear();
    }
    // The left padding is the row's position: 0 shows panel 0, and each further panel takes away
    // its 1000 units plus a spacing cut to 10, giving -1010 and -2020.
    int padding() const { return row->padding.left; }
    float xOf(int panel) const { return panels[panel]->worldX(); }

    UiScene ui;
    HorizontalLayoutGroup* row = nullptr;
    std::vector<SlidePanel*> panels;
    Image* background = nullptr;
    Camera* camera = nullptr;
    SlidePanelManager* manager = nullptr;
    std::vector<std::string> events;
};

// A test on one row.
class SlidePanelManagerTest : public ::testing::Test, protected SlideRow {};

using Strings = std::vector<std::string>;

TEST_F(SlidePanelManagerTest, StartAlignsTheStartPanelAtOnceAndAppliesItsBackdrop) {
    manager->startPanel = panels[1];
    manager->changeBackColor = manager->changeBackSprite = manager->changeBackCamera = true;
    manager->debug = true;
    ui.rig.Step();
    EXPECT_EQ(padding(), -1010) << "-(1000 * 1) - 1 * trunc(10.7)";
    EXPECT_EQ(events, (Strings{"Panel1.selectStarted", "Panel1.selectFinished"}));
    EXPECT_EQ(manager->previousPanel, panels[1]);
    EXPECT_FALSE(manager->inMove);
    EXPECT_EQ(camera->backgroundColor, black);
    EXPECT_EQ(background->sprite, "back1");
    // The sprite and camera colour were set in the first frame, but the image colour is written by
    // a tween, so even a fade of 0 s needs another frame.
    ui.rig.Step();
    EXPECT_EQ(background->color, black) << "no previous panel: a fade from black to black, 0 s";
    // With no previous panel both directions are logged as true. isStart tells the start phase
    // from the finish phase, so one change logs two lines.
    EXPECT_TRUE(ui.rig.log().Contains(
        "previous.name=null, current.name=Panel1, isLeft=True, isRight=True, isStart=True"));
    EXPECT_TRUE(ui.rig.log().Contains(
        "previous.name=null, current.name=Panel1, isLeft=True, isRight=True, isStart=False"));
}

TEST(SlidePanelManager, NextAndPreviousSlideTheRowOverTheDistanceAtSpeed) {
    using Operation = void (SlidePanelManager::*)(SlidePanel*);
    // Both operations are given the same panel and must behave alike: the direction comes from
    // where the panels lie, not from which method was called.
    for (Operation operation : {&SlidePanelManager::Next, &SlidePanelManager::Previous}) {
        SlideRow fresh;  // each operation on a scene of its own
        fresh.manager->useAnimation = true;
        fresh.manager->debug = true;
        fresh.Start();
        SCOPED_TRACE(operation == &SlidePanelManager::Next ? "Next" : "Previous");

        (fresh.manager->*operation)(fresh.panels[2]);
        EXPECT_TRUE(fresh.manager->inMove);
        EXPECT_EQ(fresh.events, (Strings{"Panel0.unSelectStarted", "Panel2.selectStarted"}));
        EXPECT_TRUE(fresh.ui.rig.log().Contains(
            "previous.name=Panel0, current.name=Panel2, isLeft=False, isRight=True, "
            "isStart=True"));
        fresh.ui.rig.Step(60);
        EXPECT_NEAR(fresh.padding(), -1000, 1) << "linear: 1000 units in the first second";
        // A request during a change is dropped, not queued; otherwise the row would not rest at
        // -2020 and more than four events would be noted.
        fresh.manager->Next(fresh.panels[1]);  // ignored during a change
        // The slide covers 2020 units at 1000 a second, so 2.02 s or 121.2 frames. After 60 + 61 =
        // 121 frames it is still running, and frame 122 ends it.
        fresh.ui.rig.Step(61);
        EXPECT_EQ(fresh.events.size(), 2u) << "still sliding after 121 frames, 2.0167 s";
        fresh.ui.rig.Step();
        EXPECT_EQ(fresh.padding(), -2020);
        EXPECT_EQ(fresh.events, (Strings{"Panel0.unSelectStarted", "Panel2.selectStarted",
                                         "Panel0.unSelectFinished", "Panel2.selectFinished"}));
        EXPECT_FALSE(fresh.manager->inMove);
        EXPECT_EQ(fresh.manager->previousPanel, fresh.panels[2]);
        EXPECT_EQ(fresh.manager->currentPanel, fresh.panels[2]);
    }
}

// One change from panel `from` to panel `to`, with some direction flags cleared beforehand and the
// events that should still be raised.
struct DirectionCase {
    const char* name;
    int from;
    int to;
    std::function<void(SlidePanel& from, SlidePanel& to)> clearFlag;
    Strings expected;
};

// The direction of travel picks the flag for both panels. Going from 0 to 1 is a move to the
// right, so clearing use_SelectStartRight removes Panel1.selectStarted; going from 2 to 1 is a
// move to the left, and the same cleared flag has no effect.
TEST(SlidePanelManager, EventsFireOnlyForTheDirectionsTheirFlagsAllow) {
    const DirectionCase cases[] = {
        {"arriving from the left, start-right off",
         0,
         1,
         [](SlidePanel&, SlidePanel& to) { to.use_SelectStartRight = false; },
         {"Panel0.unSelectStarted", "Panel0.unSelectFinished", "Panel1.selectFinished"}},
        {"arriving from the right, start-right off",
         2,
         1,
         [](SlidePanel&, SlidePanel& to) { to.use_SelectStartRight = false; },
         {"Panel2.unSelectStarted", "Panel1.selectStarted", "Panel2.unSelectFinished",
          "Panel1.selectFinished"}},
        {"leaving to the left, unselect-finish-left off",
         1,
         0,
         [](SlidePanel& from, SlidePanel&) { from.use_UnSelectFinishLeft = false; },
         {"Panel1.unSelectStarted", "Panel0.selectStarted", "Panel0.selectFinished"}},
        {"leaving to the left, every right flag off",
         2,
         0,
         [](SlidePanel& from, SlidePanel& to) {
             from.use_UnSelectStartRight = from.use_UnSelectFinishRight = false;
             to.use_SelectStartRight = to.use_SelectFinishRight = false;
         },
         {"Panel2.unSelectStarted", "Panel0.selectStarted", "Panel2.unSelectFinished",
          "Panel0.selectFinished"}},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SlideRow fresh;
        fresh.manager->startPanel = fresh.panels[c.from];
        fresh.Start();
        // Flags are cleared only after the start panel has arrived, so they affect just the change
        // under test.
        c.clearFlag(*fresh.panels[c.from], *fresh.panels[c.to]);
        // This change completes inside the call, so both phases are in the list without stepping a
        // frame.
        fresh.manager->Set(fresh.panels[c.to], false);
        EXPECT_EQ(fresh.events, c.expected);
    }
}

TEST_F(SlidePanelManagerTest, PanelsAtTheSameXPassEveryDirectionTest) {
    Start();
    SlidePanel& a = *panels[0];
    SlidePanel& b = *panels[1];
    // Same position, so neither panel is to the left or right of the other.
    b.GetComponent<RectTransform>()->position(a.GetComponent<RectTransform>()->position());
    EXPECT_FALSE(SlidePanelManager::IsLeft(&a, &b));
    EXPECT_FALSE(SlidePanelManager::IsRight(&a, &b));
    // With all eight flags off, any direction test that applied would suppress its event. All four
    // events are still expected, because a flag only blocks when its direction is true.
    for (SlidePanel* panel : {&a, &b}) {
        panel->use_SelectStartLeft = panel->use_SelectStartRight = false;
        panel->use_SelectFinishLeft = panel->use_SelectFinishRight = false;
        panel->use_UnSelectStartLeft = panel->use_UnSelectStartRight = false;
        panel->use_UnSelectFinishLeft = panel->use_UnSelectFinishRight = false;
    }
    manager->PanelsEvents(&a, &b, false, false, true);
    manager->PanelsEvents(&a, &b, false, false, false);
    EXPECT_EQ(events, (Strings{"Panel0.unSelectStarted", "Panel1.selectStarted",
                               "Panel0.unSelectFinished", "Panel1.selectFinished"}));
}

TEST_F(SlidePanelManagerTest, SettingThePanelInViewRealignsAtOnceWithoutEventsOrBackdrop) {
    manager->changeBackColor = manager->changeBackSprite = manager->changeBackCamera = true;
    manager->useAnimation = true;
    Start();
    // Puts the padding, sprite and colours out of step with panel 0, so that anything the next
    // call rewrites becomes visible. Only the padding should return, to 0, and without a slide
    // although animation is on.
    manager->ChangePadding(-333);
    background->sprite = "other";
    background->color = red;
    camera->backgroundColor = red;
    manager->Next(panels[0]);
    EXPECT_EQ(padding(), 0);
    EXPECT_FALSE(manager->inMove);
    EXPECT_TRUE(events.empty());
    // A fade started by mistake would write its colour on a frame, not in the call, so one has to
    // pass before the colours are checked.
    ui.rig.Step();
    EXPECT_EQ(background->sprite, "other");
    EXPECT_EQ(background->color, red);
    EXPECT_EQ(camera->backgroundColor, red);
}

// A fade between two colours at a given manager speed, and how long it should take.
struct FadeCase {
    Color from;
    Color to;
    float speed;
    double seconds;
};

TEST(SlidePanelManager, TheBackdropFadeTakesTenSecondsPerGreyLevelAtSpeedOne) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    // The time is the difference in grey times 10, divided by the speed: black to white is 10 s at
    // speed 1 and 10 / 4 = 2.5 s at speed 4. Alpha plays no part, so the first row takes no time.
    const FadeCase cases[] = {
        {grey, {0.5f, 0.5f, 0.5f, 0}, 1, 0},          // equal grey: at once
        {grey, {0.505f, 0.505f, 0.505f, 1}, 1, 0.5},  // 0.05 s, under 0.1: tenfold
        {black, Color::white(), 1, 10},               // the whole grey range
        {black, Color::white(), 4, 2.5},              // faster rows fade faster
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at speed " << c.speed);
        SlideRow fresh;
        fresh.manager->speed = c.speed;
        fresh.background->color = c.from;
        fresh.manager->ApplyBackColor(c.from, c.to);
        if (c.seconds > 0) {
            // Stops two frames short of the expected end. The three frames that follow go one past
            // it, which pins the duration down without depending on rounding at the exact frame.
            fresh.ui.rig.StepSeconds(c.seconds - 2 * HeadlessRig::frameSeconds);
            EXPECT_NE(fresh.background->color, c.to) << "not there yet";
        }
        fresh.ui.rig.Step(2 + 1);
        EXPECT_EQ(fresh.background->color, c.to);
    }
}

TEST_F(SlidePanelManagerTest, ANewBackdropFadeReplacesOneStillRunning) {
    manager->changeBackColor = true;
    manager->useAnimation = true;
    // White against panel 1's black gives the longest fade, so it far outlasts the slide.
    panels[0]->backColor = Color::white();
    Start();
    manager->Next(panels[1]);  // white to black: a 10 s fade, a 1.01 s slide
    ui.rig.StepSeconds(1.1);
    // If the slide were still running, the next call would be ignored and the rest would test
    // nothing.
    ASSERT_FALSE(manager->inMove);
    manager->Next(panels[2]);  // black to red: 2.99 s, from wherever the backdrop is
    // Left alone, the first fade would go on for 8.9 s more, well after the second ends at 2.99 s,
    // and would leave the backdrop black. Red after 10 s shows it was replaced.
    ui.rig.StepSeconds(10);
    EXPECT_EQ(background->color, red);
}

TEST_F(SlidePanelManagerTest, AForeignTweenOnTheManagersObjectDoesNotHoldAChangeUp) {
    manager->useAnimation = true;
    Start();
    TweenManager& tweens = *TweenManager::current();
    float wobble = 0;
    // Runs for 100 s on the same object as the manager. A change that waited for all tweens on
    // that object would still be in progress when the 1.01 s slide is over.
    const Tween foreign =
        tweens.Value(manager->gameObject(), 0, 1, 100, [&](float v) { wobble = v; });
    manager->Next(panels[1]);
    ui.rig.StepSeconds(1.02);
    EXPECT_EQ(padding(), -1010);
    EXPECT_FALSE(manager->inMove) << "the change ended";
    EXPECT_EQ(events.back(), "Panel1.selectFinished");
    EXPECT_TRUE(foreign.running()) << "and left the other tween alone";

    manager->Next(panels[2]);  // later changes still work
    ui.rig.StepSeconds(1.02);
    EXPECT_EQ(padding(), -2020);
    EXPECT_EQ(manager->previousPanel, panels[2]);
    EXPECT_FALSE(manager->inMove);
}

TEST_F(SlidePanelManagerTest, AMoveThatOvertakesASlideFinishesItsChangeFirst) {
    manager->useAnimation = true;
    Start();
    manager->Next(panels[2]);
    ui.rig.StepSeconds(0.5);
    // After 0.5 s the row is only about a quarter of the way. The snap has to run the slide's
    // ending too, or inMove would stay true and later changes would be refused.
    manager->Move(false, false, nullptr);  // snaps to the current panel mid-slide
    EXPECT_EQ(padding(), -2020);
    EXPECT_FALSE(manager->inMove) << "the overtaken slide's end ran";
    EXPECT_EQ(events, (Strings{"Panel0.unSelectStarted", "Panel2.selectStarted",
                               "Panel0.unSelectFinished", "Panel2.selectFinished"}));
    EXPECT_EQ(manager->previousPanel, panels[2]);
    // Goes past the moment at 2.02 s when the slide would have ended, so a late write or a second
    // set of finish events would have had time to happen.
    ui.rig.StepSeconds(2);
    EXPECT_EQ(padding(), -2020) << "the overtaken slide writes no more";
    manager->Set(panels[0], false);
    EXPECT_EQ(padding(), 0);
}

TEST_F(SlidePanelManagerTest, AResizeOfTheScreenResizesThePanelsAndSnapsTheRow) {
    row->spacing = 10;
    // Only the screen's width changes below, so the canvas scale stays the same and its width in
    // units goes from 1080 to 1440.
    ui.canvas->matchWidthOrHeight = 1;  // the canvas follows the screen's height
    GameObject& canvasObject = ui.canvas->gameObject();
    auto& scaler = canvasObject.AddComponent<CanvasPanelScaler>();
    scaler.baseTransform = ui.canvas->rectTransform();
    for (SlidePanel* panel : panels)
        scaler.toChange.push_back(*panel->GetComponent<RectTransform>());
    scaler.changeWidth = scaler.changeHeight = true;
    manager->canvasPanelScaler = scaler;
    manager->startPanel = panels[1];
    Start();
    EXPECT_EQ(padding(), -1090) << "panels sized to the 1080-wide canvas at start";

    ui.rig.backend().SetScreenSize({1440, 1920});
    ui.rig.Step();
    // One frame both resizes the panels and realigns the row: -1440 - 10 = -1450. Panel 1 then
    // starts at -1450 + 1440 + 10 = 0 and fills the screen.
    EXPECT_EQ(padding(), -1450);
    const Rect inView = panels[1]->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(inView.x, 0, 1e-3f);
    EXPECT_NEAR(inView.width, 1440, 1e-3f);
    EXPECT_TRUE(events.empty()) << "a re-alignment raises no event";
}

}  // namespace
