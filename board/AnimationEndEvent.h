// Attached to a state of an animation state machine: tells its handlers, in the order they
// were added, when the machine leaves that state.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Event.h"

class AnimationEndEvent : public Vorn::Platform::StateMachineBehaviour {
public:
    Vorn::Platform::Event<> onEnd;

    void OnStateExit(Vorn::Platform::Animator& animator,
                     const Vorn::Platform::AnimatorStateInfo& state, int layerIndex) override;
};
