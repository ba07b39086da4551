/*
 * Keeps a log of plays, which lasts until ClearRecord, apart from the list of live voices, which
 * Stop and the passing of time shorten. Voice numbers count up from 1, so 0 stays free to name
 * none.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace Vorn::Platform {

RecordingAudioDevice::RecordingAudioDevice(std::function<double()> clock)
    : clock_(std::move(clock)) {}

AudioDevice::Voice RecordingAudioDevice::Play(const AudioClip& clip, float volume,
                                              std::string_view mixerGroup, bool loop) {
    const double now = Now();
    // Ended voices are removed only here; IsPlaying is const and compares the end time itself.
    std::erase_if(live_, [now](const Live& l) { return now >= l.endsAt; });
    const Voice voice = ++lastVoice_;
    plays_.push_back({voice, clip.name(), volume, std::string(mixerGroup), loop, now});
    // A looping clip is not asked its length. Otherwise the question runs a pending synthesis, and
    // a length of 0 makes the voice end as it starts.
    const double endsAt = loop ? std::numeric_limits<double>::infinity() : now + clip.length();
    live_.push_back({voice, endsAt});
    return voice;
}

void RecordingAudioDevice::Stop(Voice voice) {
    std::erase_if(live_, [voice](const Live& l) { return l.voice == voice; });
}

bool RecordingAudioDevice::IsPlaying(Voice voice) const {
    if (voice == 0)
        return false;
    const double now = Now();
    return std::any_of(live_.begin(), live_.end(),
                       [&](const Live& l) { return l.voice == voice && now < l.endsAt; });
}

void RecordingAudioDevice::masterVolume(float value) {
    masterVolume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    masterVolumeWrites_.push_back(masterVolume_);
}

void RecordingAudioDevice::ClearRecord() {
    // Live voices, gains and the voice counter stay, so a sound started earlier still counts as
    // playing.
    plays_.clear();
    masterVolumeWrites_.clear();
}

}  // namespace Vorn::Platform
