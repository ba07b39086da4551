/*
 * Looks a slider up at creation unless one is set, then formats the value of whichever slider
 * Apply is handed into the label.
 */
#include "ui/SliderValue.h"

#include "platform/core/CompositeFormat.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Vorn::Core::SoundSystem {

void SliderValue::Awake() {
    FindSlider();
}

void SliderValue::FindSlider() {
    if (!slider)
        slider = gameObject().GetComponentInChildren<Vorn::Platform::Slider>();
}

// Reads the argument, not the `slider` field.
void SliderValue::Apply(Vorn::Platform::Slider* changed) {
    if (text && changed)
        text->text(Vorn::Platform::CompositeFormat(format, {changed->value()}));
}

}  // namespace Vorn::Core::SoundSystem
