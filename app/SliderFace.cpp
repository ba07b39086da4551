/*
 * Copies the slider's normalized value into the fill amount and the knob's anchors, skipping
 * whichever part is unset.
 */
#include "app/SliderFace.h"

namespace Vorn::App {

void SliderFace::LateUpdate() {
    if (!slider)
        return;
    const float t = slider->normalizedValue();
    if (fill)
        fill->fillAmount = t;
    if (knob) {
        knob->anchorMin({t, 0.5f});
        knob->anchorMax({t, 0.5f});
        knob->anchoredPosition({0, 0});
    }
}

}  // namespace Vorn::App
