// A horizontal slider: a value between a minimum and a maximum, whole numbers only when
// asked. Every write is clamped (low bound first, as every clamp of the game, so bounds that
// cross still give a defined value) and rounded when `wholeNumbers`; `onValueChanged` is
// raised with the new value only when it changed. Moving a bound re-clamps the value. The pointer
// sets the value from its position across the slider's rectangle, on press and while dragging.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace Vorn::Platform {

class Slider : public Component, public PointerHandler {
public:
    Event<float> onValueChanged;
    bool interactable = true;

    float minValue() const { return minValue_; }
    void minValue(float value);
    float maxValue() const { return maxValue_; }
    void maxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool value);

    float value() const { return value_; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at the minimum, 1 at the maximum; 0 when the two coincide.
    float normalizedValue() const;
    void normalizedValue(float t);

    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screenPoint);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace Vorn::Platform
