// A sound source on a scene object: plays its clip (one voice at a time, restarted by each
// Play) and any number of overlapping one-shots. Disabling or destroying the source stops
// everything it plays, as a muted object should fall silent.
//
// With no audio device installed in the context the source stays silent and never plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace Vorn::Platform {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    // The mixer bus to play through; empty for the master.
    std::string outputAudioMixerGroup;

    // Plays `clip` from its start, stopping what an earlier Play started.
    void Play();
    // Plays `oneShot` once, over whatever already plays, at volume * volumeScale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    // Plays `clip` when the audio clock reaches `time` (seconds, see dspTime), checked every
    // frame; a time already passed plays at once. Stop cancels it.
    void PlayScheduled(double time);
    void Stop();
    // The clip of Play, or a one-shot, is still sounding.
    bool isPlaying() const;

    // The audio clock of the installed device: seconds since it started; 0 without one.
    static double dspTime();

protected:
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    AudioDevice::Voice voice_ = 0;
    std::vector<AudioDevice::Voice> oneShots_;
    double scheduledAt_ = -1;  // < 0: nothing scheduled
};

}  // namespace Vorn::Platform
