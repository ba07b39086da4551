// Keyboard focus: what the keys reach, where the arrows go, and the look of a button's state.
#include <gtest/gtest.h>

#include "platform/ui/FocusNavigator.h"
#include "tests/platform/ui/UiScene.h"

using namespace Vorn::Platform;
using Vorn::Platform::Testing::UiScene;

namespace {

class Focus : public ::testing::Test {
protected:
    Focus() {
        // A grid of two rows: A B on top, C D below, with a panel that can cover the top row.
        a = &ui.AddButton("A", {-200, 200}, {150, 100});
        b = &ui.AddButton("B", {200, 200}, {150, 100});
        c = &ui.AddButton("C", {-200, -200}, {150, 100});
        d = &ui.AddButton("D", {200, -200}, {150, 100});
        cover = &ui.AddImage("Cover", {0, 200}, {900, 300}).gameObject();
        cover->SetActive(false);
        auto& frame = ui.Element("Ring", {}, {10, 10});
        frame.gameObject().AddComponent<Image>().raycastTarget = false;
        focus = &ui.rig.scene().CreateObjectWith<FocusNavigator>("Focus");
        focus->ring = frame;
        ui.rig.Step();
    }
    void Press(Key key, bool shift = false) {
        ui.rig.backend().SetShift(shift);
        ui.rig.backend().PressKey(key);
        ui.rig.Step();
        ui.rig.backend().SetShift(false);
    }
    std::string Focused() const {
        return focus->focused() ? focus->focused()->gameObject().name() : "none";
    }

    UiScene ui;
    Button* a = nullptr;
    Button* b = nullptr;
    Button* c = nullptr;
    Button* d = nullptr;
    GameObject* cover = nullptr;
    FocusNavigator* focus = nullptr;
};

TEST_F(Focus, TabStepsInReadingOrderAndArrowsGoToTheNearestButtonThatWay) {
    const struct {
        Key key;
        bool shift;
        const char* then;
    } steps[] = {{Key::Tab, false, "A"},  {Key::Tab, false, "B"},   {Key::Tab, false, "C"},
                 {Key::Tab, false, "D"},  {Key::Tab, false, "A"},   {Key::Tab, true, "D"},
                 {Key::Up, false, "B"},   {Key::Left, false, "A"},  {Key::Left, false, "A"},
                 {Key::Down, false, "C"}, {Key::Right, false, "D"}, {Key::Down, false, "D"}};
    for (const auto& step : steps) {
        Press(step.key, step.shift);
        EXPECT_EQ(Focused(), step.then);
    }
}

TEST_F(Focus, EnterAndSpacePressTheFocusedButton) {
    focus->Focus(b);
    Press(Key::Enter);
    Press(Key::Space);
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"B", "B"}));
    b->interactable = false;
    Press(Key::Enter);
    EXPECT_EQ(ui.clicks.size(), 2u);
    EXPECT_EQ(Focused(), "none") << "a button that cannot be used loses the focus";
}

TEST_F(Focus, NothingUnderAPanelTakesTheFocusAndACoveredFocusWaitsUnseen) {
    focus->Focus(a);
    ui.rig.Step();
    // Kept, but neither pressed (Enter looks at once) nor shown (looked up once the layout has
    // come to rest for a few frames) while covered.
    const auto rest = [&] { ui.rig.Step(FocusNavigator::coverRestFrames + 1); };
    cover->SetActive(true);
    ui.rig.Step();
    Press(Key::Enter);
    EXPECT_TRUE(ui.clicks.empty());
    rest();
    EXPECT_EQ(Focused(), "A");
    EXPECT_FALSE(focus->ring->gameObject().activeSelf());
    cover->SetActive(false);
    rest();
    EXPECT_TRUE(focus->ring->gameObject().activeSelf()) << "shown again once uncovered";
    Press(Key::Enter);
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});

    cover->SetActive(true);
    ui.clicks.clear();
    for (int i = 0; i < 4; ++i) {
        Press(Key::Tab);
        EXPECT_TRUE(Focused() == "C" || Focused() == "D") << Focused();
    }
    Press(Key::Enter);
    for (const std::string& click : ui.clicks)
        EXPECT_TRUE(click == "C" || click == "D") << click;
    EXPECT_EQ(ui.clicks.size(), 1u);
}

// While something keeps moving (an animation that never ends), the cover is not looked up
// every frame, but an Enter still never presses a covered button.
TEST_F(Focus, AnEnterWhileTheLayoutKeepsMovingDoesNotPressACoveredButton) {
    focus->Focus(a);
    ui.rig.Step();
    RectTransform& moving = *d->GetComponent<RectTransform>();
    float x = 200;
    const auto frame = [&] { moving.anchoredPosition({x += 1, -200}); };
    cover->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        frame();
        ui.rig.Step();
    }
    frame();
    Press(Key::Enter);
    EXPECT_TRUE(ui.clicks.empty());
    cover->SetActive(false);
    frame();
    Press(Key::Enter);
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"A"});
}

TEST_F(Focus, AButtonThatGoesAwayLosesTheFocus) {
    focus->Focus(b);
    ui.rig.Step();
    b->gameObject().SetActive(false);
    ui.rig.Step();
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(focus->ring->gameObject().activeSelf());
}

TEST_F(Focus, KeysDoNothingWhileNavigationIsOff) {
    focus->navigate = false;
    focus->Focus(a);
    for (Key key : {Key::Tab, Key::Right, Key::Enter})
        Press(key);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(ui.clicks.empty());
}

TEST_F(Focus, TheRingCoversTheFocusedButtonAndButtonsShowTheirState) {
    EXPECT_FALSE(focus->ring->gameObject().activeSelf());
    focus->Focus(d);
    ui.rig.Step();
    ASSERT_TRUE(focus->ring->gameObject().activeSelf());
    const Rect ring = focus->ring->worldRect();
    const Rect button = RectTransform::On(d->gameObject()).worldRect();
    EXPECT_LT(ring.x, button.x);
    EXPECT_GT(ring.x + ring.width, button.x + button.width);
    EXPECT_LT(ring.y, button.y);
    EXPECT_GT(ring.y + ring.height, button.y + button.height);

    const auto tint = [](Button* of) { return of->GetComponent<Image>()->stateTint; };
    EXPECT_EQ(tint(d), FocusNavigator::hoverTint);
    ui.rig.backend().SetPointer(UiScene::Centre(*a));
    ui.rig.Step();
    EXPECT_EQ(tint(a), FocusNavigator::hoverTint);
    EXPECT_EQ(tint(b), Color::white());
    ui.Press(UiScene::Centre(*a));
    EXPECT_EQ(tint(a), FocusNavigator::pressedTint);
    ui.Release(UiScene::Centre(*c));
    EXPECT_EQ(tint(a), Color::white());
    EXPECT_EQ(tint(c), FocusNavigator::hoverTint);
}

// A phone's screen, or a window the mouse never entered, has no pointer to hover with.
TEST_F(Focus, NothingHoversBeforeAPointerIsSeen) {
    Button& everywhere = ui.AddButton("Everywhere", {0, 0}, {4000, 4000});
    const auto hovered = [&] {
        return everywhere.GetComponent<Image>()->stateTint == FocusNavigator::hoverTint;
    };
    ui.rig.Step(3);
    EXPECT_FALSE(hovered());
    ui.rig.backend().SetPointer({10, 10});
    ui.rig.Step();
    EXPECT_TRUE(hovered());
}

// The pointer stays where it is while the layout moves under it: once the layout is at rest,
// what the pointer is over now shows the hover look, and what left it has lost it.
TEST_F(Focus, AStillPointerHoversWhatTheLayoutBringsUnderIt) {
    const auto hovered = [](Button* button) {
        return button->GetComponent<Image>()->stateTint == FocusNavigator::hoverTint;
    };
    const auto settle = [&] { ui.rig.Step(2); };
    ui.rig.backend().SetPointer(UiScene::Centre(*a));
    ui.rig.Step();
    ASSERT_TRUE(hovered(a));

    cover->SetActive(true);  // a panel drops in over the top row
    settle();
    EXPECT_FALSE(hovered(a)) << "covered";
    cover->SetActive(false);
    settle();
    EXPECT_TRUE(hovered(a)) << "uncovered";

    // A slide: A goes, C comes to where A was, over a few frames.
    RectTransform& rectA = RectTransform::On(a->gameObject());
    RectTransform& rectC = RectTransform::On(c->gameObject());
    for (int step = 1; step <= 4; ++step) {
        rectA.anchoredPosition({-200 + 100.0f * static_cast<float>(step), 200});
        rectC.anchoredPosition({-200, -200 + 100.0f * static_cast<float>(step)});
        ui.rig.Step();
    }
    settle();
    EXPECT_FALSE(hovered(a));
    EXPECT_TRUE(hovered(c));
    ui.rig.Step(3);
    EXPECT_TRUE(hovered(c)) << "the look holds at rest";
    EXPECT_FALSE(hovered(a));

    c->gameObject().SetActive(false);
    settle();
    EXPECT_FALSE(hovered(c));
    c->gameObject().SetActive(true);
    settle();
    EXPECT_TRUE(hovered(c)) << "shown again under the pointer";
}

}  // namespace
