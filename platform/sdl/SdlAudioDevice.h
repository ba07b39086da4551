// The machine's audio through SDL_mixer: each voice is a mixer channel; clips made in code are
// converted once to the device's format and cached, clips from files are loaded on first play.
// SDL_mixer itself is loaded by Open, which may run on any thread; the device is then used on
// one thread.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace Vorn::Platform {

struct SdlMixer;

class SdlAudioDevice : public AudioDevice {
public:
    // nullptr with `error` set when no audio device can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    Voice Play(const AudioClip& clip, float volume, std::string_view mixerGroup,
               bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    float masterVolume() const override { return master_; }
    void masterVolume(float value) override;
    void GroupGain(std::string_view mixerGroup, float gain) override;
    double clock() const override;

    // Converts a clip made in code now rather than at its first play: the music's conversion
    // takes milliseconds, which the thread that opens the device can spend instead of a frame.
    // The clip must outlive the device, as a played one does.
    void Prepare(const AudioClip& clip) { Chunk(clip); }

    // The opened mixer's calls, for the native sound service beside the device. The device
    // plays on mixer channels 0..15 only; channels above them are free for others.
    SdlMixer& mixer() const { return *mix_; }

private:
    SdlAudioDevice();
    Mix_Chunk* Chunk(const AudioClip& clip);
    void ApplyVolume(int channel);

    struct Converted {
        std::vector<short> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        Voice voice = 0;
        float volume = 1;
        std::string group;
    };
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<Channel> channels_;
    int frequency_ = 44100;
    int deviceChannels_ = 2;
    float master_ = 1;
    Voice lastVoice_ = 0;
    std::unordered_map<std::string, float> groupGains_;
    unsigned long long openedAt_ = 0;
    std::unique_ptr<SdlMixer> mix_;
};

}  // namespace Vorn::Platform
