// The first-level tutorial: an overlay that darkens the screen but for a hole over one
// control, a finger beside that control that rocks back and forth, and a list of steps, each
// naming the control to use next. The board rules start it with SetStep(0) and, on the first
// level, report every allowed move with CheckTarget and NextStep; a move with the current
// step's control shows the next step after half a second, and the move on the last step
// hides the overlay.
//
// States: hidden, or showing step n (from SetStep until the tutorial ends or is reset).
// Moves reported while hidden (the tutorial never started, or already ended) are ignored.
// SetStep with no such step, or with a step whose target is gone, and CheckTarget with no
// current step or no target, do nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "platform/tween/Ease.h"

namespace Vorn::Platform {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
}  // namespace Vorn::Platform

class TutorialScript : public Vorn::Platform::Component {
public:
    enum class FingerAnimation : int {
        none = 0,
        moveH = 1,  // rocks along x
        moveV = 2,  // rocks along y
    };

    struct TutorialStep {
        std::string name;  // for authors only
        // An authoring marker; the finger itself is placed from the target.
        Vorn::Platform::Vector3 fingerPos;
        FingerAnimation fingerAnimation = FingerAnimation::none;
        // The control this step points at; moves are compared with it by identity.
        Vorn::Platform::Ref<Vorn::Platform::GameObject> targetObj;
    };

    // Shows the board; turns world positions into screen points. The main camera when
    // unset.
    Vorn::Platform::Ref<Vorn::Platform::Camera> camera;
    Vorn::Platform::Ref<Vorn::Platform::Canvas> canvas;
    // The overlay, active while a step is shown.
    Vorn::Platform::Ref<Vorn::Platform::GameObject> TutorialPanel;
    // The darkened mask, placed so that its hole lies over the target.
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> mask;
    // The hole graphic, whose scale closes in.
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> hole;
    // Shown while the hole closes in, hidden once it has settled.
    Vorn::Platform::Ref<Vorn::Platform::GameObject> holeCenter;
    Vorn::Platform::Vector3 maxHoleSize{3, 3, 1};
    Vorn::Platform::Vector3 normalHoleSize{1, 1, 1};
    Vorn::Platform::Ease holeMoveType = Vorn::Platform::Ease::easeInCubic;
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> finger;  // read by nothing
    // The finger, shown while a step is shown.
    Vorn::Platform::Ref<Vorn::Platform::GameObject> fingerObj;
    // The moving part of the finger (a child of fingerObj), rocked in local coordinates.
    Vorn::Platform::Ref<Vorn::Platform::GameObject> fingerMoved;
    Vorn::Platform::Ease fingerMoveType = Vorn::Platform::Ease::easeInCubic;
    Vorn::Platform::Vector2 uiOffset;  // read by nothing
    std::vector<TutorialStep> tutorialSteps;
    // The step shown or last shown.
    int currentStep = 0;
    // Authoring aid: marks the current step's fingerPos in an authoring view.
    bool showGizmos = false;

    void SetStep(int id);
    // Whether `target` is the current step's target object.
    bool CheckTarget(const Vorn::Platform::Ref<Vorn::Platform::GameObject>& target) const;
    void NextStep();
    // Hides the overlay and the finger and stops the finger.
    void ResetTutorial();
    void SetHole(Vorn::Platform::Vector3 position, bool withAnimation);
    void SetFingerAnimation(FingerAnimation animation, float offset, float time);
    // A world point of the board as the point of the canvas's world that lies over it.
    Vorn::Platform::Vector3 worldToUISpace(const Vorn::Platform::Canvas& canvas,
                                           Vorn::Platform::Vector3 worldPosition) const;
    // Waits `delay` seconds, then shows the current step.
    Vorn::Platform::Routine ApplyStep(float delay);

    // Between SetStep and the end (or ResetTutorial).
    bool isShowing() const { return showing_; }

protected:
    void Awake() override;

private:
    // worldToUISpace through the canvas when there is one, else the plain screen point.
    Vorn::Platform::Vector3 UIPoint(Vorn::Platform::Vector3 worldPosition) const;
    Vorn::Platform::Camera* ViewCamera() const;

    bool showing_ = false;
};
