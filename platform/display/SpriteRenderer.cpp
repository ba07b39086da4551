/*
 * Derives visibility and world corners from the object's current state on each call, caching
 * nothing.
 */
#include "platform/display/SpriteRenderer.h"

#include "platform/core/GameObject.h"

namespace Vorn::Platform {

bool SpriteRenderer::visible() const {
    return isActiveAndEnabled();
}

std::array<Vector3, 4> SpriteRenderer::GetWorldCorners() const {
    // A size of 4 by 2 puts the lower left corner at (-2, -1) before the transform applies.
    const float halfWidth = size.x * 0.5f;
    const float halfHeight = size.y * 0.5f;
    const Transform& t = transform();
    return {t.TransformPoint({-halfWidth, -halfHeight, 0}),
            t.TransformPoint({-halfWidth, halfHeight, 0}),
            t.TransformPoint({halfWidth, halfHeight, 0}),
            t.TransformPoint({halfWidth, -halfHeight, 0})};
}

}  // namespace Vorn::Platform
