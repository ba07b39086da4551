/*
 * Checks a timer that counts up to a limit or down to zero, keeps a label in step and calls back
 * on updates and at the end. The timer does not run by itself: the engine steps a frame, then
 * Update moves it on by that frame's time multiplied by the game speed. The fixture records the
 * reported values and what was already done when the end was called, so order can be tested as
 * well as values. The last test covers how long the engine may rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/ui/Text.h"
#include "play/Timer.h"

using namespace Vorn::Platform;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The end callback copies the label's text and the number of updates at that moment.
        // Reading them after the frame could not show whether they were final before the call.
        timer.InitActions([this](float value) { updates.push_back(value); },
                          [this] {
                              ++downs;
                              textAtDown = label.text();
                              updatesAtDown = updates.size();
                          });
    }

    // One engine frame, then the owner's per-frame call, as the game flow does it.
    void Frame(float gameSpeed = 1) {
        rig.Step();
        timer.Update(gameSpeed);
    }
    // Frames until the timer stops, at most `limit`; the number of frames run.
    int RunUntilStopped(int limit) {
        int frames = 0;
        // The limit keeps a timer that fails to stop from hanging the test; the count it returns
        // then fails the range check.
        while (timer.active && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    HeadlessRig rig;
    Text& label = rig.scene().CreateObjectWith<Text>("time");
    Timer timer;
    std::vector<float> updates;
    int downs = 0;
    std::string textAtDown;
    size_t updatesAtDown = 0;
};

TEST_F(TimerTest, NewTimerDefaults) {
    const Timer fresh;
    EXPECT_FALSE(fresh.active);
    EXPECT_EQ(fresh.max, 0);
    EXPECT_EQ(fresh.Current(), 0);
    EXPECT_EQ(fresh.direction, 1);
    EXPECT_FALSE(fresh.onUpdate);
    EXPECT_FALSE(fresh.onTimerDown);
    EXPECT_FALSE(fresh.timerText);
    EXPECT_EQ(fresh.previousText, "");
}

TEST_F(TimerTest, CountingUpStopsExactlyOnTheLimitAndReportsOnce) {
    // The arguments are the direction, the starting value and the limit.
    timer.Init(1, 0, 10);
    timer.InitText(label);
    timer.Start();

    const int frames = RunUntilStopped(1000);
    // Ten seconds at 60 frames a second are 600 frames. Adding up float frame times can fall just
    // short of 10, which costs one frame more.
    EXPECT_GE(frames, 600);
    EXPECT_LE(frames, 601);
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(timer.Current(), 10.0f);
    EXPECT_EQ(label.text(), "00:10");
    EXPECT_EQ(label.writeCount(), 11) << "00:00 at InitText, then once per second";

    ASSERT_EQ(updates.size(), static_cast<size_t>(frames)) << "one report per frame";
    EXPECT_EQ(updates.back(), 10.0f);
    for (size_t i = 0; i + 1 < updates.size(); ++i) {
        ASSERT_LT(updates[i], 10.0f) << "the limit is reported once, at the stop";
        ASSERT_LT(updates[i], updates[i + 1]);
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(textAtDown, "00:10") << "the label and the value are final before the call";
    EXPECT_EQ(updatesAtDown, updates.size());

    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(updates.size(), static_cast<size_t>(frames));
}

TEST_F(TimerTest, PassingTheLimitWithinOneFrameLandsOnIt) {
    // One frame adds about 0.017 s, which would give 10.007; the value has to be held at 10.
    timer.Init(1, 9.99f, 10);
    timer.InitText(label);
    timer.Start();
    Frame();
    EXPECT_EQ(timer.Current(), 10.0f);
    EXPECT_EQ(updates, (std::vector<float>{10.0f}));
    EXPECT_EQ(label.text(), "00:10");
    EXPECT_EQ(downs, 1);
}

TEST_F(TimerTest, CountingUpWithoutALimitNeverStopsByItself) {
    // Zero and a negative limit both mean that there is no limit.
    for (float max : {0.0f, -1.0f}) {
        SCOPED_TRACE(testing::Message() << "max " << max);
        Timer open;
        open.Init(1, 0, max);
        int stops = 0;
        open.InitActions({}, [&] { ++stops; });
        open.Start();
        for (int i = 0; i < 20 * 60; ++i) {
            rig.Step();
            open.Update(1);
        }
        EXPECT_TRUE(open.active);
        EXPECT_NEAR(open.Current(), 20.0f, 0.01f);
        EXPECT_EQ(stops, 0);
    }
}

TEST_F(TimerTest, CountingDownStopsExactlyOnZeroAndIgnoresTheLimit) {
    // Direction 0 counts down. The limit of 2 lies below the starting value of 3, so a timer that
    // obeyed it would not reach the expected zero.
    timer.Init(0, 3, 2);
    timer.InitText(label);
    EXPECT_EQ(label.text(), "00:03");
    timer.Start();

    const int frames = RunUntilStopped(1000);
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 181);
    EXPECT_EQ(timer.Current(), 0.0f);
    EXPECT_EQ(updates.back(), 0.0f);
    EXPECT_EQ(label.text(), "00:00");
    EXPECT_EQ(label.writeCount(), 4) << "00:03, 00:02, 00:01, 00:00";
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(textAtDown, "00:00");
}

TEST_F(TimerTest, PausedOrNeverStartedTimerChangesNothing) {
    timer.Init(1, 5, 10);
    timer.InitText(label);
    Frame();
    EXPECT_EQ(timer.Current(), 5.0f) << "not started";

    timer.Start();
    Frame();
    timer.Pause();
    const float paused = timer.Current();
    const size_t reports = updates.size();
    const int writes = label.writeCount();
    for (int i = 0; i < 120; ++i)
        Frame();

    EXPECT_EQ(timer.Current(), paused);
    EXPECT_EQ(updates.size(), reports);
    EXPECT_EQ(label.writeCount(), writes);
    EXPECT_EQ(downs, 0);

    timer.Start();
    Frame();
    EXPECT_GT(timer.Current(), paused) << "a resumed timer continues from its value";
}

TEST_F(TimerTest, GameSpeedScalesTheEngineScaledFrameTime) {
    timer.Init(1, 0, 0);
    timer.Start();
    Frame(2);
    const float frame = Time::current().deltaTime;
    ASSERT_GT(frame, 0);
    EXPECT_FLOAT_EQ(timer.delta, 2 * frame);
    EXPECT_FLOAT_EQ(timer.Current(), 2 * frame);

    rig.engine().time().timeScale = 0.5f;  // an ad slows the game's clock
    // Half the time scale and double the game speed cancel out, so this frame adds one frame time
    // to the two from before, three in all.
    Frame(2);
    EXPECT_FLOAT_EQ(timer.delta, frame) << "scaled time, not wall-clock time";
    EXPECT_FLOAT_EQ(timer.Current(), 3 * frame);
}

TEST_F(TimerTest, LabelIsWrittenOnlyWhenTheShownTextChanges) {
    timer.InitText(label);
    EXPECT_EQ(label.text(), "00:00");
    EXPECT_EQ(label.writeCount(), 1);
    timer.UpdateText();
    EXPECT_EQ(label.writeCount(), 1);

    // The value is set directly, without a frame, so that only the text can cause a write.
    timer.current = 0.9f;
    timer.UpdateText();
    EXPECT_EQ(label.writeCount(), 1) << "still 00:00";
    timer.current = 61;
    timer.UpdateText();
    EXPECT_EQ(label.text(), "01:01");
    EXPECT_EQ(label.writeCount(), 2);
    EXPECT_EQ(timer.GetTime(), "01:01");
}

TEST_F(TimerTest, MissingOrDestroyedLabelAndCallbacksAreSkipped) {
    Timer bare;
    // The start is shorter than one frame of about 0.017 s, so a single update ends the countdown,
    // with neither a label nor callbacks to serve.
    bare.Init(0, 0.01f, 0);
    bare.InitText(nullptr);
    bare.Start();
    rig.Step();
    bare.Update(1);
    EXPECT_FALSE(bare.active);
    EXPECT_EQ(bare.Current(), 0.0f);

    timer.Init(1, 0, 0);
    timer.InitText(label);
    timer.Start();
    rig.scene().DestroyImmediate(label.gameObject());
    timer.current = 59.5f;
    Frame();  // the label's memory goes at the end of this frame; the timer must not touch it
    timer.current = 125;
    Frame();
    EXPECT_FALSE(timer.timerText);
    // The value has moved on to 125, but with no label left the remembered text stays at the last
    // one written.
    EXPECT_EQ(timer.previousText, "00:00");
}

TEST_F(TimerTest, StopLandsOnTheEndAndCallsBackOnlyWhenAsked) {
    timer.Init(1, 4, 10);
    timer.InitText(label);
    timer.Start();
    timer.Stop(false);
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(timer.Current(), 10.0f);
    EXPECT_EQ(label.text(), "00:10");
    // Landing on the end is reported as an update even when the end callback is not wanted.
    EXPECT_EQ(updates, (std::vector<float>{10.0f}));
    EXPECT_EQ(downs, 0);

    // A negative direction counts down just as 0 does, so the stop lands on 0 and not on the limit
    // of 10.
    timer.Init(-1, 4, 10);
    timer.Stop(true);
    EXPECT_EQ(timer.Current(), 0.0f);
    EXPECT_EQ(downs, 1);
}

TEST(TimerText, MinutesAndSecondsWithAtLeastTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut and there is no hour part, so 6000 seconds read as 100 minutes. A negative
    // time carries its sign in both parts, with -5 giving minute -1 and second -5, and a value
    // that is not a number shows as zero.
    const Case cases[] = {
        {0, "00:00"},     {9.99f, "00:09"}, {59.999f, "00:59"},
        {60, "01:00"},    {65.7f, "01:05"}, {3599.5f, "59:59"},
        {6000, "100:00"}, {-5, "-01:-05"},  {std::nanf(""), "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Timer::GetTimeString(c.seconds), c.text) << c.seconds;
    }
    const float huge = std::numeric_limits<float>::max();
    // Ten digits and the colon make 11 characters; the seconds after them are left unchecked.
    EXPECT_EQ(Timer::GetTimeString(huge).substr(0, 11), "2147483647:")
        << "minutes beyond int stay at the largest int";
}

TEST_F(TimerTest, ARunningTimerAsksForAFrameWhenItsTextNextChanges) {
    // Stepped inside the frame, as its owner's Update does; a resting loop wakes for it.
    rig.backend().SetFramesChange(false);
    float speed = 1;
    rig.engine().AddFrameStep([&](float, float) { timer.Update(speed); });
    timer.Init(1, 0, -1);
    timer.InitText(label);
    timer.Start();
    // 18 frames of 1/60 s bring the timer to 0.3, and its text next changes at 1, so the loop may
    // rest for 0.7 s.
    rig.Step(18);  // 0.3 s
    EXPECT_NEAR(rig.engine().restSeconds(), 0.7, 1e-3);
    speed = 2;
    rig.Step();
    // At double speed the rest of the second passes in half the time.
    EXPECT_NEAR(rig.engine().restSeconds(), (1 - timer.Current()) / 2, 1e-3);

    Timer down;
    down.Init(0, 5.25f, 0);
    down.Start();
    rig.engine().AddFrameStep([&](float, float) { down.Update(1); });
    // With the first timer paused, only the countdown decides how long the loop may rest.
    timer.Pause();
    rig.Step();
    EXPECT_NEAR(rig.engine().restSeconds(), down.Current() - 5, 1e-3) << "down to 5";

    down.Pause();
    rig.Step();
    EXPECT_EQ(rig.engine().restSeconds(), std::numeric_limits<double>::infinity())
        << "a paused timer lets the loop rest";
}

}  // namespace
