/*
 * Polls for the primary press on each update, turns the pointer into a world point through a
 * camera, and fires the event on a hit.
 */
#include "platform/display/PointerDownTarget.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Vorn::Platform {

bool PointerDownTarget::Contains(Vector3 world) const {
    const Vector3 local = transform().InverseTransformPoint(world);
    // The default size and offset span -0.5 to 0.5 on both axes, with the right and top edges
    // excluded.
    const Rect area{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
    return area.Contains({local.x, local.y});
}

void PointerDownTarget::Update() {
    const Input& input = Input::current();
    if (!input.GetMouseButtonDown(0))
        return;
    const Camera* view = camera ? camera.get() : Camera::main();
    if (!view)
        return;
    const Vector2 pointer = input.mousePosition();
    if (Contains(view->ScreenToWorldPoint({pointer.x, pointer.y, 0})))
        onPointerDown.Invoke();
}

}  // namespace Vorn::Platform
