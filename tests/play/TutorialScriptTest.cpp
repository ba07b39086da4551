/*
 * Runs the tutorial overlay in a headless scene and checks what is on screen at chosen frames.
 * SetUp builds the overlay, the finger and three buttons in the rig's scene and hands them to the
 * script. A test then starts a step with SetStep, plays moves through Move, lets time pass with
 * rig.Step and reads the outcome from the scene objects. Time is counted in frames: 30 of them
 * make the half second that the pause between two steps and the closing of the hole each last.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/TutorialScript.h"

using namespace Vorn::Platform;
using FingerAnimation = TutorialScript::FingerAnimation;

namespace {

// The overlay over a board seen by a camera at the origin, 5 units each side vertically, on
// the 1080 x 1920 test screen. Three direction buttons are the targets of three steps.
class TutorialScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::BuildScope build(rig.scene());
        auto& camera = rig.scene().CreateObjectWith<Camera>("Main Camera");
        camera.gameObject().tag(Camera::mainCameraTag);
        camera.transform().position({0, 0, -10});

        auto& canvas = rig.scene().CreateObjectWith<Canvas>("Canvas");
        GameObject& overlay = rig.scene().CreateObject("TutorialPanel", &canvas.gameObject());
        mask = &RectTransform::On(rig.scene().CreateObject("Mask", &overlay));
        hole = &RectTransform::On(rig.scene().CreateObject("Hole", &mask->gameObject()));
        holeCenter = &rig.scene().CreateObject("HoleCenter", &hole->gameObject());
        // The finger hangs from the canvas, not from the overlay, so hiding the overlay does not
        // hide it; that is why the tests check the two separately.
        GameObject& fingerObj = rig.scene().CreateObject("Finger", &canvas.gameObject());
        fingerMoved = &rig.scene().CreateObject("FingerMoved", &fingerObj);

        tutorial = &rig.scene().CreateObjectWith<TutorialScript>("Tutorial");
        tutorial->canvas = Ref<Canvas>(canvas);
        tutorial->TutorialPanel = Ref<GameObject>(overlay);
        tutorial->mask = Ref<RectTransform>(mask);
        tutorial->hole = Ref<RectTransform>(hole);
        tutorial->holeCenter = Ref<GameObject>(holeCenter);
        tutorial->maxHoleSize = {4, 4, 1};
        tutorial->normalHoleSize = {1, 1, 1};
        tutorial->fingerObj = Ref<GameObject>(fingerObj);
        tutorial->fingerMoved = Ref<GameObject>(*fingerMoved);

        // No two places share an x or a y, so a mask over the wrong button fails on both axes.
        const Vector3 places[] = {{1, 2, 0}, {-1, 0, 0}, {0, -2, 0}};
        const FingerAnimation kinds[] = {FingerAnimation::moveH, FingerAnimation::moveV,
                                         FingerAnimation::none};
        for (int i = 0; i < 3; ++i) {
            GameObject& button = rig.scene().CreateObject("button " + std::to_string(i));
            button.transform().position(places[i]);
            buttons[i] = &button;
            tutorial->tutorialSteps.push_back(
                {"step " + std::to_string(i), {}, kinds[i], Ref<GameObject>(button)});
        }
        // Both start hidden, so a test that finds them shown knows that SetStep did it.
        overlay.SetActive(false);
        fingerObj.SetActive(false);
    }

    // What the board rules do for a move made with `control`.
    void Move(GameObject* control) {
        // NextStep does not look at the control itself, so the match has to come first. A null
        // control goes through the same path and must simply fail to match.
        if (tutorial->CheckTarget(Ref<GameObject>(control)))
            tutorial->NextStep();
    }
    bool overlayShown() const { return tutorial->TutorialPanel->activeSelf(); }
    bool fingerShown() const { return tutorial->fingerObj->activeSelf(); }
    Vector3 finger() const { return fingerMoved->transform().localPosition(); }
    // Where the mask sits for a world point: its screen pixel, which is the canvas's world.
    static Vector3 Screen(Vector3 world) {
        // The view is 5 units high on each side of the centre and 2.8125 wide. World (1, 2)
        // therefore lands on x = (1 / 2.8125 + 1) / 2 * 1080 = 732 and y = (2 / 5 + 1) / 2 * 1920
        // = 1344.
        const float halfWidth = 5.0f * 1080 / 1920;
        return {(world.x / halfWidth + 1) / 2 * 1080, (world.y / 5 + 1) / 2 * 1920, 0};
    }
    void ExpectMaskOver(int button) const {
        const Vector3 expected = Screen(buttons[button]->transform().position());
        const Vector3 at = mask->position();
        EXPECT_NEAR(at.x, expected.x, 1e-2) << "mask over button " << button;
        EXPECT_NEAR(at.y, expected.y, 1e-2) << "mask over button " << button;
    }

    // Declared first and so destroyed last; the raw pointers below point at objects in its scene
    // and own nothing.
    HeadlessRig rig;
    TutorialScript* tutorial = nullptr;
    RectTransform* mask = nullptr;
    RectTransform* hole = nullptr;
    GameObject* holeCenter = nullptr;
    GameObject* fingerMoved = nullptr;
    GameObject* buttons[3] = {};
};

TEST_F(TutorialScriptTest, StepsAdvanceAfterAPauseAndTheLastMoveHidesAtOnce) {
    tutorial->SetStep(0);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(fingerShown());
    EXPECT_TRUE(tutorial->isShowing());
    ExpectMaskOver(0);
    const Vector3 fingerAt = tutorial->fingerObj->transform().position();
    // The finger stands half a unit to the right of the mask's point, here at 732.5, 1344. The
    // tolerance of 0.01 is small enough to notice if that offset is lost.
    const Vector3 expected = Screen({1, 2, 0}) + Vector3{0.5f, 0, 0};
    EXPECT_NEAR(fingerAt.x, expected.x, 1e-2);
    EXPECT_NEAR(fingerAt.y, expected.y, 1e-2);

    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE("to step " + std::to_string(step));
        Move(buttons[step - 1]);
        // The step number moves on at once, while the picture follows only after the pause.
        EXPECT_EQ(tutorial->currentStep, step);
        // Stopping one frame short of the 30 and then taking the last one pins the pause to the
        // exact frame.
        rig.Step(29);
        ExpectMaskOver(step - 1);  // the previous step stays up during the pause
        rig.Step(1);
        ExpectMaskOver(step);
        EXPECT_TRUE(overlayShown());
    }

    Move(buttons[2]);
    EXPECT_FALSE(overlayShown()) << "the last step hides at once";
    EXPECT_FALSE(fingerShown());
    EXPECT_FALSE(tutorial->isShowing());
    // The number stays on the last valid index and does not run on to 3.
    EXPECT_EQ(tutorial->currentStep, 2);
}

TEST_F(TutorialScriptTest, AMoveWithAnotherControlChangesNothing) {
    tutorial->SetStep(0);
    Move(buttons[1]);
    Move(nullptr);
    // Twice the pause, so an advance that was wrongly scheduled would have shown by now.
    rig.Step(60);
    EXPECT_EQ(tutorial->currentStep, 0);
    ExpectMaskOver(0);
}

TEST_F(TutorialScriptTest, HoleClosesInThenHidesItsCentre) {
    tutorial->SetStep(0);
    EXPECT_EQ(hole->transform().localScale(), (Vector3{4, 4, 1}));
    EXPECT_TRUE(holeCenter->activeSelf());
    // The hole shrinks from 4 to 1 in 30 frames. At frame 15 the eased progress is 0.5 cubed =
    // 0.125, which gives 4 - 3 * 0.125 = 3.625.
    rig.Step(15);
    // Cubic ease-in: an eighth of the way at half the time.
    EXPECT_NEAR(hole->transform().localScale().x, 4 - 3 * 0.125f, 1e-3);
    rig.Step(15);
    EXPECT_EQ(hole->transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(holeCenter->activeSelf());
}

TEST_F(TutorialScriptTest, SetStepWhileShowingRestartsTheHole) {
    tutorial->SetStep(0);
    rig.Step(20);
    tutorial->SetStep(1);
    EXPECT_EQ(hole->transform().localScale(), (Vector3{4, 4, 1}));
    EXPECT_TRUE(holeCenter->activeSelf());
    // This is frame 35 counted from the first SetStep, past frame 30 where its animation would
    // have hidden the centre. The second one is only halfway.
    rig.Step(15);
    EXPECT_TRUE(holeCenter->activeSelf()) << "the earlier animation does not end this one";
    EXPECT_NEAR(hole->transform().localScale().x, 4 - 3 * 0.125f, 1e-3);
    rig.Step(15);
    EXPECT_FALSE(holeCenter->activeSelf());
    ExpectMaskOver(1);
}

TEST_F(TutorialScriptTest, FingerRocksAlongTheStepsAxis) {
    tutorial->SetStep(0);  // moveH
    struct Mark {
        int frame;
        float x;
    };
    // Frames count from SetStep. The way back replays the same curve in reverse: frame 45 is at
    // 6.25 again, where a fresh ease-in starting from 50 would be at 43.75. Frame 90 shows that
    // the rocking repeats.
    const Mark marks[] = {{15, 50 * 0.125f}, {30, 50}, {45, 50 * 0.125f}, {60, 0}, {90, 50}};
    int frame = 0;
    for (const Mark& m : marks) {
        // Step takes a number of frames to advance, so the absolute marks are turned into
        // differences: 15 four times, then 30.
        rig.Step(m.frame - frame);
        frame = m.frame;
        EXPECT_NEAR(finger().x, m.x, 1e-2) << "frame " << frame;
        EXPECT_FLOAT_EQ(finger().y, 0);
    }

    tutorial->SetStep(1);  // moveV, from the origin again
    EXPECT_EQ(finger(), (Vector3{0, 0, 0}));
    rig.Step(30);
    EXPECT_FLOAT_EQ(finger().x, 0);
    EXPECT_FLOAT_EQ(finger().y, 50);

    tutorial->SetStep(2);  // none
    rig.Step(20);
    EXPECT_EQ(finger(), (Vector3{0, 0, 0}));
    // A finger at rest could still have a tween running on it; this shows that the one from the
    // moveV step is gone.
    EXPECT_FALSE(TweenManager::current()->IsTweening(*fingerMoved));
}

TEST_F(TutorialScriptTest, MovesWhileHiddenAreIgnored) {
    // The current step is 0 and this is its target, so only the hidden overlay can be the reason
    // to ignore the move.
    Move(buttons[0]);  // never started
    rig.Step(60);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(tutorial->currentStep, 0);

    tutorial->SetStep(2);
    Move(buttons[2]);  // ends it
    // Set back by hand so that the next move matches its step again, leaving the ended tutorial as
    // the only reason to refuse it.
    tutorial->currentStep = 0;
    Move(buttons[0]);  // after the end
    rig.Step(60);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(tutorial->currentStep, 0);
}

TEST_F(TutorialScriptTest, NoSuchStepOrNoTargetDoesNothing) {
    tutorial->SetStep(0);
    rig.Step(30);
    // One past the last index and one before the first; both leave the running step 0 as it was.
    tutorial->SetStep(3);
    tutorial->SetStep(-1);
    EXPECT_EQ(tutorial->currentStep, 0);
    ExpectMaskOver(0);

    rig.scene().DestroyImmediate(*buttons[1]);
    tutorial->SetStep(1);
    EXPECT_EQ(tutorial->currentStep, 0) << "a step whose target is gone cannot be shown";
    EXPECT_TRUE(overlayShown());

    // NextStep moves the number to 1 before the target is looked at, so the number changes
    // although the delayed step cannot appear.
    Move(buttons[0]);  // step 1 is due in half a second, but cannot be shown
    rig.Step(30);
    EXPECT_EQ(tutorial->currentStep, 1);
    EXPECT_FALSE(tutorial->CheckTarget(nullptr)) << "no target is no match, even when the "
                                                    "step's target is gone";
    // An index outside the list must give no match instead of reading past the end.
    tutorial->currentStep = 7;
    EXPECT_FALSE(tutorial->CheckTarget(Ref<GameObject>(buttons[0])));

    tutorial->tutorialSteps.clear();
    tutorial->currentStep = 0;
    tutorial->SetStep(0);
    EXPECT_FALSE(tutorial->CheckTarget(Ref<GameObject>(buttons[0])));
    tutorial->NextStep();
    EXPECT_FALSE(overlayShown()) << "with no steps left, the next step ends it";
}

// The first level moved elsewhere, another stands in its place without the arrow the
// tutorial points at: it shows nothing rather than a hole over an empty cell.
TEST_F(TutorialScriptTest, AStepWhoseTargetIsHiddenIsNotShown) {
    buttons[0]->SetActive(false);
    tutorial->SetStep(0);
    EXPECT_FALSE(tutorial->isShowing());
    EXPECT_FALSE(overlayShown());
    // The refusal leaves nothing behind: the same step can be shown once its target is active
    // again.
    buttons[0]->SetActive(true);
    tutorial->SetStep(0);
    EXPECT_TRUE(tutorial->isShowing());
}

TEST_F(TutorialScriptTest, ResetHidesAndStopsTheFinger) {
    tutorial->SetStep(0);
    rig.Step(10);
    tutorial->ResetTutorial();
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(fingerShown());
    // The centre and the finger go back to their starting state, so a later SetStep does not begin
    // from a half-played one.
    EXPECT_TRUE(holeCenter->activeSelf());
    EXPECT_EQ(finger(), (Vector3{0, 0, 0}));
    // More frames show that the tween was stopped; one that was still running would move the
    // finger off the origin again.
    rig.Step(10);
    EXPECT_EQ(finger(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(tutorial->isShowing());
}

}  // namespace
