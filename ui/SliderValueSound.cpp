#include "ui/SliderValueSound.h"

#include <cmath>
#include <limits>

#include "levels/PlayerData.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/CompositeFormat.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Vorn::Core::SoundSystem {

namespace {
// trunc(volume * 100) in float arithmetic, as the slider holds it (0.29 shows 29, where
// double arithmetic would give 28), held to what an int holds: the maximum is the scene's.
int Percent(float volume) {
    const float percent = std::trunc(volume * 100.0f);
    constexpr float beyond = 2147483648.0f;  // 2^31
    if (percent >= beyond)
        return std::numeric_limits<int>::max();
    if (percent < -beyond)
        return std::numeric_limits<int>::min();
    return static_cast<int>(percent);
}
}  // namespace

void SliderValueSound::Init() {
    FindSlider();
    Vorn::Platform::Slider* target = slider.get();
    if (target) {
        // Raising the floor can move the slider and raise its change event; heard before the
        // stored volume was put on the slider, it would overwrite what was stored.
        target->minValue(minimumVolume);
    }
    inited = true;
    if (target) {
        const int before = applied_;
        target->value(value());
        // Unmoved, the slider raised nothing: the mixer and the label still need the volume.
        if (applied_ == before)
            Apply(target);
    }
}

void SliderValueSound::Apply(Vorn::Platform::Slider* changed) {
    if (!inited || !changed)
        return;
    ++applied_;
    const float volume = changed->value();
    if (text)
        text->text(Vorn::Platform::CompositeFormat(format, {Percent(volume)}));
    SetValue(volume);
}

void SliderValueSound::SetValue(float volume) {
    value(volume);
    if (mixer)
        mixer->SetFloat(key, 20.0f * std::log10(volume));
}

float SliderValueSound::value() const {
    return PlayerData::GetFloat(key, defaultVolume);
}

void SliderValueSound::value(float volume) {
    PlayerData::SetFloat(key, volume);
}

}  // namespace Vorn::Core::SoundSystem
