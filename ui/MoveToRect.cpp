/*
 * Turns the element's position into a world position and moves the object there, once the camera
 * is settled in Awake.
 */
#include "ui/MoveToRect.h"

#include "platform/core/GameObject.h"
#include "platform/tiles/Camera.h"
#include "platform/ui/RectTransform.h"

using Vorn::Platform::Camera;
using Vorn::Platform::Ref;
using Vorn::Platform::Vector3;

void MoveToRect::Awake() {
    if (!camera)
        camera = Ref<Camera>(Camera::main());
}

void MoveToRect::LateUpdate() {
    if (!targetRect || !moveObject)
        return;
    Vector3 p = targetRect->position();
    if (canvasView) {
        // A camera that went away since waking gives way to whichever is main now.
        Camera* through = camera ? camera.get() : Camera::main();
        // With no camera to convert through, the object stays where it was.
        if (!through)
            return;
        p = through->ScreenToWorldPoint(p);
    }
    newPosition = p - offset;
    // Replaces the z left by the conversion and the subtraction, so offset.z has no effect.
    newPosition.z = moveObject->transform().position().z;
    moveObject->transform().position(newPosition);
}
