/*
 * Feeds argument lists to the option parser and checks the parsed values, the exit status 2 for
 * refused input and the wording of one message. Most tests go through Parse, which builds an argv
 * from strings and swallows the output.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::App::AppOptions;

struct Parsed {
    std::optional<AppOptions> options;
    // Starts at a value that no test expects, so a status the parser left unset cannot pass for a
    // 2.
    int status = -1;
};

Parsed Parse(std::vector<std::string> args) {
    // Inserted before the pointers are taken: growing the vector afterwards would move the strings
    // and leave argv dangling.
    args.insert(args.begin(), "twinslide");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    Parsed parsed;
    // Captured and dropped, so the messages of refused cases stay out of the test output.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    parsed.options = AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), parsed.status);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(AppOptionsTest, FramesTakeAWholeNumberWithinTheirRange) {
    EXPECT_EQ(Parse({"--frames", "0"}).options->frames, 0);
    EXPECT_EQ(Parse({"--frames", "120"}).options->frames, 120);
    EXPECT_EQ(Parse({"--frames", "2147483647"}).options->frames, AppOptions::kMaxFrames);
    // Past the range, once taken in silence, and numbers that are not whole.
    for (const char* bad : {"-1", "2147483648", "99999999999999999999", "1e3", "12x", "1.5", ""}) {
        SCOPED_TRACE(bad);
        const Parsed parsed = Parse({"--frames", bad});
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.status, 2);
    }
}

TEST(AppOptionsTest, TheFramesMessageStatesItsBoundInDigitsThatFitALine) {
    std::vector<std::string> args = {"twinslide", "--frames", "-1"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    int status = 0;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Called directly and not through Parse, because this test needs the captured text. The 3 is
    // the length of args.
    EXPECT_FALSE(AppOptions::Parse(3, argv.data(), status));
    const std::string err =
        testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find("--frames: expected a whole number from 0 to 2147483647, got -1"),
              std::string::npos)
        << err;
    EXPECT_LT(err.size(), 200u) << err;
}

TEST(AppOptionsTest, WindowSizesOutsideTheirRangeAreRefused) {
    const Parsed ok = Parse({"--window", "800x600"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->width, 800);
    EXPECT_EQ(ok.options->height, 600);
    // The first two have the right form but one side out of range; the others are not two numbers
    // joined by one x.
    for (const char* bad : {"100x600", "800x16385", "800", "800x600x2", "axb"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Parse({"--window", bad}).status, 2);
    }
}

}  // namespace
