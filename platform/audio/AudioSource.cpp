/*
 * Plays clips through the current context's device, which is looked up afresh on each call because
 * it may be installed late. The source keeps the voice of Play apart from those of its one-shots,
 * so a restart replaces only the former while Stop ends both. A scheduled play waits in
 * scheduledAt_ until Update finds its time reached on the audio clock.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Vorn::Platform {

namespace {
AudioDevice* Device() {
    Context* context = Context::current();
    return context ? context->audio.get() : nullptr;
}

float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

void AudioSource::Play() {
    AudioDevice* device = Device();
    if (!device || !clip || !isActiveAndEnabled())
        return;
    if (voice_ != 0)
        device->Stop(voice_);
    // Becomes 0 when the device could not play the clip, so a later Stop has no voice to end.
    voice_ = device->Play(*clip, Clamp01(volume), outputAudioMixerGroup, loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    AudioDevice* device = Device();
    if (!device || !oneShot || !isActiveAndEnabled())
        return;
    // Finished one-shots are dropped here, which keeps the list from growing with every sound.
    std::erase_if(oneShots_, [device](AudioDevice::Voice v) { return !device->IsPlaying(v); });
    const auto voice =
        device->Play(*oneShot, Clamp01(volume * volumeScale), outputAudioMixerGroup, false);
    if (voice != 0)
        oneShots_.push_back(voice);
}

void AudioSource::Stop() {
    AudioDevice* device = Device();
    if (device) {
        if (voice_ != 0)
            device->Stop(voice_);
        for (auto v : oneShots_)
            device->Stop(v);
    }
    // Cleared even without a device, so that a pending schedule is cancelled in that case too.
    voice_ = 0;
    oneShots_.clear();
    scheduledAt_ = -1;
}

void AudioSource::PlayScheduled(double time) {
    // Raised to at least 0 because a negative value means nothing is scheduled.
    scheduledAt_ = std::max(0.0, time);
    if (dspTime() >= scheduledAt_) {
        scheduledAt_ = -1;
        Play();
    }
}

void AudioSource::Update() {
    if (scheduledAt_ < 0)
        return;
    const double now = dspTime();
    if (now >= scheduledAt_) {
        scheduledAt_ = -1;
        Play();
    } else if (Engine* engine = Engine::current()) {
        // The two clocks have different origins, so only the remaining time carries over: due at
        // 12.5 with the audio clock at 12 and unscaled time at 40, the engine is woken at 40.5.
        engine->WakeAtUnscaled(Time::current().unscaledTime + (scheduledAt_ - now));
    }
}

double AudioSource::dspTime() {
    AudioDevice* device = Device();
    return device ? device->clock() : 0;
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    if (!device)
        return false;
    if (device->IsPlaying(voice_))
        return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [device](AudioDevice::Voice v) { return device->IsPlaying(v); });
}

}  // namespace Vorn::Platform
