// What the engine needs of the machine's audio: start a clip at a volume, stop it, ask whether
// it still plays, and the master volume every voice is scaled by. The SDL_mixer backend
// implements it; RecordingAudioDevice stands in for it in tests.
//
// The installed device lives in the context (Context::audio); game code reaches it through
// AudioSource and AudioListener, never directly.
#pragma once

#include <cstdint>
#include <string_view>

namespace Vorn::Platform {

class AudioClip;

class AudioDevice {
public:
    // Names one playing clip; 0 names none.
    using Voice = std::uint64_t;

    virtual ~AudioDevice() = default;

    // `volume` is the source's own, 0..1, before the master volume; `mixerGroup` names the
    // mixer bus the voice goes through (empty: straight to the master). Returns 0 when the
    // clip could not be played.
    virtual Voice Play(const AudioClip& clip, float volume, std::string_view mixerGroup,
                       bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;

    // 0..1, applied to every voice.
    virtual float masterVolume() const = 0;
    virtual void masterVolume(float value) = 0;

    // The gain of one mixer group (linear, 1: unchanged), applied to the voices through it,
    // those already playing too.
    virtual void GroupGain(std::string_view mixerGroup, float gain) = 0;
    // The audio clock: seconds since the device started, on which sounds are scheduled.
    virtual double clock() const = 0;
};

}  // namespace Vorn::Platform
