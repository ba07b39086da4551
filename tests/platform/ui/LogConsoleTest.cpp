/*
 * Checks a bounded buffer of text lines, the label written from it and the sink that fills it from
 * the engine log. A line can be read back as soon as it is appended or logged, but it reaches the
 * label during a frame step, so the label test steps the rig before it looks.
 */
#include "platform/ui/LogConsole.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/HeadlessRig.h"
#include "platform/ui/LogConsoleSink.h"

using namespace Vorn::Platform;
using ::testing::ElementsAre;

namespace {

TEST(LogConsole, KeepsTheLastLinesOldestFirst) {
    HeadlessRig rig;
    auto& console = rig.scene().CreateObjectWith<LogConsole>("console");
    console.maxLines = 3;
    for (const char* line : {"one", "two", "three", "four", "five"})
        console.Append(line);
    EXPECT_THAT(console.lines(), ElementsAre("three", "four", "five"));
    EXPECT_EQ(console.text(), "three\nfour\nfive");
    console.Clear();
    EXPECT_TRUE(console.lines().empty());
}

TEST(LogConsole, WritesItsLabelOncePerFrameWithNewLines) {
    HeadlessRig rig;
    auto& console = rig.scene().CreateObjectWith<LogConsole>("console");
    auto& label = rig.scene().CreateObjectWith<Text>("label");
    console.output = label;
    rig.Step();
    // Counted after a first step, so that anything written at start-up is left out and the two
    // appends may add exactly one write.
    const int writesBefore = label.writeCount();
    console.Append("a");
    console.Append("b");
    rig.Step();
    EXPECT_EQ(label.text(), "a\nb");
    EXPECT_EQ(label.writeCount(), writesBefore + 1);
    rig.Step();  // nothing new
    EXPECT_EQ(label.writeCount(), writesBefore + 1);
}

TEST(LogConsole, TheSinkFeedsTheEngineLogIntoTheConsoleWhileItLives) {
    HeadlessRig rig;
    auto& console = rig.scene().CreateObjectWith<LogConsole>("console");
    auto sink = LogConsoleSink::Attach(console);
    ASSERT_TRUE(sink);
    Log::Info("AdsController:Init()");
    Log::Warning("banner failed");
    EXPECT_THAT(console.lines(), ElementsAre("AdsController:Init()", "Warning: banner failed"));

    rig.scene().DestroyImmediate(console.gameObject());
    rig.Step();
    Log::Error("after the console is gone");  // dropped, and nothing freed is touched
    // The sink outlives its console and is taken off the log by hand, while `sink` still holds it.
    rig.context().log.RemoveSink(sink.get());
    EXPECT_TRUE(rig.log().Contains("after the console is gone"));
}

}  // namespace
