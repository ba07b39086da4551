/*
 * Checks how a panel shows and hides itself, by stepping a headless rig through frames and reading
 * the slide, the fade and the backdrop's alpha. The fixture builds a scene whose root starts
 * inactive, and two counters tell how often onShow and onHide fired. Unless a test sets its own
 * times, the animations last 30 frames, so 15 frames is half way. Show and Hide raise their events
 * during the call, while the visible change needs further steps of the rig.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/AnimatedPanel.h"

using namespace Vorn::Platform;

namespace {

// A hidden panel as the game screen builds one: a backdrop and a content group resting at
// (0, 200).
class AnimatedPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::BuildScope build(rig.scene());
        GameObject& root = rig.scene().CreateObject("WinPanel");
        // Switched off before the panel component is added, so the panel does not wake in SetUp:
        // its fields can still be filled in below, and startPos is taken at the first Show.
        root.SetActive(false);
        GameObject& back = rig.scene().CreateObject("Background", &root);
        backImage = &back.AddComponent<Image>();
        backImage->color.a = 0;
        GameObject& content = rig.scene().CreateObject("Content", &root);
        contentRect = &RectTransform::On(content);
        contentRect->anchoredPosition({0, 200});
        group = &content.AddComponent<CanvasGroup>();
        group->alpha = 0;

        panel = &root.AddComponent<AnimatedPanel>();
        panel->panel = Ref<CanvasGroup>(group);
        panel->background = Ref<RectTransform>(RectTransform::On(back));
        panel->baseBackAlpha = 0.8f;
        panel->onShow.Add([this] { ++shows; });
        panel->onHide.Add([this] { ++hides; });
    }

    bool active() const { return panel->gameObject().activeSelf(); }
    float y() const { return contentRect->anchoredPosition().y; }

    HeadlessRig rig;
    AnimatedPanel* panel = nullptr;
    Image* backImage = nullptr;
    RectTransform* contentRect = nullptr;
    CanvasGroup* group = nullptr;
    int shows = 0;
    int hides = 0;
};

TEST_F(AnimatedPanelTest, ShowFadesInAndSlidesDownFromRest) {
    panel->Show();
    EXPECT_TRUE(active());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(panel->startPos, (Vector2{0, 200})) << "woken by the first Show, before the slide";
    // Half of the 30 frames: y has gone 50 of the 100 units from 200 down to 100, and the backdrop
    // has reached 0.4 of its 0.8.
    rig.Step(15);
    EXPECT_NEAR(y(), 150, 1e-3);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
    EXPECT_NEAR(backImage->color.a, 0.4f, 1e-3);
    rig.Step(15);
    EXPECT_FLOAT_EQ(y(), 100);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(backImage->color.a, 0.8f);
}

TEST_F(AnimatedPanelTest, SlideFollowsTweenTypeAndTimes) {
    panel->tweenType = Ease::easeInQuad;
    panel->panelTime = 1;
    panel->backTime = 0.25f;
    panel->positionOffset = 40;
    panel->Show();
    // At 60 frames a second this is 0.25 s: the whole of backTime but a quarter of panelTime.
    // After 30 frames the slide is half way, which easeInQuad turns into 0.5 * 0.5 = 0.25 of the
    // offset, so y is 210.
    rig.Step(15);
    EXPECT_FLOAT_EQ(backImage->color.a, 0.8f) << "the backdrop has its own time";
    EXPECT_NEAR(group->alpha, 0.25f, 1e-3) << "fades stay linear";
    rig.Step(15);
    EXPECT_NEAR(y(), 200 + 40 * 0.25f, 1e-3);
}

TEST_F(AnimatedPanelTest, GuardsIgnoreShowWhileActiveAndHideWhileInactive) {
    panel->Hide(false);
    EXPECT_EQ(hides, 0);
    EXPECT_FALSE(active());

    panel->Show();
    rig.Step(30);
    panel->Show();
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(TweenManager::current()->IsTweening(contentRect->gameObject()))
        << "no animation either";
    // A second slide, had one started, would have carried y past 100 by now.
    rig.Step(30);
    EXPECT_FLOAT_EQ(y(), 100);
}

TEST_F(AnimatedPanelTest, HideReturnsToRestThenDeactivatesAndIgnoresShowMeanwhile) {
    panel->Show();
    rig.Step(30);
    panel->Hide(false);
    // onHide is raised by the call itself, not when the slide ends.
    EXPECT_EQ(hides, 1);
    rig.Step(15);
    EXPECT_TRUE(active());
    EXPECT_NEAR(y(), 150, 1e-3);
    panel->Show();  // still sliding: ignored
    EXPECT_EQ(shows, 1);
    // 15 + 14 = 29 frames leave the object active; the 30th ends the slide and switches it off.
    rig.Step(14);
    EXPECT_TRUE(active());
    rig.Step(1);
    EXPECT_FALSE(active());
    EXPECT_FLOAT_EQ(y(), 200);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(backImage->color.a, 0);
}

TEST_F(AnimatedPanelTest, ShowAgainSlidesFromRestNotFurther) {
    panel->Show();
    rig.Step(30);
    panel->Hide(false);
    rig.Step(30);
    panel->Show();
    EXPECT_EQ(shows, 2);
    // Had the hide not brought the content back to 200, a further 100 down would end at 0.
    rig.Step(30);
    EXPECT_FLOAT_EQ(y(), 100);
}

// Closed at once while it is still coming in (a back press right after a win): the show's
// animations stop with the hide, so the next show comes in as the first did.
TEST_F(AnimatedPanelTest, AFastHideDuringTheShowLeavesTheNextShowAsTheFirst) {
    panel->Show();
    // At 6 of 30 frames y is 180 and alpha 0.2. The 40 frames after the hide outlast the rest of
    // the show, so an animation left running would have pulled the values away from rest.
    rig.Step(6);
    panel->Hide(true);
    rig.Step(40);
    ASSERT_FALSE(active());
    EXPECT_FLOAT_EQ(y(), 200);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(backImage->color.a, 0);

    panel->Show();
    // 3 of 30 frames put alpha near 0.1; a value of 0.5 or more would mean the fade did not start
    // again from 0.
    rig.Step(3);
    EXPECT_LT(group->alpha, 0.5f) << "it fades in again";
    rig.Step(40);
    EXPECT_FLOAT_EQ(y(), 100);
    EXPECT_FLOAT_EQ(backImage->color.a, 0.8f);
}

TEST_F(AnimatedPanelTest, TheContentTakesNoPressWhileItHides) {
    panel->Show();
    rig.Step(30);
    EXPECT_TRUE(group->interactable);
    panel->Hide(false);
    EXPECT_FALSE(group->interactable);
    rig.Step(40);
    panel->Show();
    EXPECT_TRUE(group->interactable);
}

TEST_F(AnimatedPanelTest, FastHideDeactivatesOnlyWhenTheSlideCompletes) {
    panel->Show();
    rig.Step(30);
    panel->Hide(true);
    EXPECT_TRUE(active()) << "not during the call";
    rig.Step();
    EXPECT_FALSE(active());
    EXPECT_FLOAT_EQ(y(), 200);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(AnimatedPanelTest, DisablingTheComponentHidesEnablingItOnAnActiveObjectDoesNothing) {
    panel->Show();
    rig.Step(30);
    panel->enabled(false);
    EXPECT_EQ(hides, 1);
    rig.Step(30);
    EXPECT_FALSE(active());

    panel->enabled(true);
    panel->Show();
    rig.Step(30);
    // 2 and not 3: Show activates the object with its component enabled, and that does not count
    // as another show.
    EXPECT_EQ(shows, 2);
    panel->enabled(false);
    panel->enabled(true);  // the object is active: Show does nothing
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(hides, 2);
}

TEST_F(AnimatedPanelTest, DeactivatingTheObjectDoesNotHideAgain) {
    panel->Show();
    rig.Step(30);
    // Unlike enabled(false) above, switching the whole object off from outside raises no onHide.
    panel->gameObject().SetActive(false);
    EXPECT_EQ(hides, 0);
}

}  // namespace
