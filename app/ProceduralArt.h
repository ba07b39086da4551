// The game's pictures, painted in code so they are sharp at any size: shaded balls, the
// selected and the failed ball, obstacles, star cells, the floor, the direction arrow and the
// rounded panels and buttons of the UI, and the padlock of a level not yet open. Pictures
// are light and mostly neutral; the tile kinds' colours tint them.
#pragma once

#include "platform/display/PictureLibrary.h"

namespace Vorn::App {

// Picture ids.
namespace Pictures {
inline constexpr const char* ball = "ball";
inline constexpr const char* ballSelected = "ballSelected";
inline constexpr const char* ballFail = "ballFail";
inline constexpr const char* obstacle = "obstacle";
inline constexpr const char* star = "star";
inline constexpr const char* starCovered = "starCovered";
inline constexpr const char* floor = "floor";
inline constexpr const char* arrow = "arrow";
inline constexpr const char* panel = "panel";
inline constexpr const char* button = "button";
inline constexpr const char* starIcon = "starIcon";
inline constexpr const char* lock = "lock";
}  // namespace Pictures

Platform::PictureLibrary PaintArt();

}  // namespace Vorn::App
