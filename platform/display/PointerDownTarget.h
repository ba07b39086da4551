// A hit area on a world object (not a UI element): tells its handlers when the primary
// pointer goes down inside it. The area is a rectangle of `size` world units around `offset`
// in the object's own space, so it moves, turns and scales with the object; it hears
// nothing while the object is inactive or the component disabled.
//
// Every target under the press is told, in the order their components update; targets that
// must not overlap are laid out so by whoever places them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"
#include "platform/tiles/Camera.h"

namespace Vorn::Platform {

class PointerDownTarget : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{};
    // Turns the pointer into a world point; the main camera when unset.
    Ref<Camera> camera;
    Event<> onPointerDown;

    // Whether a world point lies inside the area.
    bool Contains(Vector3 world) const;

protected:
    void Update() override;
};

}  // namespace Vorn::Platform
