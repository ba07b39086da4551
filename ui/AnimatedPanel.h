// The pop-up panel of the game screen (win, lose, level information). Showing it activates
// its object, fades the backdrop in to baseBackAlpha, fades the content in and slides it
// positionOffset units along y from where it rests; hiding runs the three back to the rest
// state and deactivates the object when the slide has finished.
//
// A panel is either hidden (object inactive) or shown (object active), with a transition in
// between. Show does nothing while the object is active and Hide nothing while it is
// inactive, so a Show during a hide's slide is ignored and the panel ends hidden. Each of
// the two stops what the other left running, and the content takes no press while it hides.
//
// The component runs Show when it is enabled and Hide(false) when it is disabled, both under
// those guards: enabling it on an active object does nothing, disabling it because its
// object was deactivated does nothing, and disabling it while the object stays active hides
// the panel.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Vorn::Platform {
class CanvasGroup;
class RectTransform;
class TweenManager;
}  // namespace Vorn::Platform

class AnimatedPanel : public Vorn::Platform::Component {
public:
    // The content: its group's opacity is faded and its rectangle slid.
    Vorn::Platform::Ref<Vorn::Platform::CanvasGroup> panel;
    // The backdrop; the opacity of the Image on its object is faded.
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> background;
    float backTime = 0.5f;
    float panelTime = 0.5f;
    // Along y, in anchored units; negative slides down.
    float positionOffset = -100;
    float baseBackAlpha = 0;
    // The slide's curve; the fades are linear, and so is the slide while this is notUsed.
    Vorn::Platform::Ease tweenType = Vorn::Platform::Ease::notUsed;
    // The content's anchored position when the component woke: where Hide slides it back.
    Vorn::Platform::Vector2 startPos;
    Vorn::Platform::Event<> onShow;
    Vorn::Platform::Event<> onHide;

    void Show();
    // `fast` makes every animation last 0.001 s; the object is still deactivated only when
    // the slide completes, never during the call.
    void Hide(bool fast);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vorn::Platform::RectTransform* ContentRect() const;
    // Stops the fades and the slide a show or hide left running.
    void StopAnimations();
    void FadeBackground(float to, float duration);
    // The content's fade and slide, shared by Show and Hide.
    void FadePanel(Vorn::Platform::TweenManager& tweens, float to, float duration);
    Vorn::Platform::Tween Slide(Vorn::Platform::TweenManager& tweens,
                                Vorn::Platform::RectTransform& content, Vorn::Platform::Vector2 to,
                                float duration);
};
