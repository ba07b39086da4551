/*
 * Routes every change of the value through Set. A press or drag becomes a 0 to 1 fraction in
 * SetFromPointer, which normalizedValue maps onto the range and passes on to Set. The setters for
 * the bounds and rounding store their field first, so that Set judges the current value by the new
 * rule.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Clamp.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

void Slider::minValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::maxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::wholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::Set(float v, bool notify) {
    // A NaN would pass every bound test and stick.
    if (std::isnan(v))
        return;
    float next = Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_)
        next = std::round(next);
    if (next == value_)
        return;
    // Stored before the notice, so a listener that reads the slider gets the new value.
    value_ = next;
    if (notify)
        onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    if (range == 0)
        return 0;
    return (value_ - minValue_) / range;
}

void Slider::normalizedValue(float t) {
    value(minValue_ + (maxValue_ - minValue_) * t);
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    if (!IsInteractable())
        return;
    const auto* rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*rect, screenPoint, nullptr, local)) {
        return;
    }
    const Rect r = rect->rect();
    if (r.width <= 0)
        return;
    // r.x is the rectangle's left edge: with r.x -100 and width 200, a local x of 50 gives 0.75.
    // Clamping holds a drag beyond either end at that end.
    normalizedValue(Clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

}  // namespace Vorn::Platform
