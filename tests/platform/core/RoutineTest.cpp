/*
 * Checks when coroutines and delayed calls run, and what stops them. A component writes a line at
 * each point its routines reach, often with the frame number, and the tests step the rig and
 * compare those lines. The rig's frames last 1/60 s, so a wait in seconds turns into an exact
 * frame. Routines belong to the component that starts them and end when its object is switched off
 * or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

class Stepper : public Component {
public:
    std::vector<std::string> steps;

    Routine Timed(double seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        steps.push_back("after " + std::to_string(Time::current().frameCount));
    }
    Routine Real(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back("real " + std::to_string(Time::current().frameCount));
    }
    Routine Frames() {
        co_await NextFrame();
        steps.push_back("next " + std::to_string(Time::current().frameCount));
        co_await WaitForEndOfFrame();
        steps.push_back("end " + std::to_string(Time::current().frameCount));
    }
    Routine Child() {
        steps.push_back("child in");
        co_await NextFrame();
        steps.push_back("child out");
    }
    Routine Parent() {
        co_await Child();
        steps.push_back("parent after child");
    }
    Routine StopsItself() {
        steps.push_back("before stop");
        // The body keeps running after this call and ends only at the next co_await, from which it
        // isn't resumed.
        StopAllCoroutines();
        co_await NextFrame();
        steps.push_back("never");
    }
    void Ping() { steps.push_back("ping " + std::to_string(Time::current().frameCount)); }
};

class Routines : public ::testing::Test {
protected:
    HeadlessRig rig;
    Stepper& stepper = rig.scene().CreateObjectWith<Stepper>("stepper");
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenWaitScaledSeconds) {
    stepper.StartCoroutine(stepper.Timed(0.5));
    EXPECT_EQ(stepper.steps, std::vector<std::string>{"begin"});
    // 29 frames are about 0.483 s, just short of the half second.
    rig.Step(29);
    EXPECT_EQ(stepper.steps.size(), 1u);
    rig.Step(1);  // 30 frames of 1/60 s
    EXPECT_EQ(stepper.steps.back(), "after 30");
}

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealOnesDoNot) {
    // With time frozen only the real wait moves on. 0.1 s takes six frames, so it ends in frame 6.
    // The scaled wait starts counting after frame 10 and ends in frame 16.
    rig.engine().time().timeScale = 0;
    stepper.StartCoroutine(stepper.Timed(0.1));
    stepper.StartCoroutine(stepper.Real(0.1));
    rig.Step(10);
    EXPECT_EQ(stepper.steps, (std::vector<std::string>{"begin", "real 6"}));
    rig.engine().time().timeScale = 1;
    rig.Step(6);
    EXPECT_EQ(stepper.steps.back(), "after 16");
}

TEST_F(Routines, NextFrameAndEndOfFrameResumeInTheirPhases) {
    // Makes the routine start after frame 1, so that both its lines fall in frame 2: NextFrame
    // resumes first, and the end of that same frame follows.
    rig.Step();
    stepper.StartCoroutine(stepper.Frames());
    rig.Step();
    EXPECT_EQ(stepper.steps, (std::vector<std::string>{"next 2", "end 2"}));
}

TEST_F(Routines, AnAwaitedRoutineFinishesBeforeItsParentGoesOn) {
    stepper.StartCoroutine(stepper.Parent());
    EXPECT_EQ(stepper.steps, std::vector<std::string>{"child in"});
    // The parent goes on in the same frame in which its child ends, with no extra frame between
    // them.
    rig.Step();
    EXPECT_EQ(stepper.steps,
              (std::vector<std::string>{"child in", "child out", "parent after child"}));
}

TEST_F(Routines, StoppedByDeactivationDestructionAndFromInside) {
    auto handle = stepper.StartCoroutine(stepper.Timed(0.1));
    stepper.gameObject().SetActive(false);
    EXPECT_FALSE(handle.running());
    // Switching the object back on doesn't revive the routine that was stopped.
    stepper.gameObject().SetActive(true);
    // The body runs at once inside StartCoroutine, so the handle is already finished when it is
    // returned.
    EXPECT_FALSE(stepper.StartCoroutine(stepper.StopsItself()).running());
    // Ten frames are longer than the 0.1 s wait. A routine still alive would have added its line
    // by now.
    rig.Step(10);
    EXPECT_EQ(stepper.steps, (std::vector<std::string>{"begin", "before stop"}));

    auto& other = rig.scene().CreateObjectWith<Stepper>("other");
    auto pending = other.StartCoroutine(other.Timed(0.1));
    // Destruction is deferred here, so a frame has to pass before the routine is stopped.
    rig.scene().Destroy(other.gameObject());
    rig.Step();
    EXPECT_FALSE(pending.running());
    rig.Step(10);  // must not touch the destroyed component
}

TEST_F(Routines, StartOnInactiveObjectDoesNothing) {
    stepper.gameObject().SetActive(false);
    // Not even the part before the first wait runs, so there is no begin line.
    EXPECT_FALSE(stepper.StartCoroutine(stepper.Timed(0)).running());
    EXPECT_TRUE(stepper.steps.empty());
}

TEST_F(Routines, DelayedCallsCanBeNamedCancelledAndRepeated) {
    // 0.05 s are three frames of 1/60 s.
    stepper.Invoke(&Stepper::Ping, 0.05);
    EXPECT_TRUE(stepper.IsInvoking(&Stepper::Ping));
    rig.Step(3);
    EXPECT_EQ(stepper.steps, std::vector<std::string>{"ping 3"});
    EXPECT_FALSE(stepper.IsInvoking(&Stepper::Ping));

    stepper.Invoke(&Stepper::Ping, 0.05);
    stepper.CancelInvoke(&Stepper::Ping);
    rig.Step(5);
    EXPECT_EQ(stepper.steps.size(), 1u);

    stepper.InvokeRepeating(&Stepper::Ping, 0, 0.03);  // frames 9, 10 and 12
    // Eight frames have passed, about 0.133 s. Calls are due then and at 0.163 and 0.193 s, each
    // counted from the last due time and not from the frame that ran it. That gives three pings on
    // top of the first one.
    rig.Step(4);
    EXPECT_EQ(stepper.steps.size(), 4u);
    rig.scene().DestroyImmediate(stepper.gameObject());
    // The repeating call must have ended with its component.
    rig.Step(4);
}

}  // namespace
