/*
 * Runs the panel's transitions as tweens tied to the objects of the content and the backdrop, so
 * that one Cancel per object clears what still moves there. Show and Hide each test the active
 * state, raise their event, stop what is running and then start two fades and a slide. The slide
 * decides when a hide is over, so it is the one tween given a completion callback.
 */
#include "ui/AnimatedPanel.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using Vorn::Platform::CanvasGroup;
using Vorn::Platform::Image;
using Vorn::Platform::RectTransform;
using Vorn::Platform::Ref;
using Vorn::Platform::TweenManager;
using Vorn::Platform::Vector3;

namespace {
constexpr float fastTime = 0.001f;
}

void AnimatedPanel::Awake() {
    if (RectTransform* rect = ContentRect())
        startPos = rect->anchoredPosition();
}

void AnimatedPanel::OnEnable() {
    Show();
}

void AnimatedPanel::OnDisable() {
    Hide(false);
}

// Null when `panel` is unset or destroyed, or its object has no RectTransform; Show then only
// fades, and Hide finishes at once.
RectTransform* AnimatedPanel::ContentRect() const {
    return panel ? panel->GetComponent<RectTransform>() : nullptr;
}

void AnimatedPanel::FadeBackground(float to, float duration) {
    TweenManager* tweens = TweenManager::current();
    if (!tweens || !background)
        return;
    auto* found = background->GetComponent<Image>();
    if (!found)
        return;
    // The callbacks run on later frames, when the image may be gone, so they hold a Ref and test
    // it instead of keeping the raw pointer.
    Ref<Image> image(found);
    tweens->Fade(
        image->gameObject(), [image] { return image ? image->color.a : 0.0f; },
        [image](float a) {
            if (image)
                image->color.a = a;
        },
        to, duration);
}

void AnimatedPanel::FadePanel(TweenManager& tweens, float to, float duration) {
    Ref<CanvasGroup> group = panel;
    if (!group)
        return;
    tweens.Fade(
        group->gameObject(), [group] { return group ? group->alpha : 0.0f; },
        [group](float a) {
            if (group)
                group->alpha = a;
        },
        to, duration);
}

// The target's z is 0, so content placed at another depth is brought to 0 as it slides. The tween
// is returned for Hide to attach its completion.
Vorn::Platform::Tween AnimatedPanel::Slide(TweenManager& tweens, RectTransform& content,
                                           Vorn::Platform::Vector2 to, float duration) {
    Ref<RectTransform> rect(content);
    return tweens
        .Move(
            content.gameObject(), [rect] { return rect ? rect->anchoredPosition3D() : Vector3{}; },
            [rect](Vector3 p) {
                if (rect)
                    rect->anchoredPosition3D(p);
            },
            {to.x, to.y, 0}, duration)
        .SetEase(tweenType);
}

void AnimatedPanel::StopAnimations() {
    TweenManager* tweens = TweenManager::current();
    if (!tweens)
        return;
    if (background)
        tweens->Cancel(background->gameObject());
    if (panel)
        tweens->Cancel(panel->gameObject());
}

void AnimatedPanel::Show() {
    if (gameObject().activeInHierarchy())
        return;
    // Listeners run while the object is still inactive, before any of the panel is seen.
    onShow.Invoke();
    // Waking here, the first time, records the rest position before the slide leaves it.
    gameObject().SetActive(true);

    StopAnimations();
    FadeBackground(baseBackAlpha, backTime);
    TweenManager* tweens = TweenManager::current();
    if (!tweens || !panel)
        return;
    panel->interactable = true;
    FadePanel(*tweens, 1, panelTime);
    if (RectTransform* rect = ContentRect()) {
        // The target is relative to where the content is now. After a finished hide that is
        // startPos: from a rest y of 40, the default offset of -100 slides it to -60.
        const Vorn::Platform::Vector2 at = rect->anchoredPosition();
        Slide(*tweens, *rect, {at.x, at.y + positionOffset}, panelTime);
    }
}

void AnimatedPanel::Hide(bool fast) {
    if (!gameObject().activeInHierarchy())
        return;
    onHide.Invoke();
    // A panel on its way out takes no second press: a double tap on Next would skip a level.
    if (panel)
        panel->interactable = false;
    // A show still under way would go on after the hide and leave the content off its rest.
    StopAnimations();

    FadeBackground(0, fast ? fastTime : backTime);
    TweenManager* tweens = TweenManager::current();
    if (!tweens)
        return;  // the engine is shutting down
    RectTransform* found = ContentRect();
    if (!found) {
        // Nothing slides, so nothing would ever finish the hide.
        if (panel)
            panel->alpha = 0;
        gameObject().SetActive(false);
        return;
    }
    const float duration = fast ? fastTime : panelTime;
    FadePanel(*tweens, 0, duration);
    Ref<AnimatedPanel> self(this);
    // Deactivating runs OnDisable, whose Hide(false) finds the object inactive and returns, so
    // onHide is not raised twice.
    Slide(*tweens, *found, startPos, duration).SetOnComplete([self] {
        if (self)
            self->gameObject().SetActive(false);
    });
}
