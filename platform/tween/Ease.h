// The ease curves a tween can follow: the standard Penner set, in the order scenes store
// them as integers (notUsed is 0, linear 1, easeOutQuad 2, ...), so the order must not change.
#pragma once

namespace Vorn::Platform {

enum class Ease : int {
    notUsed = 0,
    linear,
    easeOutQuad,
    easeInQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
};

// The share of the way from start to end at progress t (0..1, clamped): 0 at t = 0, 1 at
// t = 1, and in between whatever the curve gives (back and elastic curves overshoot).
// notUsed, and any value outside the list, reads as linear.
float Evaluate(Ease ease, float t);

}  // namespace Vorn::Platform
