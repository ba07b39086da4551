/*
 * Runs Init on each slider in the list, passing over empty entries.
 */
#include "ui/AudioMixerManager.h"

namespace Vorn::Core::SoundSystem {

void AudioMixerManager::Start() {
    for (const auto& entry : sliderValueSounds) {
        if (entry)
            entry->Init();
    }
}

}  // namespace Vorn::Core::SoundSystem
