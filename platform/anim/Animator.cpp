/*
 * Steps a trigger-driven state machine and tells behaviours as states change. LateUpdate feeds the
 * frame's time to Advance, which delivers a waiting enter, then takes one trigger transition or
 * the move at a clip's end; both go through GoTo, as does Play. States refer to each other by
 * index, with index 0 the default. Since behaviours may call back in the middle of a change,
 * `generation_` is compared after each call, and a changed value ends the outer notification.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Vorn::Platform {

bool Animator::AddState(std::string name, float length, bool loop) {
    if (name.empty() || Find(name))
        return false;
    State state;
    state.name = std::move(name);
    // A NaN, infinite or negative length becomes 0, so later divisions and wake times stay finite.
    state.length = std::isfinite(length) && length > 0 ? length : 0;
    state.loop = loop;
    // Growing the vector may move the states and invalidate pointers from Find; indexes stay good,
    // as states are added at the end and not removed.
    states_.push_back(std::move(state));
    return true;
}

bool Animator::AddTransition(std::string_view from, std::string trigger, std::string_view to) {
    State* source = Find(from);
    const State* target = Find(to);
    if (!source || !target || trigger.empty())
        return false;
    source->transitions.push_back({std::move(trigger), IndexOf(*target)});
    return true;
}

bool Animator::SetNextState(std::string_view from, std::string_view to) {
    State* source = Find(from);
    const State* target = Find(to);
    if (!source || !target)
        return false;
    source->hasNext = true;
    source->next = IndexOf(*target);
    return true;
}

void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name))
        triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(std::string_view state) {
    if (const State* target = Find(state))
        GoTo(IndexOf(*target));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0 || states_.empty())
        return {};
    return Info(current_);
}

void Animator::OnEnable() {
    enterPending_ = true;
}

void Animator::OnDisable() {
    // Stops a notification still running when a behaviour disables the animator from inside it.
    ++generation_;
    current_ = 0;
    timeInState_ = 0;
    triggers_.clear();
    enterPending_ = true;
}

void Animator::LateUpdate() {
    const Time& time = Time::current();
    Advance(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    // The machine changes by itself only at a clip's end; a set trigger or an enter still
    // to be heard needs the next frame.
    Engine* engine = Engine::current();
    // Tested after Advance, since a behaviour may have disabled the component during the step.
    if (!engine || states_.empty() || !isActiveAndEnabled())
        return;
    const State& state = states_[current_];
    const bool triggered =
        std::any_of(state.transitions.begin(), state.transitions.end(),
                    [this](const Transition& t) { return IsTriggerSet(t.trigger); });
    if (enterPending_ || triggered) {
        engine->KeepAwake();
    } else if (!state.loop && state.hasNext) {
        // A 0.4 second clip that has played 0.1 asks to be woken in 0.3; one already past its end
        // asks for now.
        const double left = std::max(0.0, static_cast<double>(state.length - timeInState_));
        if (unscaledTime) {
            engine->WakeAtUnscaled(time.unscaledTime + left);
        } else {
            engine->WakeAt(time.time + left);
        }
    }
}

void Animator::Advance(float seconds) {
    if (states_.empty())
        return;
    if (enterPending_ && !NotifyEnter())
        return;
    timeInState_ += std::max(0.0f, seconds);

    const State& state = states_[current_];
    for (const Transition& transition : state.transitions) {
        if (!IsTriggerSet(transition.trigger))
            continue;
        // Cleared before the move, so a behaviour told of it can set the same trigger again for a
        // later step.
        ResetTrigger(transition.trigger);
        GoTo(transition.to);
        return;
    }
    // Time past the end is dropped: a 0.4 second clip reaching 0.45 starts the next state at 0.
    if (!state.loop && state.hasNext && timeInState_ >= state.length)
        GoTo(state.next);
}

void Animator::GoTo(size_t to) {
    if (to >= states_.size())
        return;
    const unsigned generation = ++generation_;
    const size_t from = current_;
    // Taken before the time is reset, so that exit calls see how far the clip got.
    const AnimatorStateInfo leaving = Info(from);
    // A copy: a behaviour may add states or behaviours while it is being told.
    const auto behaviours = states_[from].behaviours;
    for (const auto& behaviour : behaviours) {
        if (enterPending_)
            break;  // the state was never entered, so it is not left either
        behaviour->OnStateExit(*this, leaving, 0);
        // A successful Play from inside OnStateExit has already moved the machine by now, and
        // going on would overwrite its choice.
        if (generation != generation_ || destroyed())
            return;
    }
    current_ = to;
    timeInState_ = 0;
    enterPending_ = true;
    NotifyEnter();
}

// False when a behaviour moved, disabled or destroyed the machine while being told.
bool Animator::NotifyEnter() {
    // Cleared before the calls, so a Play from inside OnStateEnter finds the state entered and
    // tells its exit.
    enterPending_ = false;
    const unsigned generation = generation_;
    const AnimatorStateInfo entering = Info(current_);
    const auto behaviours = states_[current_].behaviours;
    for (const auto& behaviour : behaviours) {
        behaviour->OnStateEnter(*this, entering, 0);
        if (generation != generation_ || destroyed())
            return false;
    }
    return true;
}

Animator::State* Animator::Find(std::string_view name) {
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const State& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

const Animator::State* Animator::Find(std::string_view name) const {
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const State& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

size_t Animator::IndexOf(const State& state) const {
    // Works only for a reference into `states_` itself, not for a copy of a state.
    return static_cast<size_t>(&state - states_.data());
}

AnimatorStateInfo Animator::Info(size_t index) const {
    if (index >= states_.size())
        return {};
    const State& state = states_[index];
    AnimatorStateInfo info;
    info.name = state.name;
    info.length = state.length;
    info.loop = state.loop;
    if (state.length > 0) {
        // Not capped at 1: a looping 0.5 second clip reads 2.5 after 1.25 seconds.
        info.normalizedTime = timeInState_ / state.length;
    } else {
        info.normalizedTime = state.loop ? 0.0f : 1.0f;
    }
    return info;
}

}  // namespace Vorn::Platform
