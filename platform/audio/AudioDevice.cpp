/*
 * Hands a new device the volume and gains written while the context had none, and only then makes
 * it reachable through the context.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Context.h"

namespace Vorn::Platform {

void AudioDevice::Install(Context& context, std::unique_ptr<AudioDevice> device) {
    // A null device leaves the installed one in place.
    if (!device)
        return;
    const Unplayed& unplayed = context.Static<Unplayed>();
    device->masterVolume(unplayed.masterVolume);
    for (const auto& [group, gain] : unplayed.groupGains)
        device->GroupGain(group, gain);
    context.audio = std::move(device);
}

}  // namespace Vorn::Platform
