#include "platform/sdl/SdlNativeAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlLibrary.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn::Platform;

namespace {

// A mono 16-bit PCM file of `seconds` of a quiet tone.
void WriteWav(const std::filesystem::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(i % 64 < 32 ? 800 : -800));
}

// The SDL service in a headless context, on SDL's dummy audio driver, which plays in real
// time into nothing: a sound of a few seconds is still playing when a test looks.
class SdlNativeAudioTest : public ::testing::Test {
protected:
    // SDL_mixer stays loaded for the whole test program, as it does for a run of the game:
    // unloading it drops what its codecs' initialisers keep for the life of the process,
    // which LeakSanitizer would then count as lost. So it is never closed.
    static void SetUpTestSuite() {
        static const SdlLibrary* const kept = new SdlLibrary(sdlMixerLibrary);
        EXPECT_TRUE(kept->loaded()) << kept->error();
    }

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(assets / "sounds");
        WriteWav(assets / "sounds" / "drum.wav", 5);
        std::ofstream(assets / "sounds" / "notes.txt") << "not a sound";
        rig.context().audio.reset();
        rig.context().nativeAudio = std::make_unique<SdlNativeAudio>(assets.path());
    }
    void TearDown() override {
        // The service before the device, as the context would.
        rig.context().nativeAudio.reset();
        rig.context().audio.reset();
    }

    // False (the test skips) when this machine cannot open even the dummy driver.
    bool OpenDevice() {
        std::string error;
        auto device = SdlAudioDevice::Open(error);
        if (!device)
            return false;
        AudioDevice::Install(rig.context(), std::move(device));
        return true;
    }
    SdlAudioDevice& device() { return static_cast<SdlAudioDevice&>(*rig.context().audio); }
    NativeAudio& native() { return *rig.context().nativeAudio; }

    Vorn::Testing::TempFolder assets;
    HeadlessRig rig;
};

#define OPEN_DEVICE_OR_SKIP()                                          \
    do {                                                               \
        if (!OpenDevice())                                             \
            GTEST_SKIP() << "no SDL audio device, not even the dummy"; \
    } while (false)

TEST_F(SdlNativeAudioTest, FilesLoadBeforeTheDeviceOpensAndPlayOnceItIsThere) {
    native().CreatePool(16);
    const auto drum = native().Load("sounds/drum.wav");
    ASSERT_NE(drum, 0);
    EXPECT_EQ(native().Play(drum, 1, -1, 1, 0, 1), 0);  // nothing to play through yet

    OPEN_DEVICE_OR_SKIP();
    const auto first = native().Play(drum, 1, -1, 1, 0, 1);
    EXPECT_NE(first, 0);
    EXPECT_NE(native().Play(drum, 0.3f, 0.7f, 1, 0, 1), first);
    EXPECT_FALSE(rig.log().Contains("rate"));
    EXPECT_NE(native().Play(drum, 1, -1, 1, 0, 2), 0);
    EXPECT_TRUE(rig.log().Contains("SdlNativeAudio: no playback rate 2; played at 1"));
}

TEST_F(SdlNativeAudioTest, MissingOrUndecodableFilesAreNamedAndNeverPlay) {
    native().CreatePool(4);
    EXPECT_EQ(native().Load("sounds/none.wav"), 0);
    EXPECT_TRUE(rig.log().Contains("SdlNativeAudio: no sound file \"" +
                                   (assets / "sounds" / "none.wav").string() + "\""));
    EXPECT_EQ(native().Load("../drum.wav"), 0);
    EXPECT_TRUE(rig.log().Contains("NativeAudio: refused \"../drum.wav\""));
    // Before the mixer opens a file is only looked for; it fails at its first play.
    const auto early = native().Load("sounds/notes.txt");
    EXPECT_NE(early, 0);

    OPEN_DEVICE_OR_SKIP();
    const std::string undecodable =
        "SdlNativeAudio: cannot decode \"" + (assets / "sounds" / "notes.txt").string() + "\"";
    EXPECT_EQ(native().Play(early, 1, -1, 1, 0, 1), 0);
    EXPECT_TRUE(rig.log().Contains(undecodable));
    EXPECT_EQ(native().Load("sounds/notes.txt"), 0);
    EXPECT_EQ(native().Load("sounds"), 0);  // a folder is no sound
}

TEST_F(SdlNativeAudioTest, AFullPoolGivesWayByPriorityAndTheEnginesSoundsKeepTheirChannels) {
    OPEN_DEVICE_OR_SKIP();
    native().CreatePool(2);
    const auto drum = native().Load("sounds/drum.wav");  // sets the pool's channels aside
    // Every channel of the device busy with a long sound, the pool's still free.
    const auto hum = AudioClip::FromSamples("hum", std::vector<float>(5 * 22050, 0.01f), 22050);
    std::vector<AudioDevice::Voice> voices;
    for (int i = 0; i < 16; ++i)
        voices.push_back(device().Play(*hum, 1, "", false));
    EXPECT_EQ(device().Play(*hum, 1, "", false), 0u) << "the device has 16 channels";

    const auto low = native().Play(drum, 1, -1, 1, 0, 1);
    const auto high = native().Play(drum, 1, -1, 5, 0, 1);
    EXPECT_NE(low, 0);
    EXPECT_NE(high, 0);
    EXPECT_EQ(native().Play(drum, 1, -1, 0, 0, 1), 0) << "below every playing stream";
    EXPECT_NE(native().Play(drum, 1, -1, 1, 0, 1), 0) << "takes the stream of priority 1";
    for (AudioDevice::Voice voice : voices)
        EXPECT_TRUE(device().IsPlaying(voice));

    native().ReleasePool();
    EXPECT_EQ(native().Play(drum, 1, -1, 9, 0, 1), 0);
    native().CreatePool(1);
    EXPECT_NE(native().Play(drum, 1, -1, 1, 0, 1), 0);
    native().Unload(drum);
    EXPECT_EQ(native().Play(drum, 1, -1, 1, 0, 1), 0);
    for (AudioDevice::Voice voice : voices)
        EXPECT_TRUE(device().IsPlaying(voice));
}

}  // namespace
