/*
 * Maps exposed parameter names to groups and turns the decibels set on them into linear gains,
 * sent to the device or kept in the context until one is installed. The decibels themselves stay
 * here, so GetFloat needs no device.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Context.h"

namespace Vorn::Platform {

namespace {
void Tell(const std::string& group, float gain) {
    Context* context = Context::current();
    if (!context)
        return;
    if (context->audio) {
        context->audio->GroupGain(group, gain);
    } else {
        context->Static<AudioDevice::Unplayed>().groupGains[group] = gain;
    }
}
}  // namespace

void AudioMixer::ExposeGroupVolume(std::string parameter, std::string group) {
    // Exposing a name again replaces its group and puts it back to 0 dB, without telling the
    // device.
    parameters_[std::move(parameter)] = {std::move(group), 0};
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end() || std::isnan(decibels))
        return false;
    it->second.decibels = decibels;
    Tell(it->second.group, DecibelsToGain(decibels));
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end())
        return false;
    decibels = it->second.decibels;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= silenceDecibels)
        return 0;
    // Every 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1, 20 gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace Vorn::Platform
