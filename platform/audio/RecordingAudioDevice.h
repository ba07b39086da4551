// The audio device of tests: plays nothing, remembers every play and every master-volume
// write. A voice counts as playing from its start until the clip's length has passed on the
// device's clock (the rig hands it the headless clock), until it is stopped, or, when it
// loops, until it is stopped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Vorn::Platform {

class RecordingAudioDevice : public AudioDevice {
public:
    struct Played {
        Voice voice = 0;
        std::string clip;
        float volume = 0;
        std::string mixerGroup;
        bool loop = false;
        double startedAt = 0;
    };

    // `clock` gives seconds; without one, time stands still at 0.
    explicit RecordingAudioDevice(std::function<double()> clock = {});

    Voice Play(const AudioClip& clip, float volume, std::string_view mixerGroup,
               bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    float masterVolume() const override { return masterVolume_; }
    void masterVolume(float value) override;

    void GroupGain(std::string_view mixerGroup, float gain) override {
        groupGains_[std::string(mixerGroup)] = gain;
    }
    double clock() const override { return Now(); }
    // The last gain given to each group.
    const std::map<std::string, float>& groupGains() const { return groupGains_; }

    const std::vector<Played>& plays() const { return plays_; }
    // Every value written, after clamping to 0..1, in order.
    const std::vector<float>& masterVolumeWrites() const { return masterVolumeWrites_; }
    void ClearRecord();

private:
    struct Live {
        Voice voice;
        double endsAt;  // infinity for a looping voice
    };
    double Now() const { return clock_ ? clock_() : 0.0; }

    std::function<double()> clock_;
    float masterVolume_ = 1;
    Voice lastVoice_ = 0;
    std::vector<Played> plays_;
    std::vector<float> masterVolumeWrites_;
    std::vector<Live> live_;
    std::map<std::string, float> groupGains_;
};

}  // namespace Vorn::Platform
