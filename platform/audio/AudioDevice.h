// What the engine needs of the machine's audio: start a clip at a volume, stop it, ask whether
// it still plays, and the master volume every voice is scaled by. The SDL_mixer backend
// implements it; RecordingAudioDevice stands in for it in tests.
//
// The installed device lives in the context (Context::audio); game code reaches it through
// AudioSource, AudioListener and AudioMixer, never directly. A device may arrive after the game
// started (the app opens it behind the first frame): what was set meanwhile is handed on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Vorn::Platform {

class AudioClip;
class Context;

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

    // Installs `device` in `context`, with the master volume and group gains set while the
    // context had none.
    static void Install(Context& context, std::unique_ptr<AudioDevice> device);

    // What was set while no device was installed.
    struct Unplayed {
        float masterVolume = 1;
        std::map<std::string, float, std::less<>> groupGains;
    };
};

}  // namespace Vorn::Platform
