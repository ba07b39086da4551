// An orthographic camera looking down -z. The x, y of its object's world position is the
// centre of the view; `orthographicSize` is half the visible height in world units and the
// visible width follows from the screen's aspect. Rotation and scale of the object are not
// part of the view.
//
// Screen points are pixels with the origin at the bottom left, in the same pixel space as
// the input's pointer position; their z is the distance in front of the camera.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {

class Camera : public Component {
public:
    static constexpr const char* mainCameraTag = "MainCamera";

    float orthographicSize = 5;
    Color backgroundColor = Color::black();

    Vector3 position() const;

    // Through the running engine's screen size.
    Vector3 ScreenToWorldPoint(Vector3 pixels) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Through a given screen size. With no drawable area (a side of 0 pixels) or no visible
    // area (size 0), every point maps to the centre of the other space rather than to NaN.
    Vector3 ScreenToWorldPoint(Vector3 pixels, Vector2 screenSize) const;
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;

    // The running engine's drawable size in pixels; (0, 0) when no engine runs.
    static Vector2 screenSize();
    // The first active and enabled camera of the loaded scene whose object is tagged
    // "MainCamera"; nullptr when there is none (or no engine runs).
    static Camera* main();
};

}  // namespace Vorn::Platform
