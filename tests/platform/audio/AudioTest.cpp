/*
 * Plays clips through an AudioSource on the headless rig and compares what the recording device
 * was told with what the source says of itself. A clip's length decides how long isPlaying holds
 * while frames are stepped, so the waits are chosen just short of an end or just past it. Master
 * volume goes through the static AudioListener, which clamps it and passes it to the device if
 * there is one. What happens to a volume without a device, or without any context, is tested last.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

// Half a second of silence at 1 kHz.
std::shared_ptr<const AudioClip> HalfSecond(const char* name) {
    // 500 samples at 1000 a second make 0.5 s.
    return AudioClip::FromSamples(name, std::vector<float>(500, 0.0f), 1000);
}

class Audio : public ::testing::Test {
protected:
    HeadlessRig rig;
    // Refers to the device inside the rig's context, so it must not be used once a test has reset
    // context().audio.
    RecordingAudioDevice& device = static_cast<RecordingAudioDevice&>(*rig.context().audio);
    AudioSource& source = rig.scene().CreateObjectWith<AudioSource>("speaker");
};

TEST(AudioClip, LengthFromSamplesOrFromTheFileReference) {
    // Samples are counted over both channels: 2000 / 2 / 1000 = 1 s.
    EXPECT_FLOAT_EQ(
        AudioClip::FromSamples("stereo", std::vector<float>(2000, 0.f), 1000, 2)->length(), 1.0f);
    // A rate of 0 gives length 0 instead of a division by zero.
    EXPECT_EQ(AudioClip::FromSamples("no rate", std::vector<float>(10, 0.f), 0)->length(), 0.0f);
    // The length is the one passed in; the test has no such file to measure.
    auto file = AudioClip::FromFile("click", "sounds/click.wav", 0.25f);
    EXPECT_TRUE(file->fromFile());
    EXPECT_EQ(file->file(), "sounds/click.wav");
    EXPECT_FLOAT_EQ(file->length(), 0.25f);
}

TEST(AudioClip, SynthesisedSamplesAreMadeOnceWhenFirstAskedForWhicheverThreadAsks) {
    // Atomic, because whichever of the asking threads comes first runs the synthesis.
    std::atomic<int> made = 0;
    auto clip = AudioClip::FromSynthesis(
        "tone",
        [&made] {
            ++made;
            return std::vector<float>(1500, 0.25f);
        },
        1000);
    EXPECT_EQ(made, 0) << "made when first asked for, not when the clip is";
    // Four threads ask with nothing to order them, so the clip itself has to see that the samples
    // are made once and that each thread gets the full 1500.
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&clip] { EXPECT_EQ(clip->samples().size(), 1500u); });
    for (std::thread& asker : askers)
        asker.join();
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->samples().front(), 0.25f);
    EXPECT_EQ(made, 1);
}

TEST_F(Audio, PlayGoesToTheDeviceWithVolumeAndGroupAndPlaysForTheClipsLength) {
    source.clip = HalfSecond("move");
    source.volume = 0.6f;
    source.outputAudioMixerGroup = "Effects";
    source.Play();

    ASSERT_EQ(device.plays().size(), 1u);
    EXPECT_EQ(device.plays()[0].clip, "move");
    EXPECT_FLOAT_EQ(device.plays()[0].volume, 0.6f);
    EXPECT_EQ(device.plays()[0].mixerGroup, "Effects");
    EXPECT_TRUE(source.isPlaying());

    // The clip lasts 0.5 s: still playing at 0.45, over by 0.55.
    rig.StepSeconds(0.45);
    EXPECT_TRUE(source.isPlaying());
    rig.StepSeconds(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, PlayRestartsItsVoiceWhileOneShotsOverlapAndKeepTheSourcePlaying) {
    source.clip = HalfSecond("music");
    source.Play();
    // The first voice would end at 0.5 s. Restarted at 0.4, the clip runs to 0.9, so it plays at
    // 0.6 and is silent at 0.95.
    rig.StepSeconds(0.4);
    source.Play();  // starts over: the first voice must not end the second one early
    rig.StepSeconds(0.2);
    EXPECT_TRUE(source.isPlaying());
    rig.StepSeconds(0.35);
    EXPECT_FALSE(source.isPlaying());

    source.volume = 0.5f;
    source.PlayOneShot(HalfSecond("pop"), 0.5f);
    source.PlayOneShot(HalfSecond("pop"), 4.0f);
    // Plays 0 and 1 are the two Play calls above. The one-shots multiply their scale by the
    // source's volume: 0.5 x 0.5 = 0.25, and 0.5 x 4 = 2, which is cut to 1.
    ASSERT_EQ(device.plays().size(), 4u);
    EXPECT_FLOAT_EQ(device.plays()[2].volume, 0.25f);
    EXPECT_FLOAT_EQ(device.plays()[3].volume, 1.0f) << "the scaled volume is clamped";
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(Audio, LoopingPlaysUntilTheObjectIsDeactivated) {
    source.clip = HalfSecond("theme");
    source.loop = true;
    source.Play();
    source.PlayOneShot(HalfSecond("pop"));
    // Three seconds outlast the one-shot and the clip's first round, so it is the loop that keeps
    // the source playing.
    rig.StepSeconds(3);
    EXPECT_TRUE(source.isPlaying());

    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();  // an inactive source stays silent
    // The theme and the one-shot: looping adds no further plays, and neither does Play on the
    // inactive object.
    EXPECT_EQ(device.plays().size(), 2u);
}

TEST_F(Audio, MasterVolumeReachesTheDeviceClampedAndEveryWriteIsRecorded) {
    struct Case {
        float written;
        float read;
    };
    // Below 0 reads as 0 and above 1 as 1; a NaN becomes 0 and is not passed on.
    const std::vector<Case> cases = {
        {0.37f, 0.37f}, {-1.0f, 0.0f}, {2.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    std::vector<float> expected;
    for (const auto& c : cases) {
        AudioListener::volume(c.written);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.read) << "written " << c.written;
        EXPECT_FLOAT_EQ(device.masterVolume(), c.read);
        expected.push_back(c.read);
    }
    EXPECT_EQ(device.masterVolumeWrites(), expected);
}

TEST_F(Audio, WithoutADeviceSourcesAreSilentAndTheVolumeIsStillKept) {
    source.clip = HalfSecond("move");
    rig.context().audio.reset();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // Full volume is the value before anything has been written.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::volume(0.2f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.2f);
}

// Without a rig there is no context to keep the value in, so the write is lost. With a context but
// no device, as in the test above, it is kept.
TEST(AudioListenerWithoutContext, ReadsFullVolumeAndDropsWrites) {
    AudioListener::volume(0.1f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
