/*
 * Steps an Animator through a small state machine and checks which state is current and which
 * enter and exit calls its behaviours hear. Recorder writes those calls to a log held by the
 * fixture, so they can be read even after the animator is gone. A step is 1/60 s, which makes the
 * 0.5 s "Go" clip last 30 steps. A trigger waits until a transition takes it, and is dropped by
 * ResetTrigger or by deactivating the object. Exit handlers run in the middle of the machine's own
 * step, so what they do to the animator takes effect there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessRig.h"

using namespace Vorn::Platform;

namespace {

// Logs as "enter" or "exit", the state's name and the layer. Several recorders may write to one
// log, which then shows the order in which they were called.
class Recorder : public StateMachineBehaviour {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    std::function<void(Animator&)> onExit;

    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layer) override {
        log_.push_back("enter " + state.name + " " + std::to_string(layer));
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override {
        // Logged before the handler runs, and nothing comes after the handler, because it may
        // destroy the animator.
        log_.push_back("exit " + state.name + " " + std::to_string(layer));
        if (onExit)
            onExit(animator);
    }

private:
    std::vector<std::string>& log_;
};

// A split animation as the board uses it: it rests in "Wait", "Go" plays a clip once and
// returns to "Wait" by itself.
class AnimatorTest : public ::testing::Test {
protected:
    // "Wait" is added first and so becomes the default state. "Go" is reached by a trigger of the
    // same name, and SetNextState leads back without a trigger once the clip has ended.
    void SetUp() override {
        animator.AddState("Wait", 1.0f, true);
        animator.AddState("Go", 0.5f);
        animator.AddTransition("Wait", "Go", "Go");
        animator.SetNextState("Go", "Wait");
        goRecorder = animator.AddBehaviour<Recorder>("Go", log);
    }
    bool In(const char* state) const {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    HeadlessRig rig;
    // Declared after `rig`, because members are initialised in order and this one needs the scene.
    Animator& animator = rig.scene().CreateObjectWith<Animator>("split");
    std::vector<std::string> log;
    Recorder* goRecorder = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipAndItsEndIsHeardOnExit) {
    EXPECT_TRUE(In("Wait")) << "the default state is current from the start";
    rig.Step(10);
    EXPECT_TRUE(In("Wait")) << "a looping state never ends by itself";

    animator.SetTrigger("Go");
    // SetTrigger by itself changes no state; the next step takes the transition.
    rig.Step();
    EXPECT_TRUE(In("Go"));
    EXPECT_FALSE(animator.IsTriggerSet("Go")) << "the transition takes the trigger";
    // The recorder sits on "Go" alone, so leaving "Wait" is not logged.
    EXPECT_EQ(log, std::vector<std::string>{"enter Go 0"});

    // The step that entered "Go" left it at time 0. These 29 bring it to 29/30, and the one after
    // them ends the clip.
    rig.Step(29);
    EXPECT_TRUE(In("Go"));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 29.0 / 30, 1e-4);
    rig.Step();
    EXPECT_TRUE(In("Wait"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Go 0", "exit Go 0"}));
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatTakesIt) {
    animator.SetTrigger("Go");
    rig.Step();
    animator.SetTrigger("Go");  // "Go" has no transition on it
    rig.Step(29);
    EXPECT_TRUE(animator.IsTriggerSet("Go"));
    rig.Step();  // back in "Wait"
    rig.Step();  // which takes the waiting trigger
    EXPECT_TRUE(In("Go"));
    EXPECT_EQ(log, (std::vector<std::string>{"enter Go 0", "exit Go 0", "enter Go 0"}));

    // "Go" has just been entered again. The 30 steps finish it, and the 5 after that would take
    // the trigger if it were still set.
    animator.SetTrigger("Go");
    animator.ResetTrigger("Go");
    rig.Step(30);
    rig.Step(5);
    EXPECT_TRUE(In("Wait")) << "a reset trigger is not taken";
}

TEST_F(AnimatorTest, ExitHandlerMayDeactivateTheObject) {
    // A second recorder on the same state. Behaviours are called in the order they were added, so
    // goRecorder logs its exit and deactivates the object before this one is told.
    animator.AddBehaviour<Recorder>("Go", log);
    goRecorder->onExit = [](Animator& a) { a.gameObject().SetActive(false); };
    animator.SetTrigger("Go");
    // One step to enter "Go" and 30 to play it out, so the last of them runs the exit handler.
    rig.Step(31);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Go 0", "enter Go 0", "exit Go 0"}))
        << "once the machine is reset, the rest of the old exit is not told";
    EXPECT_FALSE(animator.gameObject().activeSelf());
    EXPECT_TRUE(In("Wait"));

    // Shown again, it starts over in its default state.
    goRecorder->onExit = nullptr;
    animator.gameObject().SetActive(true);
    rig.Step();
    EXPECT_TRUE(In("Wait"));
    animator.SetTrigger("Go");
    rig.Step();
    EXPECT_TRUE(In("Go"));
}

TEST_F(AnimatorTest, DisablingResetsStateAndTriggersWithoutNotifying) {
    animator.SetTrigger("Go");
    rig.Step(5);
    animator.gameObject().SetActive(false);
    // No frame has passed: the reset happens within SetActive(false).
    EXPECT_TRUE(In("Wait"));
    EXPECT_EQ(log, std::vector<std::string>{"enter Go 0"}) << "a reset is not an exit";

    animator.gameObject().SetActive(true);
    // No step lies between setting the trigger and the reset, so no transition had a chance to
    // take it.
    animator.SetTrigger("Go");
    animator.gameObject().SetActive(false);
    animator.gameObject().SetActive(true);
    rig.Step(3);
    EXPECT_TRUE(In("Wait")) << "a trigger set before the reset is dropped";
}

TEST_F(AnimatorTest, ExitHandlerMayDestroyTheAnimator) {
    // DestroyImmediate does not wait for the end of the frame, so the animator is gone before its
    // own exit call returns, and the step has to end without touching it again.
    goRecorder->onExit = [this](Animator& a) { rig.scene().DestroyImmediate(a.gameObject()); };
    animator.SetTrigger("Go");
    rig.Step(31);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Go 0", "exit Go 0"}));
}

TEST_F(AnimatorTest, PlayAndLookups) {
    animator.AddState("Idle", 0.2f);
    animator.SetNextState("Idle", "Go");
    // Play switches at once, without a step. The clip then ends after 0.2 x 60 = 12 steps, not 13
    // as it would with a trigger.
    animator.Play("Idle");
    EXPECT_TRUE(In("Idle"));
    rig.Step(12);
    EXPECT_TRUE(In("Go")) << "a clip of 0.2 s moves on by itself";
    EXPECT_EQ(animator.GetBehaviour<Recorder>(), goRecorder);

    // Names that match nothing change nothing.
    EXPECT_FALSE(animator.AddState("Go", 1));
    EXPECT_FALSE(animator.AddState("", 1));
    EXPECT_FALSE(animator.AddTransition("Nowhere", "Go", "Wait"));
    EXPECT_FALSE(animator.SetNextState("Go", "Nowhere"));
    EXPECT_EQ(animator.AddBehaviour<Recorder>("Nowhere", log), nullptr);
    animator.Play("Nowhere");
    EXPECT_TRUE(In("Go"));
    // There is no layer 1; asking for it gives a state without a name, not an error.
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(1).IsName("Go"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).name.empty());
}

TEST(Animator, WithoutStatesReadsAsNoState) {
    HeadlessRig rig;
    auto& animator = rig.scene().CreateObjectWith<Animator>("empty");
    animator.SetTrigger("Go");
    rig.Step(3);
    // Having no state is not the same as having one named "": the name reads as empty, yet
    // IsName("") is false.
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).IsName(""));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).name.empty());
}

}  // namespace
