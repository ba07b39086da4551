// Padding of a layout, in canvas units, one whole number per side.
#pragma once

namespace Vorn::Platform {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    friend constexpr bool operator==(RectOffset, RectOffset) = default;
};

}  // namespace Vorn::Platform
