/*
 * Shows one tutorial step at a time by laying a mask and a finger over the step's target, whose
 * world position is first turned into a point on the canvas. SetStep clears what the last step
 * left, then starts two animations: one shrinks the hole once, the other rocks the finger until it
 * is cancelled. NextStep either ends the tutorial or moves currentStep on and leaves the showing
 * to the ApplyStep coroutine, which goes back through SetStep after a pause.
 */
#include "play/TutorialScript.h"

#include "platform/core/GameObject.h"
#include "platform/tiles/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using Vorn::Platform::Camera;
using Vorn::Platform::Canvas;
using Vorn::Platform::GameObject;
using Vorn::Platform::RectTransform;
using Vorn::Platform::Ref;
using Vorn::Platform::Routine;
using Vorn::Platform::TweenManager;
using Vorn::Platform::Vector2;
using Vorn::Platform::Vector3;

namespace {
// The local coordinate the finger swings to from its rest at 0; the times below are in seconds.
constexpr float fingerOffset = 50;
constexpr float fingerTime = 0.5f;
constexpr float holeTime = 0.5f;
constexpr float stepPause = 0.5f;
}  // namespace

void TutorialScript::Awake() {
    if (!camera)
        camera = Ref<Camera>(Camera::main());
}

// Looks the main camera up again whenever the stored one is absent, so one that did not exist at
// Awake is still found. The result can be null; callers then use the world position as the screen
// point.
Camera* TutorialScript::ViewCamera() const {
    return camera ? camera.get() : Camera::main();
}

void TutorialScript::ResetTutorial() {
    showing_ = false;
    if (TutorialPanel)
        TutorialPanel->SetActive(false);
    if (fingerObj)
        fingerObj->SetActive(false);
    if (holeCenter)
        holeCenter->SetActive(true);
    // The tween is cancelled first: a live one would go on moving the finger away from the rest
    // position set here.
    if (fingerMoved) {
        if (TweenManager* tweens = TweenManager::current())
            tweens->Cancel(*fingerMoved);
        fingerMoved->transform().localPosition({0, 0, 0});
    }
}

void TutorialScript::SetStep(int id) {
    if (id < 0 || static_cast<size_t>(id) >= tutorialSteps.size())
        return;
    // A copy: showing the step runs hooks that could change the list.
    const TutorialStep step = tutorialSteps[static_cast<size_t>(id)];
    // A target not on show (no arrow there: the tutorial's level moved elsewhere in the pack
    // and another stands in its place) leaves nothing to point at.
    if (!step.targetObj || !step.targetObj->activeInHierarchy())
        return;

    // Nothing has changed up to this point, so a refused step leaves the earlier one on show.
    currentStep = id;
    ResetTutorial();
    if (TutorialPanel)
        TutorialPanel->SetActive(true);
    // Must follow ResetTutorial, which clears the flag; the other way round, NextStep would ignore
    // the moves made on this step.
    showing_ = true;
    const Vector3 p = step.targetObj->transform().position();
    SetHole(p, true);
    if (fingerObj) {
        fingerObj->SetActive(true);
        // Half a world unit to the right of the target.
        fingerObj->transform().position(UIPoint(p) + Vector3{0.5f, 0, 0});
    }
    SetFingerAnimation(step.fingerAnimation, fingerOffset, fingerTime);
}

bool TutorialScript::CheckTarget(const Ref<GameObject>& target) const {
    if (currentStep < 0 || static_cast<size_t>(currentStep) >= tutorialSteps.size())
        return false;
    const Ref<GameObject>& expected = tutorialSteps[static_cast<size_t>(currentStep)].targetObj;
    // Both must be present: two absent references could compare equal and pass for a move on the
    // target.
    return target && expected && target == expected;
}

void TutorialScript::NextStep() {
    if (!showing_)
        return;
    // With three steps, 2 + 1 >= 3 ends the tutorial, while 1 + 1 < 3 goes on. An empty list ends
    // it too.
    if (static_cast<size_t>(currentStep) + 1 >= tutorialSteps.size()) {
        ResetTutorial();
        return;
    }
    // Moves on at once, so during the pause the old step is still on show while CheckTarget
    // already compares with the new one.
    ++currentStep;
    StartCoroutine(ApplyStep(stepPause));
}

Routine TutorialScript::ApplyStep(float delay) {
    co_await Vorn::Platform::WaitForSeconds(delay);
    // Read after the wait, so this shows whichever step is current by then.
    SetStep(currentStep);
}

void TutorialScript::SetHole(Vector3 position, bool withAnimation) {
    if (holeCenter)
        holeCenter->SetActive(true);
    if (mask)
        mask->position(UIPoint(position));
    // With no hole graphic there is no closing in to wait for, so the centre is hidden at once.
    if (!hole) {
        if (holeCenter)
            holeCenter->SetActive(false);
        return;
    }
    TweenManager* tweens = TweenManager::current();
    // Jumps straight to the state the animation would end in: normal size, centre hidden.
    if (!withAnimation || !tweens) {
        hole->transform().localScale(normalHoleSize);
        if (holeCenter)
            holeCenter->SetActive(false);
        return;
    }
    // A hole still closing in from an earlier step would finish first, hide the centre
    // early and fight the new animation over the scale.
    tweens->Cancel(hole->gameObject());
    hole->transform().localScale(maxHoleSize);
    // The callback holds its own reference instead of this, so it does not depend on the script
    // still existing, and its check skips a centre destroyed in the meantime.
    Ref<GameObject> center = holeCenter;
    tweens->Scale(hole->gameObject(), normalHoleSize, holeTime)
        .SetEase(holeMoveType)
        .SetOnComplete([center] {
            if (center)
                center->SetActive(false);
        });
}

void TutorialScript::SetFingerAnimation(FingerAnimation animation, float offset, float time) {
    TweenManager* tweens = TweenManager::current();
    if (!fingerMoved || !tweens)
        return;
    // The two moves loop without end and do not stop an earlier swing themselves; SetStep relies
    // on ResetTutorial having cancelled it.
    switch (animation) {
        case FingerAnimation::moveV:
            tweens->MoveLocalY(*fingerMoved, offset, time)
                .SetLoopPingPong()
                .SetEase(fingerMoveType);
            break;
        case FingerAnimation::moveH:
            tweens->MoveLocalX(*fingerMoved, offset, time)
                .SetLoopPingPong()
                .SetEase(fingerMoveType);
            break;
        case FingerAnimation::none:
            tweens->Cancel(*fingerMoved);
            break;
    }
}

Vector3 TutorialScript::worldToUISpace(const Canvas& on, Vector3 worldPosition) const {
    const Camera* view = ViewCamera();
    const Vector3 s = view ? view->WorldToScreenPoint(worldPosition) : worldPosition;
    const RectTransform& rect = on.rectTransform();
    Vector2 local;
    // A screen-space canvas is drawn over the screen, so it has no camera of its own.
    RectTransform::ScreenPointToLocalPointInRectangle(rect, {s.x, s.y}, nullptr, local);
    // A z of 0 in the rectangle's own space puts the point on the canvas plane, whatever the depth
    // of the target.
    return rect.TransformPoint({local.x, local.y, 0});
}

Vector3 TutorialScript::UIPoint(Vector3 worldPosition) const {
    if (canvas)
        return worldToUISpace(*canvas, worldPosition);
    const Camera* view = ViewCamera();
    const Vector3 s = view ? view->WorldToScreenPoint(worldPosition) : worldPosition;
    return {s.x, s.y, 0};
}
