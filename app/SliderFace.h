// What a slider looks like: a track, the part of it up to the value filled in, and a knob at
// the value. Drawn from the slider's value every frame, whoever set it (the pointer, a step
// button, the stored volume read at start).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace Vorn::App {

class SliderFace : public Platform::Component {
public:
    Platform::Ref<Platform::Slider> slider;
    Platform::Ref<Platform::Image> fill;
    Platform::Ref<Platform::RectTransform> knob;

protected:
    void LateUpdate() override;
};

}  // namespace Vorn::App
