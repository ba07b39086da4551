// What the event system tells a pointer handler: where the pointer is and was pressed, and
// which objects it concerns. Handed over for the duration of one call; keep nothing of it.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {

struct PointerEventData {
    // -1 for the mouse (the primary pointer), else the finger id.
    int pointerId = -1;
    Vector2 position;
    Vector2 pressPosition;
    // How far the pointer moved since the previous frame.
    Vector2 delta;
    // The object the pointer went down on (the one the press went to).
    Ref<GameObject> pointerPress;
    // The topmost object under the pointer now.
    Ref<GameObject> pointerCurrentRaycast;
};

}  // namespace Vorn::Platform
