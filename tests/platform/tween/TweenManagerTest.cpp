/*
 * Checks the easing curves, then the manager that moves values along them frame by frame. The
 * curve tests call Evaluate directly. The others start tweens through the rig's manager, step
 * frames of 1/60 s and compare positions, callback counts and frame numbers with values worked out
 * by hand. Much of this depends on order: when a start value is read, when the end value is
 * written relative to the completion, and what a callback may start or cancel during a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tween/TweenManager.h"

using namespace Vorn::Platform;

namespace {

// One sample of a curve: at progress t the curve is expected to give this value.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseCurve : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseCurve, PassesThroughKnownPoints) {
    const EasePoint& p = GetParam();
    // The tolerance covers expected values that are written with six decimals.
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-4)
        << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurve,
    ::testing::Values(
        EasePoint{Ease::notUsed, 0.3f, 0.3f}, EasePoint{Ease::linear, 0.5f, 0.5f},
        EasePoint{Ease::easeOutQuad, 0.5f, 0.75f}, EasePoint{Ease::easeInQuad, 0.5f, 0.25f},
        EasePoint{Ease::easeInOutQuad, 0.25f, 0.125f},
        EasePoint{Ease::easeInOutQuad, 0.75f, 0.875f}, EasePoint{Ease::easeInCubic, 0.5f, 0.125f},
        EasePoint{Ease::easeOutCubic, 0.5f, 0.875f},
        EasePoint{Ease::easeInOutCubic, 0.25f, 0.0625f},
        EasePoint{Ease::easeInQuart, 0.5f, 0.0625f}, EasePoint{Ease::easeOutQuint, 0.5f, 0.96875f},
        EasePoint{Ease::easeInSine, 0.5f, 0.292893f}, EasePoint{Ease::easeOutSine, 0.5f, 0.707107f},
        EasePoint{Ease::easeInExpo, 0.5f, 0.03125f}, EasePoint{Ease::easeOutCirc, 0.5f, 0.866025f},
        EasePoint{Ease::easeOutBounce, 0.5f, 0.765625f},
        // The bounce-in curve mirrors bounce-out; it must not depend on the
        // values being tweened.
        EasePoint{Ease::easeInBounce, 0.5f, 0.234375f},
        EasePoint{Ease::easeOutBack, 0.5f, 1.087698f},
        EasePoint{Ease::easeInBack, 0.5f, -0.087698f},
        // Progress outside 0..1 is clamped.
        EasePoint{Ease::easeInQuad, 1.5f, 1.0f}, EasePoint{Ease::easeInQuad, -1.0f, 0.0f},
        // A value from a scene that names no curve reads as linear.
        EasePoint{static_cast<Ease>(99), 0.4f, 0.4f}));

// Walks the selectors by number, up to the 31 that the next test pins for the last one used here.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::easeInOutElastic); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << "ease " << i;
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6) << "ease " << i;
    }
}

TEST(Ease, KeepsTheStoredOrder) {
    // Scenes store the selector as an integer.
    EXPECT_EQ(static_cast<int>(Ease::linear), 1);
    // With numbers pinned along the list, an enumerator inserted or moved between them shifts a
    // later one and fails here.
    EXPECT_EQ(static_cast<int>(Ease::easeOutQuad), 2);
    EXPECT_EQ(static_cast<int>(Ease::easeInCubic), 5);
    EXPECT_EQ(static_cast<int>(Ease::easeInQuart), 8);
    EXPECT_EQ(static_cast<int>(Ease::easeInBounce), 23);
    EXPECT_EQ(static_cast<int>(Ease::easeInOutElastic), 31);
}

class TweenTest : public ::testing::Test {
protected:
    float X() const { return object.transform().localPosition().x; }
    float Y() const { return object.transform().localPosition().y; }
    // Frames of 1/60 s.
    void Frames(int n) { rig.Step(n); }

    // The rig comes first because the members below are initialised from it in this order: the
    // current manager exists only while an engine does.
    HeadlessRig rig;
    TweenManager& tweens = *TweenManager::current();
    GameObject& object = rig.scene().CreateObject("object");
    GameObject& other = rig.scene().CreateObject("other");
};

TEST_F(TweenTest, OneManagerPerEngineSteppedByTheFrame) {
    EXPECT_EQ(TweenManager::current(), &tweens);
    tweens.MoveLocalX(object, 10, 0.5f);
    // 15 frames are 0.25 s, half of the duration. No ease was set, so the value is linear: half of
    // 10.
    Frames(15);
    EXPECT_NEAR(X(), 5, 1e-3);
}

TEST_F(TweenTest, RunsForItsDurationWithItsEaseAndCompletesOnce) {
    int completions = 0;
    int completedAtFrame = -1;
    // Declared outside the loops because the completion reads it to record the frame it runs in.
    int frame = 0;
    tweens.MoveLocalX(object, 10, 0.5f).SetEase(Ease::easeInQuad).SetOnComplete([&] {
        ++completions;
        completedAtFrame = frame;
        EXPECT_FLOAT_EQ(X(), 10) << "the end value is written before the completion";
    });
    EXPECT_TRUE(tweens.IsTweening(object));
    // Stops one frame short of the 30 that make 0.5 s. The loop leaves frame at 30, where the
    // second one carries on.
    for (frame = 1; frame <= 29; ++frame)
        rig.Step();
    EXPECT_EQ(completions, 0);
    EXPECT_LT(X(), 10);
    EXPECT_TRUE(tweens.IsTweening(object));
    // Runs past the end, so a second completion would show up in the count.
    for (; frame <= 40; ++frame)
        rig.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAtFrame, 30);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(tweens.IsTweening(object));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, EasedValuesAlongTheWay) {
    tweens.MoveLocalY(object, 8, 1.0f).SetEase(Ease::easeInQuad);
    Frames(30);
    EXPECT_NEAR(Y(), 2, 1e-3);  // 8 * 0.5^2
    // The first tween still has half a second to run and would write the same coordinate as the
    // next one.
    tweens.Cancel(object);
    object.transform().localPosition({});
    tweens.MoveLocalY(object, 8, 1.0f).SetEase(Ease::easeOutCubic);
    Frames(30);
    EXPECT_NEAR(Y(), 7, 1e-3);  // 8 * 0.875
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItBegins) {
    int completions = 0;
    tweens.MoveLocalX(object, 10, 0.5f).SetDelay(0.5f).SetOnComplete([&] { ++completions; });
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_TRUE(tweens.IsTweening(object)) << "a delayed tween counts as tweening";
    // Moved during the delay: a start read when the tween was made would be 0 and give 5 below
    // instead of 7.
    object.transform().localPosition({4, 0, 0});
    Frames(30);  // 0.75 s: a quarter of a second into the tween, from 4
    EXPECT_NEAR(X(), 7, 1e-3);
    // 15 + 30 + 14 = 59 frames, one short of the 60 that delay and duration take together.
    Frames(14);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PingPongRocksWithoutEnd) {
    bool completed = false;
    tweens.MoveLocalY(object, 50, 0.5f).SetLoopPingPong().SetOnComplete([&] { completed = true; });
    // Each leg takes 30 frames, so a full swing is 60. Frame 75 is 15 into the second swing, at
    // 25, and frame 600 ends the tenth, at 0.
    const std::vector<std::pair<int, float>> expected = {{15, 25}, {30, 50}, {45, 25}, {60, 0},
                                                         {75, 25}, {90, 50}, {600, 0}};
    int frame = 0;
    for (const auto& [at, y] : expected) {
        // The table holds absolute frames, so only the difference from the last entry is stepped.
        Frames(at - frame);
        frame = at;
        EXPECT_NEAR(Y(), y, 1e-2) << "at frame " << at;
    }
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tweens.IsTweening(object));
}

TEST_F(TweenTest, CancelStopsEveryTweenOfTheObjectWithoutCallingBack) {
    int completions = 0;
    tweens.MoveLocalX(object, 10, 0.5f).SetOnComplete([&] { ++completions; });
    tweens.Scale(object, {2, 2, 2}, 0.5f).SetOnComplete([&] { ++completions; });
    tweens.MoveLocalX(other, 10, 0.5f).SetOnComplete([&] { ++completions; });
    Frames(15);
    tweens.Cancel(object);
    EXPECT_FALSE(tweens.IsTweening(object));
    EXPECT_TRUE(tweens.IsTweening(other));
    // Taken after the cancel: the values must stay where they were, neither jumping to the end nor
    // going back to the start.
    const float x = X();
    const Vector3 scale = object.transform().localScale();
    Frames(30);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_EQ(object.transform().localScale(), scale);
    EXPECT_EQ(completions, 1) << "only the other object's tween completes";
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 10);
}

TEST_F(TweenTest, HandleCancelsOneTween) {
    Tween x = tweens.MoveLocalX(object, 10, 0.5f);
    Tween y = tweens.MoveLocalY(object, 10, 0.5f);
    EXPECT_NE(x.id(), y.id());
    // Cancelled before any step, so x never leaves 0, while the y tween of the same object runs
    // on.
    x.Cancel();
    EXPECT_FALSE(x.running());
    EXPECT_TRUE(y.running());
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(Y(), 10);
    EXPECT_FALSE(y.running());
    // The handle may outlive its tween; a call through it then has no effect, and the callback
    // given here must never run.
    y.SetOnComplete([] { FAIL() << "a finished tween takes no completion"; });
    Frames(2);
}

TEST_F(TweenTest, DestroyedObjectStopsItsTweensSilently) {
    int writes = 0;
    int completions = 0;
    tweens.Value(object, 0, 1, 0.5f, [&](float) { ++writes; }).SetOnComplete([&] {
        ++completions;
    });
    // The child goes down with its parent, so its tween has to stop although only the parent is
    // destroyed by name.
    auto& child = rig.scene().CreateObject("child", &object);
    tweens.MoveLocalX(child, 3, 0.5f).SetOnComplete([&] { ++completions; });
    Frames(10);
    const int writesBefore = writes;
    rig.scene().Destroy(object);  // at the end of the frame, with its child
    // Destroy takes effect at the end of this frame, after the tweens have been stepped, which
    // accounts for the one extra write.
    Frames(1);
    EXPECT_EQ(writes, writesBefore + 1) << "the frame before the destruction still runs";
    // Longer than both durations, so a surviving tween would have completed by now.
    Frames(60);
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, CompletionMayStartAndCancelTweens) {
    std::vector<std::string> log;
    // Made before the tween of "other" and therefore stepped first, which lets its completion
    // cancel that one in time.
    tweens.MoveLocalX(object, 10, 0.5f).SetOnComplete([&] {
        log.push_back("first done");
        tweens.Cancel(other);  // its tween comes later in the same step
        tweens.MoveLocalX(object, 0, 0.5f).SetOnComplete([&] { log.push_back("second done"); });
        EXPECT_TRUE(tweens.IsTweening(object));
    });
    tweens.MoveLocalX(other, 10, 0.5f).SetOnComplete([&] { log.push_back("other done"); });
    Frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"first done"});
    EXPECT_FLOAT_EQ(X(), 10) << "a tween made in a step first moves on the next one";
    Frames(15);
    // The new tween starts from the 10 reached before and is halfway back to 0.
    EXPECT_NEAR(X(), 5, 1e-3);
    Frames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "second done"}));
    EXPECT_FLOAT_EQ(X(), 0);
    // 29 of 30 steps were written before the cancel, which leaves x at about 9.67.
    EXPECT_NEAR(other.transform().localPosition().x, 10 * 29.0 / 30, 1e-4)
        << "cancelled in the step that would have moved it the last time";
}

TEST_F(TweenTest, ScaledTimeByDefaultUnscaledOnRequest) {
    tweens.MoveLocalX(object, 10, 0.5f);
    tweens.MoveLocalX(other, 10, 0.5f).SetUnscaledTime();
    // Scaled time stands still, yet the unscaled tween still gets its 0.25 s from 15 frames.
    rig.engine().time().timeScale = 0;
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_NEAR(other.transform().localPosition().x, 5, 1e-3);
    rig.engine().time().timeScale = 0.5f;
    // 30 frames at half speed are 0.25 s of scaled time, half of the duration.
    Frames(30);
    EXPECT_NEAR(X(), 5, 1e-3);
}

TEST_F(TweenTest, ColourAndOpacityThroughGetterAndSetter) {
    Color colour{1, 0, 0, 1};
    float alpha = 0.2f;
    std::vector<Color> updates;
    // This form reads its start through the getter, while the Tint below is given both ends and
    // just reports values. Both belong to the same object and run side by side.
    tweens.Tint(
        object, [&] { return colour; }, [&](Color c) { colour = c; }, {0, 0, 1, 0}, 1.0f);
    tweens.Fade(
        other, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 1.0f);
    tweens.Tint(object, {0, 0, 0, 0}, {1, 1, 1, 1}, 1.0f, [&](Color c) { updates.push_back(c); });
    Frames(30);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3);
    EXPECT_NEAR(colour.b, 0.5f, 1e-3);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3);
    // Halfway from 0.2 to 1 is 0.6.
    EXPECT_NEAR(alpha, 0.6f, 1e-3);
    // Stops the test on a wrong count, since back() on an empty vector is undefined.
    ASSERT_EQ(updates.size(), 30u) << "called back on every step";
    EXPECT_NEAR(updates.back().g, 0.5f, 1e-3);
    Frames(30);
    // Compared exactly: the last step has to land on the target itself, without rounding left
    // over.
    EXPECT_EQ(colour, (Color{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_EQ(updates.back(), Color::white());
}

TEST_F(TweenTest, WorldMoveAndScaleUnderAParent) {
    object.transform().localPosition({10, 0, 0});
    auto& child = rig.scene().CreateObject("child", &object);
    // The target is in world space. With the parent at x = 10, a world x of 12 is a local x of 2.
    tweens.Move(child, {12, 4, 0}, 0.5f);
    tweens.Scale(child, {3, 3, 1}, 0.5f);
    Frames(30);
    EXPECT_EQ(child.transform().position(), (Vector3{12, 4, 0}));
    EXPECT_EQ(child.transform().localPosition(), (Vector3{2, 4, 0}));
    EXPECT_EQ(child.transform().localScale(), (Vector3{3, 3, 1}));
}

TEST_F(TweenTest, ZeroDurationEndsOnTheNextStep) {
    bool completed = false;
    tweens.MoveLocalX(object, 3, 0).SetOnComplete([&] { completed = true; });
    // Even with no duration nothing ends inside the call, which leaves time to attach the
    // completion.
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(X(), 0);
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(X(), 3);
}

// Starts, in its first Update, a tween and a routine wait of the same length.
class Starter : public Component {
public:
    // Has to be set before the first frame, because Update uses it without a check.
    GameObject* target = nullptr;
    // Both frame numbers stay -1 until their event has happened.
    int tweenDoneAt = -1;
    int waitDoneAt = -1;

protected:
    void Update() override {
        // Update runs every frame; the flag keeps it from starting a new pair each time.
        if (started_)
            return;
        started_ = true;
        TweenManager::current()->MoveLocalX(*target, 1, 0.5f).SetOnComplete([this] {
            tweenDoneAt = static_cast<int>(Time::current().frameCount);
        });
        StartCoroutine(Wait());
    }

private:
    Routine Wait() {
        co_await WaitForSeconds(0.5);
        waitDoneAt = static_cast<int>(Time::current().frameCount);
    }
    bool started_ = false;
};

TEST_F(TweenTest, TweenMadeDuringAFrameKeepsTimeWithARoutine) {
    auto& starter = rig.scene().CreateObjectWith<Starter>("starter");
    starter.target = &object;
    Frames(1);  // Update of frame 1 starts both
    EXPECT_FLOAT_EQ(X(), 0) << "the frame it was made in is not its time";
    Frames(40);
    // Started in frame 1, 0.5 s is 30 more frames, so both end in frame 31. If the tween counted
    // the frame it was made in, it would end one frame before the routine.
    EXPECT_EQ(starter.tweenDoneAt, 31);
    EXPECT_EQ(starter.waitDoneAt, 31);
}

TEST(TweenManagerContext, EachEngineStartsWithNoTweens) {
    {
        HeadlessRig rig;
        auto& object = rig.scene().CreateObject("object");
        // Ten seconds long, so it is still running when its engine goes away at the end of the
        // scope.
        TweenManager::current()->MoveLocalX(object, 1, 10);
        EXPECT_EQ(TweenManager::current()->count(), 1);
    }
    EXPECT_EQ(TweenManager::current(), nullptr) << "no engine runs";
    HeadlessRig rig;
    // The unfinished tween of the first engine must not turn up in the second one.
    EXPECT_EQ(TweenManager::current()->count(), 0);
}

}  // namespace
