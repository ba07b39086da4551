// Plays a sound through an engine source, at once or at a time set ahead on the audio clock
// (a sound that must start on the beat whatever the frame rate). The time chosen is shown
// in a label with two decimals.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorn::Platform {
class AudioClip;
class AudioSource;
class Text;
}  // namespace Vorn::Platform

class SoundButton : public Vorn::Platform::Component {
public:
    Vorn::Platform::Ref<Vorn::Platform::AudioSource> audioSource;
    std::shared_ptr<const Vorn::Platform::AudioClip> audioClip;
    // Seconds on the audio clock.
    double trackStartTime = 0;
    Vorn::Platform::Ref<Vorn::Platform::Text> text;

    // `audioClip` once, over whatever the source plays.
    void Play();
    // The source's own clip when the audio clock reaches trackStartTime.
    void PlayScheduled();
    // trackStartTime = the audio clock now + `value` seconds.
    void SetDSP(float value);
};
