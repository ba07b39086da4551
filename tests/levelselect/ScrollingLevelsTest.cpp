/*
 * Builds strips of level buttons with ScrollingLevels on a headless UI scene and checks their
 * layout, the indices they report and their fading at the ends of a viewport. Strip fills in the
 * panel, the centre mark, the prefab and the counts, but leaves Init to the test, because Init
 * turns those fields into buttons and a scroller. Taps and changes of selection arrive through the
 * same onLevelClick and gather in `chosen`. Scrolling takes time, so tests step some seconds
 * before they read the result.
 */
#include "levelselect/ScrollingLevels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"

using namespace Vorn;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vorn::Platform::GameObject;
using Vorn::Platform::RectTransform;
using Vorn::Platform::Testing::UiScene;

namespace {

// A strip whose panel and centre mark are in the middle of the screen, buttons 200 x 150
// with a number and an inactive placeholder child.
struct Strip {
    UiScene ui;
    ScrollingLevels* levels = nullptr;
    std::vector<int> chosen;

    // `fakes` are placeholders built after the `count` real levels. No viewport is set here; a
    // test that wants fading adds one before Init.
    Strip(int count, int fakes, bool vertical = false) {
        Platform::Scene::BuildScope build(ui.rig.scene());
        RectTransform& centre = ui.Element("Centre", {0, 0}, {10, 10});
        RectTransform& panel = ui.Element("Panel", {0, 0}, {200, 150});
        levels = &ui.rig.scene().CreateObjectWith<ScrollingLevels>("Levels");
        levels->levelsScrollingPanel = panel;
        levels->levelsCenter = centre;
        levels->isVertical = vertical;
        levels->countLevels = count;
        levels->countFakes = fakes;
        levels->levelButtonPrefab = {"LevelButton", [](GameObject& root) {
                                         RectTransform::On(root).sizeDelta({200, 150});
                                         root.AddComponent<Platform::Image>();
                                         root.AddComponent<Platform::Button>();
                                         Platform::Scene& scene = root.scene();
                                         RectTransform::On(scene.CreateObject("Number", &root))
                                             .gameObject()
                                             .AddComponent<Platform::Text>();
                                         // Starts inactive, so a Placeholder found active shows
                                         // that the strip switched it on.
                                         scene.CreateObject("Placeholder", &root).SetActive(false);
                                     }};
        // Keeps `this`, so a Strip must not be moved once built.
        levels->onLevelClick.Add([this](int i) { chosen.push_back(i); });
    }
    // Zero-based, with the placeholders after the real levels; an index out of range throws from
    // at().
    GameObject& Button(int i) const {
        return levels->levelsButtons.at(static_cast<size_t>(i))->gameObject();
    }
};

TEST(ScrollingLevels, BuildsNumberedButtonsAndPlaceholdersAlongTheRow) {
    Strip s(10, 2);
    s.levels->Init();
    ASSERT_EQ(s.levels->levelsButtons.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const GameObject& b = s.Button(i);
        EXPECT_EQ(b.name(), "Level_" + std::to_string(i + 1));
        // Buttons stand one width apart from the panel's origin: button 3 is at 3 x 200 = 600.
        EXPECT_EQ(b.transform().localPosition().x, 200.0f * static_cast<float>(i));
        EXPECT_EQ(b.transform().localPosition().y, 0);
        EXPECT_NE(b.GetComponent<Platform::CanvasGroup>(), nullptr);
        const auto* number = b.Find("Number")->GetComponent<Platform::Text>();
        EXPECT_EQ(number->text(), std::to_string(i + 1));
        // Ten levels take indices 0 to 9, so 10 and 11 are the placeholders. They are named and
        // numbered like the rest, but their number is switched off and the Placeholder child
        // shown.
        const bool placeholder = i >= 10;
        EXPECT_EQ(number->enabled(), !placeholder) << i;
        EXPECT_EQ(b.Find("Placeholder")->activeSelf(), placeholder) << i;
    }
}

TEST(ScrollingLevels, AColumnRunsUpward) {
    Strip s(3, 0, true);
    s.levels->Init();
    // A column steps by the button's height: 2 x 150 = 300.
    EXPECT_EQ(s.Button(2).transform().localPosition().y, 300);
    EXPECT_EQ(s.Button(2).transform().localPosition().x, 0);
}

TEST(ScrollingLevels, ATapAndEveryNewSelectionReportTheIndex) {
    Strip s(10, 0);
    s.levels->Init();
    s.ui.rig.Step();
    s.ui.Tap(UiScene::Centre(*s.Button(0).GetComponent<RectTransform>()));
    EXPECT_THAT(s.chosen, ElementsAre(0));  // the tap; the first selection is no change

    // The strip passes over button 1 on its way to 2, and each new selection is reported, so both
    // 1 and 2 follow the tap's 0.
    s.levels->SetLevel(2);
    s.ui.rig.StepSeconds(2);
    EXPECT_THAT(s.chosen, ElementsAre(0, 1, 2));
    // A tap on the selected button reports 2 again although the selection does not change.
    s.ui.Tap({540, 960});  // the button that shows 3 sits on the mark now
    EXPECT_THAT(s.chosen, ElementsAre(0, 1, 2, 2));
    s.levels->LevelsScrollNext();
    s.ui.rig.StepSeconds(2);
    // Two calls with no frame between them both count: from 3 the strip goes to 1 and reports 2 on
    // the way.
    s.levels->LevelsScrollPrevious();
    s.levels->LevelsScrollPrevious();
    s.ui.rig.StepSeconds(2);
    EXPECT_THAT(s.chosen, ElementsAre(0, 1, 2, 2, 3, 2, 1));
}

// Buttons 200 wide, the viewport 800 wide round the mark in the middle of the 1080 screen.
TEST(ScrollingLevels, AViewportFadesButtonsTowardsItsEndsAndLetsThePointerPastHiddenOnes) {
    Strip s(6, 0);
    RectTransform& view = s.ui.Element("View", {0, 0}, {800, 150});
    s.levels->viewport = view;
    s.levels->Init();
    s.ui.rig.Step();
    const auto alpha = [&](int i) {
        return s.Button(i).GetComponent<Platform::CanvasGroup>()->alpha;
    };
    // Middles 0, 200, 400... from the mark: fully inside one button's length from the end
    // (400 - 200 = 200), half faded at 150 inside, gone once an edge would stand outside.
    EXPECT_FLOAT_EQ(alpha(0), 1);
    EXPECT_FLOAT_EQ(alpha(1), 1);
    EXPECT_FLOAT_EQ(alpha(2), 0);
    EXPECT_FLOAT_EQ(alpha(5), 0);
    // A button faded to nothing no longer stops the pointer, so whatever lies behind it can be
    // hit.
    EXPECT_FALSE(s.Button(2).GetComponent<Platform::CanvasGroup>()->blocksRaycasts);
    EXPECT_TRUE(s.Button(1).GetComponent<Platform::CanvasGroup>()->blocksRaycasts);
    // The viewport moved 150 right: button 2's middle 150 from its end, half a button in.
    view.anchoredPosition({150, 0});
    // The fade follows the viewport when a frame runs, not when the viewport is moved.
    s.ui.rig.Step();
    // The right end is now at 150 + 400 = 550, which leaves button 2's middle at 400 a distance of
    // 150. The fade runs from 0 at 100, half a button, to 1 at 200, so 150 gives (150 - 100) / 100
    // = 0.5.
    EXPECT_NEAR(alpha(2), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(alpha(1), 1);
    // The left end moved too, to 150 - 400 = -250, which is still more than one button from button
    // 0's middle.
    EXPECT_FLOAT_EQ(alpha(0), 1);
}

TEST(ScrollingLevels, NothingHappensBeforeInitAndAnEmptyListStillGetsAScroller) {
    Strip s(0, 0);
    // Before Init there is no scroller to move, and these calls must pass without creating one.
    s.levels->SetLevel(3);
    s.levels->LevelsScrollNext();
    s.ui.rig.Step();
    EXPECT_FALSE(s.levels->levelsScroller);
    s.levels->Init();
    EXPECT_TRUE(s.levels->levelsScroller);
    EXPECT_THAT(s.levels->levelsButtons, IsEmpty());
    EXPECT_TRUE(s.levels->levelsScrollingPanel->gameObject().children().empty());
    // With a scroller but no buttons there is nothing to select, so nothing may be reported.
    s.levels->LevelsScrollNext();
    s.ui.rig.StepSeconds(1);
    EXPECT_THAT(s.chosen, IsEmpty());
}

TEST(ScrollingLevels, InitAtStartBuildsWhenFirstActivated) {
    Strip s(4, 0);
    // Set before the first frame, which is when the object is activated; until then no button
    // exists.
    s.levels->InitAtStart = true;
    EXPECT_THAT(s.levels->levelsButtons, IsEmpty());
    s.ui.rig.Step();
    EXPECT_EQ(s.levels->levelsButtons.size(), 4u);
}

// The strip rebuilt with fewer levels: where the first strip's last button stood there is
// nothing to tap any more.
TEST(ScrollingLevels, ASecondInitReplacesTheButtonsAndTheScroller) {
    Strip s(3, 0);
    s.levels->Init();
    s.ui.rig.Step();
    // A copy, since Init refills levelsButtons. Each Ref turns false once its object is destroyed,
    // which lets the old buttons be followed to their end.
    const std::vector<Platform::Ref<RectTransform>> first = s.levels->levelsButtons;
    // Taken while the button still exists, to be tapped after it is gone.
    const Platform::Vector2 third = UiScene::Centre(*first[2]);
    s.levels->countLevels = 2;
    s.levels->Init();
    // The old buttons live until the frame ends, so they have to be hidden at once or they would
    // stand among the new ones.
    for (const auto& rect : first)
        EXPECT_FALSE(rect->gameObject().activeSelf()) << "hidden within the frame";
    s.ui.rig.Step();
    for (const auto& rect : first)
        EXPECT_FALSE(rect) << "destroyed at the end of the frame";
    const GameObject& panel = s.levels->levelsScrollingPanel->gameObject();
    EXPECT_EQ(panel.children().size(), 2u);
    // A scroller left over from the first Init would answer the same drag and move the panel a
    // second time.
    EXPECT_EQ(panel.GetComponents<Platform::ScrollSnap>().size(), 1u);
    s.ui.Tap(third);
    EXPECT_THAT(s.chosen, IsEmpty());
    // One drag moves the strip once: the strip follows the finger exactly.
    const float before = panel.transform().position().x;
    // The finger goes from 540 to 440, so the strip must move by -100; two scrollers would make it
    // -200.
    s.ui.Press({540, 960});
    s.ui.MoveTo({500, 960});
    s.ui.MoveTo({440, 960});
    EXPECT_FLOAT_EQ(panel.transform().position().x, before - 100);
}

}  // namespace
