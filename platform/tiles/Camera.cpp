/*
 * Converts points between screen pixels and world units and finds the scene's main camera. The
 * short overloads fetch the engine's screen size and pass it to the explicit ones, which both take
 * the half sizes of the view from Extent and so undo each other while the view has an area.
 */
#include "platform/tiles/Camera.h"

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Vorn::Platform {

namespace {
struct ViewExtent {
    float halfWidth;
    float halfHeight;
    bool valid;
};

// The height is fixed and the width follows the aspect: size 5 on a 200 x 100 screen gives half
// sizes of 10 and 5. The negated tests also turn away NaN sides.
ViewExtent Extent(float orthographicSize, Vector2 screen) {
    if (!(screen.x > 0) || !(screen.y > 0))
        return {0, 0, false};
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * screen.x / screen.y;
    return {halfWidth, halfHeight, halfHeight != 0};
}
}  // namespace

Vector3 Camera::position() const {
    return transform().position();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pixels) const {
    return ScreenToWorldPoint(pixels, screenSize());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToScreenPoint(world, screenSize());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pixels, Vector2 screen) const {
    const Vector3 eye = position();
    const ViewExtent view = Extent(orthographicSize, screen);
    const float depth = eye.z - pixels.z;
    if (!(screen.x > 0) || !(screen.y > 0))
        return {eye.x, eye.y, depth};
    // With that view, pixel x 150 becomes 0.5 of the half width, 5 units right of the eye. A size
    // of 0 needs no guard here, as it only multiplies.
    return {eye.x + (pixels.x / screen.x * 2 - 1) * view.halfWidth,
            eye.y + (pixels.y / screen.y * 2 - 1) * view.halfHeight, depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screen) const {
    const Vector3 eye = position();
    const ViewExtent view = Extent(orthographicSize, screen);
    const float distance = eye.z - world.z;
    // Here the half sizes are divisors, so a size of 0 must leave early too.
    if (!view.valid)
        return {screen.x / 2, screen.y / 2, distance};
    return {((world.x - eye.x) / view.halfWidth + 1) / 2 * screen.x,
            ((world.y - eye.y) / view.halfHeight + 1) / 2 * screen.y, distance};
}

Vector2 Camera::screenSize() {
    Context* context = Context::current();
    if (!context || !context->engine)
        return {};
    return context->engine->backend().screenSize();
}

Camera* Camera::main() {
    Context* context = Context::current();
    if (!context || !context->engine)
        return nullptr;
    // If several cameras qualify, the scene's search order decides.
    for (Camera* camera : context->engine->scene().FindObjectsOfType<Camera>()) {
        if (camera->enabled() && camera->gameObject().tag() == mainCameraTag)
            return camera;
    }
    return nullptr;
}

}  // namespace Vorn::Platform
