/*
 * Checks how mixer volumes, the master volume and scheduled clips reach the recording device in
 * the rig's context. Mixer parameters are set in decibels and arrive as a linear gain for their
 * group. Volumes set while there is no device are kept and handed over by Install. Scheduled clips
 * follow the audio clock, which advances as the rig is stepped.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

// The cast is unchecked, so the context must hold a RecordingAudioDevice. Looking it up on each
// call keeps it right after Install has put in another device.
RecordingAudioDevice& Recorder(HeadlessRig& rig) {
    return static_cast<RecordingAudioDevice&>(*rig.context().audio);
}

TEST(AudioMixer, ExposedVolumesAreDecibelsOnTheirGroup) {
    HeadlessRig rig;
    AudioMixer mixer;
    mixer.ExposeGroupVolume("musicVol", "Music");
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10^(dB / 20): -20 gives 0.1 and -6.0206 gives 0.5.
    for (const Case& c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-80, 0}}) {
        ASSERT_TRUE(mixer.SetFloat("musicVol", c.decibels));
        EXPECT_NEAR(Recorder(rig).groupGains().at("Music"), c.gain, 1e-4) << c.decibels << " dB";
        float back = 1;
        EXPECT_TRUE(mixer.GetFloat("musicVol", back));
        // Exactly the decibels written, with no rounding from a trip through the gain.
        EXPECT_EQ(back, c.decibels);
    }
    float unused = 0;
    // A name that was never exposed is refused for writing and for reading.
    EXPECT_FALSE(mixer.SetFloat("sfxVol", -3));
    EXPECT_FALSE(mixer.GetFloat("sfxVol", unused));
}

TEST(AudioDevice, ALateDeviceStartsAtTheVolumesSetBeforeIt) {
    HeadlessRig rig;
    rig.context().audio.reset();
    AudioMixer mixer;
    mixer.ExposeGroupVolume("musicVol", "Music");
    ASSERT_TRUE(mixer.SetFloat("musicVol", -20));
    AudioListener::volume(0.25f);

    AudioDevice::Install(rig.context(), std::make_unique<RecordingAudioDevice>());
    // Installing a device must not put the volume back to full.
    EXPECT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_NEAR(Recorder(rig).groupGains().at("Music"), 0.1f, 1e-4);
    // From now on the device is told directly.
    AudioListener::volume(1);
    EXPECT_EQ(Recorder(rig).masterVolume(), 1);
}

TEST(AudioSource, PlaysAScheduledClipWhenTheAudioClockGetsThereUnlessStopped) {
    HeadlessRig rig;
    auto& source = rig.scene().CreateObjectWith<AudioSource>("Drums");
    source.clip = AudioClip::FromSamples("drum", std::vector<float>(4410, 0.1f), 44100);
    rig.Step();

    // The start is 0.5 s ahead: 0.45 s of steps stop short of it, and another 0.1 s goes past.
    source.PlayScheduled(AudioSource::dspTime() + 0.5);
    rig.StepSeconds(0.45);
    EXPECT_TRUE(Recorder(rig).plays().empty());
    rig.StepSeconds(0.1);
    ASSERT_EQ(Recorder(rig).plays().size(), 1u);

    source.PlayScheduled(AudioSource::dspTime() + 0.5);
    // Stop also cancels a clip that has not started, so a full second later the count is still 1.
    source.Stop();
    rig.StepSeconds(1);
    EXPECT_EQ(Recorder(rig).plays().size(), 1u);

    source.PlayScheduled(0);  // already passed: at once
    EXPECT_EQ(Recorder(rig).plays().size(), 2u);
}

}  // namespace
