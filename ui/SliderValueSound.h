// A volume slider: shows its value as a whole percentage, keeps it in the preferences store
// under `key` and sets the mixer's exposed parameter of the same name to it in decibels,
// 20 * log10(value): 1 is 0 dB, 0.5 about -6.02 dB, and the slider's floor of 0.0001 -80 dB,
// the mixer's silence, so the logarithm is always defined.
//
// Nothing happens before Init (AudioMixerManager runs it when its screen first starts); from
// then on every change of the slider is shown, stored and applied. Init puts the stored
// volume (0.5 when none) on the slider and applies it, also when the slider already showed
// that value, and no change made while setting it up overwrites what was stored.
#pragma once

#include <memory>
#include <string>

#include "ui/SliderValue.h"

namespace Vorn::Platform {
class AudioMixer;
}

namespace Vorn::Core::SoundSystem {

class SliderValueSound : public SliderValue {
public:
    static constexpr float minimumVolume = 0.0001f;
    static constexpr float defaultVolume = 0.5f;

    // Both the preference key and the mixer's parameter.
    std::string key = "musicVol";
    std::shared_ptr<Vorn::Platform::AudioMixer> mixer;
    bool inited = false;

    void Init();
    void Apply(Vorn::Platform::Slider* slider) override;
    // Stores the volume, then sets the mixer's parameter from it.
    void SetValue(float value);

    // The stored volume. Writing stores it only.
    float value() const;
    void value(float volume);

private:
    int applied_ = 0;  // Apply calls that did their work
};

}  // namespace Vorn::Core::SoundSystem
