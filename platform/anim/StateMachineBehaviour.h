// Something attached to a state of an Animator that hears when the state is entered and
// left. The animator owns it; a behaviour that calls into components must check that they
// still exist, since it may outlive them.
#pragma once

#include "platform/anim/AnimatorStateInfo.h"

namespace Vorn::Platform {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = delete;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layerIndex*/) {}
};

}  // namespace Vorn::Platform
