// The clamp the game uses everywhere a bound can come from data: tested low first, then
// high, so that it has a defined answer even when hi < lo (a maximum of -2, an empty list),
// where std::clamp has none.
#pragma once

namespace Vorn::Platform {

template <class T>
constexpr T Clamp(T v, T lo, T hi) {
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

}  // namespace Vorn::Platform
