/*
 * Lets callers configure, query and cancel a tween through a weak pointer to its state. Setters go
 * through Live, so they quietly do nothing once the tween is over or its object is gone, and they
 * return the handle for chaining.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenState.h"

namespace Vorn::Platform {

std::shared_ptr<TweenState> Tween::Live() const {
    auto state = state_.lock();
    if (!state || state->over || !state->target)
        return nullptr;
    return state;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = Live())
        state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays become 0.
    if (auto state = Live())
        state->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoopPingPong(bool on) {
    if (auto state = Live())
        state->pingPong = on;
    return *this;
}

Tween& Tween::SetOnComplete(std::function<void()> onComplete) {
    if (auto state = Live())
        state->onComplete = std::move(onComplete);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool on) {
    if (auto state = Live())
        state->unscaledTime = on;
    return *this;
}

bool Tween::running() const {
    return Live() != nullptr;
}

int Tween::id() const {
    // Skips Live, so a finished tween keeps its id until its state is freed.
    auto state = state_.lock();
    return state ? state->id : 0;
}

void Tween::Cancel() {
    if (auto state = state_.lock())
        state->over = true;
}

}  // namespace Vorn::Platform
