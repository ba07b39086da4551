/*
 * Turns a state's exit into an onEnd call that carries no arguments.
 */
#include "board/AnimationEndEvent.h"

void AnimationEndEvent::OnStateExit(Vorn::Platform::Animator& /*animator*/,
                                    const Vorn::Platform::AnimatorStateInfo& /*state*/,
                                    int /*layerIndex*/) {
    onEnd.Invoke();
}
