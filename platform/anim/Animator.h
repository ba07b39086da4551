// A small animation state machine on one layer (layer 0): named states, each with a clip
// length or looping, transitions taken on named triggers, and a next state that a clip that
// does not loop moves on to by itself when it has played (its exit time).
//
//   auto& animator = object.AddComponent<Animator>();
//   animator.AddState("Wait", 0, true);
//   animator.AddState("Go", 0.4f);
//   animator.AddTransition("Wait", "Go", "Go");
//   animator.SetNextState("Go", "Wait");
//   animator.AddBehaviour<SplitEnd>("Go");
//
// The first state added is the default state: the machine stands in it from the start, and
// goes back to it (triggers cleared) whenever the component is disabled, so an object that
// is shown again starts its animation over. The machine steps once a frame in LateUpdate, so
// a trigger set in Update, a routine or a tween completion is taken in the same frame. A
// trigger stays set until a transition takes it (or ResetTrigger clears it). At most one
// transition runs per frame; a trigger transition goes first. Behaviours hear OnStateExit of
// the state left, then OnStateEnter of the state entered; the default state's enter is heard
// on the first step after the component is enabled. A behaviour may set triggers, disable
// or destroy the animator from inside these calls.
//
// Names that match no state make the call do nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Component.h"

namespace Vorn::Platform {

class Animator : public Component {
public:
    // Counts real time instead of the game's scaled time.
    bool unscaledTime = false;

    // A clip of `length` seconds; a looping state never ends by itself. False when the name
    // is empty or taken.
    bool AddState(std::string name, float length, bool loop = false);
    // On `trigger`, a machine in `from` goes to `to`.
    bool AddTransition(std::string_view from, std::string trigger, std::string_view to);
    // When the clip of `from` has played (and it does not loop), the machine goes to `to`.
    bool SetNextState(std::string_view from, std::string_view to);

    template <class T, class... Args>
    T* AddBehaviour(std::string_view state, Args&&... args) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        State* s = Find(state);
        if (!s)
            return nullptr;
        auto behaviour = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = behaviour.get();
        s->behaviours.push_back(std::move(behaviour));
        return raw;
    }
    // The first behaviour of this type on any state, in the order the states were added.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& s : states_) {
            for (const auto& b : s.behaviours) {
                if (auto* found = dynamic_cast<T*>(b.get()))
                    return found;
            }
        }
        return nullptr;
    }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Goes to the state now, with exit and enter heard as for a transition.
    void Play(std::string_view state);

    // Layer 0 only; any other layer reads as having no state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;

    // One step of the machine; LateUpdate calls it with the frame's time.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Transition {
        std::string trigger;
        size_t to = 0;
    };
    struct State {
        std::string name;
        float length = 0;
        bool loop = false;
        std::vector<Transition> transitions;
        bool hasNext = false;
        size_t next = 0;
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };

    State* Find(std::string_view name);
    const State* Find(std::string_view name) const;
    size_t IndexOf(const State& state) const;
    AnimatorStateInfo Info(size_t state) const;
    void GoTo(size_t to);
    bool NotifyEnter();

    std::vector<State> states_;
    std::vector<std::string> triggers_;
    size_t current_ = 0;
    float timeInState_ = 0;
    bool enterPending_ = true;
    // Changes whenever the machine is moved from outside a running notification (reset,
    // Play, a transition), so a notification that did so stops the one in progress.
    unsigned generation_ = 0;
};

}  // namespace Vorn::Platform
