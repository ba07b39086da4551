// A picture in the world: the renderer draws `sprite` (a picture id it maps to an image) as a
// rectangle of `size` world units centred on its object, tinted by `color`. Placement,
// rotation about z and scale are the object's Transform; shown or hidden is the object's
// active flag (and the component's enabled flag), so the game never keeps a second one.
// Higher sorting orders draw over lower ones; ties go by the order in the scene.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    Vector2 size{1, 1};

    // Whether the renderer draws it this frame.
    bool visible() const;
    // The picture's corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
};

}  // namespace Vorn::Platform
