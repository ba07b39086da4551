/*
 * SetDSP only stores and shows a start time; a later PlayScheduled hands it to the source.
 */
#include "ui/SoundButton.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/CompositeFormat.h"
#include "platform/ui/Text.h"

void SoundButton::Play() {
    if (audioSource)
        audioSource->PlayOneShot(audioClip);
}

void SoundButton::PlayScheduled() {
    if (audioSource)
        audioSource->PlayScheduled(trackStartTime);
}

void SoundButton::SetDSP(float value) {
    // With the clock at 12.5, a value of 2 gives 14.5, shown as 14.50.
    trackStartTime = Vorn::Platform::AudioSource::dspTime() + value;
    if (text)
        text->text(Vorn::Platform::CompositeFormat("{0:0.00}", {trackStartTime}));
}
