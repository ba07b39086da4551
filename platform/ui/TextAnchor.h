// Where content sits inside a rectangle: a row (upper, middle, lower) and a column (left,
// centre, right). Layouts use it to place their children in the space left over.
#pragma once

namespace Vorn::Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace Vorn::Platform
