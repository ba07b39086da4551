// Shows a slider's value in a label, through a composite format ("{0}", "{0:0.00}"; see
// platform/core/CompositeFormat.h). The scene binds Apply to the slider's value-change event
// with the slider as argument.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorn::Platform {
class Slider;
class Text;
}  // namespace Vorn::Platform

namespace Vorn::Core::SoundSystem {

class SliderValue : public Vorn::Platform::Component {
public:
    Vorn::Platform::Ref<Vorn::Platform::Text> text;
    std::string format = "{0}";
    // The first slider on the own object or below it when unset at creation.
    Vorn::Platform::Ref<Vorn::Platform::Slider> slider;

    // Writes the slider's value into the label; nothing without both.
    virtual void Apply(Vorn::Platform::Slider* slider);

protected:
    void Awake() override;
    // The first slider on the own object or below it, when none is set.
    void FindSlider();
};

}  // namespace Vorn::Core::SoundSystem
