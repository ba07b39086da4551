/*
 * Checks how audio paths are vetted and how the recording backend hands out streams. Each test
 * loads files first, since playback takes the handle that loading returned, and then compares
 * returned handles, live streams and the text log of calls. Zero is the handle for failure
 * throughout, so a refused load and a refused play look alike to the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/RecordingNativeAudio.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

TEST(NativeAudio, LoadsOnlyFilesInsideTheAssetFolder) {
    HeadlessRig rig;
    RecordingNativeAudio native;
    using namespace std::string_literals;
    // The s suffix keeps the embedded null inside the string. As a plain literal that path would
    // end at drum.wav and no longer test what follows the null.
    for (const std::string& path :
         {"../secret.wav"s, "/etc/passwd"s, "sounds/../../secret.wav"s, ""s, "."s, "sounds/.."s,
          "sounds/drum.wav\0/../../x"s, "//host/share/a.wav"s}) {
        EXPECT_EQ(native.Load(path), 0) << path;
        EXPECT_TRUE(rig.log().Contains("NativeAudio: refused \"" + path + "\"")) << path;
    }
    // A refused path is turned away before it is recorded, so the call log stays empty.
    EXPECT_TRUE(native.calls().empty());

    EXPECT_EQ(native.Load("sounds/drum.wav"), 1);
    // The path is reduced to sounds/drum.wav before it is stored. Loading the same file again
    // still gives a new handle, 2.
    EXPECT_EQ(native.Load("./sounds/x/../drum.wav"), 2);
    EXPECT_EQ(native.files().at(2), "sounds/drum.wav");
}

TEST(NativeAudio, TheRecorderPlaysOnlyWithAPoolAndAFileAndKeepsToThePoolSize) {
    HeadlessRig rig;
    RecordingNativeAudio native;
    const auto drum = native.Load("drum.wav");
    EXPECT_EQ(native.Play(drum, 1, -1, 1, 0, 1), 0);  // no pool yet

    native.CreatePool(2);
    native.CreatePool(16);  // the first pool stays
    EXPECT_EQ(native.poolSize(), 2);
    EXPECT_EQ(native.Play(drum + 1, 1, -1, 1, 0, 1), 0);  // no such file
    const auto first = native.Play(drum, 1, -1, 1, 0, 1);
    const auto second = native.Play(drum, 1, -1, 5, 0, 1);
    EXPECT_EQ(native.Play(drum, 1, -1, 0, 0, 1), 0);  // every stream is above it
    // The pool of two holds stream 1 at priority 1 and stream 2 at priority 5. A newcomer at
    // priority 1 replaces the equal one, so streams 2 and 3 remain.
    const auto third = native.Play(drum, 0.5f, 0.25f, 1, -1, 1.5f);
    EXPECT_EQ(native.streams(), (std::vector<NativeAudio::StreamHandle>{second, third}));
    EXPECT_NE(first, 0);

    // Unloading a file also ends the streams that play it.
    native.Unload(drum);
    EXPECT_TRUE(native.streams().empty());
    EXPECT_EQ(native.Play(drum, 1, -1, 1, 0, 1), 0);
    native.ReleasePool();
    EXPECT_EQ(native.poolSize(), 0);
    EXPECT_EQ(native.calls(), (std::vector<std::string>{
                                  "Load(drum.wav)=1",
                                  "Play(1, 1, -1, 1, 0, 1)=0",
                                  "CreatePool(2)",
                                  "CreatePool(16)",
                                  "Play(2, 1, -1, 1, 0, 1)=0",
                                  "Play(1, 1, -1, 1, 0, 1)=1",
                                  "Play(1, 1, -1, 5, 0, 1)=2",
                                  "Play(1, 1, -1, 0, 0, 1)=0",
                                  "Play(1, 0.5, 0.25, 1, -1, 1.5)=3",
                                  "Unload(1)",
                                  "Play(1, 1, -1, 1, 0, 1)=0",
                                  "ReleasePool()",
                              }));
}

}  // namespace
