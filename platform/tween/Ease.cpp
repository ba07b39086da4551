/*
 * Maps each ease value to its Tweeny curve and returns the eased share of the way. Evaluate clamps
 * the progress, picks the curve and runs it through Run from 0 to 1, leaving the caller to blend
 * its own start and end with the result. The exponential curves have their end points set by hand,
 * so a tween starts and lands exactly.
 */
#include "platform/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace Vorn::Platform {

namespace {
// Tweeny's curves are evaluated on 0..1 only and the result scaled by the caller: a few of
// them (the bounce-in family) are only right for a start of 0.
template <class Curve>
float Run(const Curve& curve, float t) {
    // Tweeny returns the type of the start and end values, so these must stay floats; with ints
    // the share would lose its fraction.
    return curve.run(t, 0.0f, 1.0f);
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // Progress past either end holds the end value: 1.2 reads as 1.
    t = std::clamp(t, 0.0f, 1.0f);
    using E = tweeny::easing;
    switch (ease) {
        case Ease::notUsed:
        case Ease::linear:
            return Run(E::linear, t);
        case Ease::easeOutQuad:
            return Run(E::quadraticOut, t);
        // At t = 0.5 this gives 0.25, so a value going from 10 to 20 stands at 12.5.
        case Ease::easeInQuad:
            return Run(E::quadraticIn, t);
        // The in shape fills the first half and the out shape the second: 0.25 gives 0.125 and 0.5
        // gives 0.5.
        case Ease::easeInOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::easeInCubic:
            return Run(E::cubicIn, t);
        case Ease::easeOutCubic:
            return Run(E::cubicOut, t);
        case Ease::easeInOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::easeInQuart:
            return Run(E::quarticIn, t);
        case Ease::easeOutQuart:
            return Run(E::quarticOut, t);
        case Ease::easeInOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::easeInQuint:
            return Run(E::quinticIn, t);
        case Ease::easeOutQuint:
            return Run(E::quinticOut, t);
        case Ease::easeInOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::easeInSine:
            return Run(E::sinusoidalIn, t);
        case Ease::easeOutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::easeInOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::easeInExpo:
            // 2^(10(t-1)) is 1/1024 at t = 0; a tween must start exactly where it stood.
            return t <= 0 ? 0.0f : Run(E::exponentialIn, t);
        // The mirrored case: 1 - 2^(-10t) stops 1/1024 short of 1 at t = 1.
        case Ease::easeOutExpo:
            return t >= 1 ? 1.0f : Run(E::exponentialOut, t);
        case Ease::easeInOutExpo:
            if (t <= 0)
                return 0.0f;
            if (t >= 1)
                return 1.0f;
            return Run(E::exponentialInOut, t);
        case Ease::easeInCirc:
            return Run(E::circularIn, t);
        case Ease::easeOutCirc:
            return Run(E::circularOut, t);
        case Ease::easeInOutCirc:
            return Run(E::circularInOut, t);
        case Ease::easeInBounce:
            return Run(E::bounceIn, t);
        case Ease::easeOutBounce:
            return Run(E::bounceOut, t);
        case Ease::easeInOutBounce:
            return Run(E::bounceInOut, t);
        case Ease::easeInBack:
            return Run(E::backIn, t);
        case Ease::easeOutBack:
            return Run(E::backOut, t);
        case Ease::easeInOutBack:
            return Run(E::backInOut, t);
        case Ease::easeInElastic:
            return Run(E::elasticIn, t);
        case Ease::easeOutElastic:
            return Run(E::elasticOut, t);
        case Ease::easeInOutElastic:
            return Run(E::elasticInOut, t);
    }
    // Reached by an integer cast to Ease that matches no case. Having no default label lets
    // compilers warn when a new ease is left out of the switch.
    return Run(E::linear, t);
}

}  // namespace Vorn::Platform
