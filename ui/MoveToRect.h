// Keeps a world-space object on a UI element: every frame the object takes the element's
// world position (converted from screen pixels through `camera` when `canvasView` is set),
// less `offset`, while keeping its own depth.
//
// It follows in LateUpdate, after the frame's tweens have moved the element, so the object
// never trails the element by a frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {
class Camera;
class GameObject;
class RectTransform;
}  // namespace Vorn::Platform

class MoveToRect : public Vorn::Platform::Component {
public:
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> targetRect;
    Vorn::Platform::Ref<Vorn::Platform::GameObject> moveObject;
    // Unset when the component wakes: the scene's main camera.
    Vorn::Platform::Ref<Vorn::Platform::Camera> camera;
    // The position last given to moveObject.
    Vorn::Platform::Vector3 newPosition;
    Vorn::Platform::Vector3 offset{4, 6, 0};
    // The element's position is in screen pixels (a screen-space canvas) and is converted
    // to the world through `camera`.
    bool canvasView = false;

protected:
    void Awake() override;
    void LateUpdate() override;
};
