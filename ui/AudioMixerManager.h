// Sets up the volume sliders of a screen: when it first starts, runs Init of each of them in
// list order, which puts the stored volumes on the sliders and into the mixer. Until then the
// mixer plays at its own levels, so it belongs on an object that starts with the game, not
// on a screen that may never be opened.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/SliderValueSound.h"

namespace Vorn::Core::SoundSystem {

class AudioMixerManager : public Vorn::Platform::Component {
public:
    std::vector<Vorn::Platform::Ref<SliderValueSound>> sliderValueSounds;

protected:
    void Start() override;
};

}  // namespace Vorn::Core::SoundSystem
