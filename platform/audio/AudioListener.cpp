/*
 * Routes the master volume to the current context's device or, while it has none, to the Unplayed
 * record that AudioDevice::Install reads.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Context.h"

namespace Vorn::Platform {

float AudioListener::volume() {
    Context* context = Context::current();
    if (!context)
        return 1;
    if (context->audio)
        return context->audio->masterVolume();
    return context->Static<AudioDevice::Unplayed>().masterVolume;
}

void AudioListener::volume(float value) {
    Context* context = Context::current();
    if (!context)
        return;
    // NaN is tested first because it would pass through std::clamp unchanged; it becomes silence.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (context->audio) {
        context->audio->masterVolume(clamped);
    } else {
        context->Static<AudioDevice::Unplayed>().masterVolume = clamped;
    }
}

}  // namespace Vorn::Platform
