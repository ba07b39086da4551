// What the tween manager keeps for one tween. Internal to platform/tween: callers hold a
// Tween handle, which reads as finished once the manager has let go of the state.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace Vorn::Platform {

struct TweenState {
    int id = 0;
    Ref<GameObject> target;
    // Reads the start value when the tween begins (after its delay), so that it starts from
    // wherever the property stands then.
    std::function<void()> begin;
    // Writes the value at an eased share of the way (0 at the start, 1 at the end).
    std::function<void(float)> apply;
    std::function<void()> onComplete;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::linear;
    bool pingPong = false;
    bool unscaledTime = false;

    // The engine frame the tween was made in; it first moves in the frame after.
    int64_t bornFrame = 0;
    double elapsed = 0;  // seconds since the tween was made, its delay included
    bool begun = false;
    bool over = false;  // finished or cancelled: nothing of it runs any more
};

}  // namespace Vorn::Platform
