// A row of full-screen panels side by side in a horizontal layout, of which one is in view.
// Set (and Next and Previous, which the screens' buttons call) brings a panel into view by
// sliding the whole row: the layout's left padding is moved to P(n) = -(w * n) - n * trunc(s)
// for the panel with id n, w being the width of referencePanel and s the row's spacing, at
// `speed` layout units per millisecond with the `tweenType` curve, or at once. Each change can
// also fade the shared backdrop to the panel's colour (10 s per unit of grey level at speed 1,
// ten times longer when that comes under 0.1 s), give it the panel's picture and recolour the
// camera's clear colour.
//
// A change runs from Set to the end of its slide; requests made meanwhile are ignored, not
// queued. The panels hear of it twice, through their events: the leaving one and the arriving
// one when the slide begins, and again when it ends (see SlidePanel for the direction flags).
// Between changes previousPanel and currentPanel are the same panel, and Set with that panel
// (a size change of the screen does it through SetCurrentFast) snaps the row back under it
// without events or backdrop change.
//
// A change always ends. The slide is the one tween the manager puts on its own object: other
// tweens that run there do not hold a change up, and a slide still running when a new Move
// begins is finished at once (its finish events, its end), so the manager never stays stuck
// in a change. A new backdrop fade replaces one still running, so the backdrop always ends in
// the colour of the panel in view.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Vorn::Platform {
class Camera;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
}  // namespace Vorn::Platform

class CanvasPanelScaler;

namespace Vorn::Core::UIControls {

class SlidePanel;

class SlidePanelManager : public Vorn::Platform::Component {
public:
    // Laid out again after every padding change.
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> layoutGroupRect;
    // The row of panels; its left padding slides it, its spacing separates the panels. Its
    // children should be aligned to the left.
    Vorn::Platform::Ref<Vorn::Platform::HorizontalLayoutGroup> layoutGroup;
    // Its width is the width of one panel.
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> referencePanel;
    Vorn::Platform::Ref<CanvasPanelScaler> canvasPanelScaler;
    bool changeBackColor = false;
    bool changeBackSprite = false;
    bool changeBackCamera = false;
    Vorn::Platform::Ref<Vorn::Platform::Image> background;
    // The scene's main camera when unset.
    Vorn::Platform::Ref<Vorn::Platform::Camera> backCamera;
    bool useAnimation = false;
    Vorn::Platform::Ease tweenType = Vorn::Platform::Ease::linear;
    // Layout units per millisecond.
    float speed = 1;
    Vorn::Platform::Ref<SlidePanel> currentPanel;
    Vorn::Platform::Ref<SlidePanel> previousPanel;
    Vorn::Platform::Ref<SlidePanel> startPanel;
    bool debug = false;
    bool inMove = false;

    void Next(SlidePanel* slidePanel);
    // The same as Next: the direction comes from where the panels are.
    void Previous(SlidePanel* slidePanel);
    // Ignored during a change, and for no panel.
    void Set(SlidePanel* slidePanel, bool withAnimation);
    void SetCurrentFast();
    // Slides the row under currentPanel; onMoveEnded runs when the slide has ended (at once
    // without animation).
    void Move(bool withAnimation, bool withEvents, std::function<void()> onMoveEnded);
    void PanelsEvents(SlidePanel* previous, SlidePanel* current, bool isLeft, bool isRight,
                      bool isStart);
    // True with no previous panel, or when the current panel lies left of the previous one.
    static bool IsLeft(const SlidePanel* previous, const SlidePanel* current);
    // True with no previous panel, or when the current panel lies right of the previous one.
    static bool IsRight(const SlidePanel* previous, const SlidePanel* current);
    // Seconds for the row to cover the distance at `speed`.
    float GetTimeChange(float oldValue, float newValue) const;
    void ApplyBackColor(Vorn::Platform::Color oldColor, Vorn::Platform::Color newColor);
    void ApplyBackSprite(const std::string& sprite);
    void ChangePadding(int newValue);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The left padding, before truncation, that brings the panel with that id into view.
    float RowPosition(int panelId) const;

    // Runs the end of the slide (its finish events and its onMoveEnded) once.
    void FinishSlide();

    Vorn::Platform::Tween slide_;
    std::function<void()> finishSlide_;
    Vorn::Platform::Tween backFade_;
};

}  // namespace Vorn::Core::UIControls
