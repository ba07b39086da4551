#include "ui/SoundButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/RecordingNativeAudio.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/ui/Text.h"
#include "ui/NativeSoundButton.h"

using namespace Vorn::Platform;

namespace {

std::shared_ptr<const AudioClip> Clip(const char* name) {
    return AudioClip::FromSamples(name, std::vector<float>(100, 0.0f), 1000);
}

// A sound button over a source that holds the "beat" clip; the audio clock is set by hand.
class SoundButtonTest : public ::testing::Test {
protected:
    SoundButtonTest() {
        rig.context().audio = std::make_unique<RecordingAudioDevice>([this] { return clock; });
        source = &rig.scene().CreateObjectWith<AudioSource>("Source");
        source->clip = Clip("beat");
        label = &rig.scene().CreateObjectWith<Text>("Time");
        button = &rig.scene().CreateObjectWith<SoundButton>("Button");
        button->audioSource = *source;
        button->audioClip = Clip("clap");
        button->text = *label;
        rig.Step();
    }
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& p : static_cast<RecordingAudioDevice&>(*rig.context().audio).plays())
            names.push_back(p.clip + "@" + std::to_string(p.startedAt));
        return names;
    }

    // Declared before the rig so that it is destroyed after it: the device the rig holds reads
    // this field through its callback.
    double clock = 0;
    HeadlessRig rig;
    AudioSource* source = nullptr;
    Text* label = nullptr;
    SoundButton* button = nullptr;
};

TEST_F(SoundButtonTest, PlaysItsClipAtOnceOrTheSourcesClipAtTheTimeSetAhead) {
    clock = 10.004;
    button->SetDSP(1.5f);
    EXPECT_DOUBLE_EQ(button->trackStartTime, 11.504);
    EXPECT_EQ(label->text(), "11.50");

    button->PlayScheduled();
    button->Play();
    // Just short of the 11.504 start time, although the label's rounded 11.50 suggests it has
    // come; only the clap may be logged.
    clock = 11.5;
    rig.Step();
    EXPECT_EQ(Played(), std::vector<std::string>{"clap@10.004000"});
    clock = 11.51;
    rig.Step();
    // The logged start is the clock at the step that noticed the time had passed, 11.51, not the
    // 11.504 asked for.
    EXPECT_EQ(Played(), (std::vector<std::string>{"clap@10.004000", "beat@11.510000"}));
}

TEST_F(SoundButtonTest, WithoutASourceNothingPlaysAndTheTimeIsStillShown) {
    button->audioSource = nullptr;
    button->Play();
    button->PlayScheduled();
    button->SetDSP(-0.25f);
    EXPECT_EQ(label->text(), "-0.25");
    rig.Step();
    EXPECT_TRUE(Played().empty());
}

TEST(NativeSoundButton, LoadsWhenStartedPlaysOnEachPressAndLetsGoAtQuit) {
    HeadlessRig rig;
    // The context owns the recorder; this reference is valid only until that pointer is reset or
    // replaced.
    auto& native = static_cast<RecordingNativeAudio&>(
        *(rig.context().nativeAudio = std::make_unique<RecordingNativeAudio>()));
    auto& button = rig.scene().CreateObjectWith<NativeSoundButton>("Drum");
    rig.Step();
    EXPECT_EQ(button.FileID, 1);
    button.Play();
    button.Play();
    // FileID keeps the result of Load, while SoundID follows the latest Play, so the second press
    // leaves 2.
    EXPECT_EQ(button.SoundID, 2);

    rig.engine().Quit();
    rig.engine().Run();  // quits at once: the quit notice only
    EXPECT_EQ(native.calls(), (std::vector<std::string>{
                                  "CreatePool(16)",
                                  "Load(NativeAudio/drum.wav)=1",
                                  "Play(1, 1, -1, 1, 0, 1)=1",
                                  "Play(1, 1, -1, 1, 0, 1)=2",
                                  "Unload(1)",
                                  "ReleasePool()",
                              }));
}

TEST(NativeSoundButton, AFileThatDidNotLoadOrNoServiceIsSilent) {
    HeadlessRig rig;
    auto& native = static_cast<RecordingNativeAudio&>(
        *(rig.context().nativeAudio = std::make_unique<RecordingNativeAudio>()));
    auto& climbing = rig.scene().CreateObjectWith<NativeSoundButton>("Climbing");
    climbing.filePath = "../../preferences.sqlite3";
    rig.Step();
    climbing.Play();
    EXPECT_EQ(climbing.FileID, 0);
    EXPECT_EQ(climbing.SoundID, 0);
    // The refused path never reaches Load, and Play with FileID 0 adds no call either.
    EXPECT_EQ(native.calls(), std::vector<std::string>{"CreatePool(16)"});
    EXPECT_TRUE(rig.log().Contains("NativeAudio: refused \"../../preferences.sqlite3\""));

    // Destroys the recorder, so `native` must not be used below.
    rig.context().nativeAudio.reset();
    auto& alone = rig.scene().CreateObjectWith<NativeSoundButton>("Alone");
    rig.Step();
    alone.Play();
    alone.OnApplicationQuit();
    EXPECT_EQ(alone.FileID, 0);
}

}  // namespace
