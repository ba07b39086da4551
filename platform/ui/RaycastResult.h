// One UI element under a screen point, as EventSystem::RaycastAll reports it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {

struct RaycastResult {
    Ref<GameObject> gameObject;
    // The graphic that was hit, or the pointer handler of an object hit by its own rectangle.
    Ref<Component> target;
    // The root canvas's sorting order, and the element's place in drawing order.
    int sortingOrder = 0;
    int depth = 0;
    Vector2 screenPosition;
};

}  // namespace Vorn::Platform
