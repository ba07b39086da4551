/*
 * Fits a root canvas to the screen by deriving a scale from the screen size and writing it, with
 * the screen's centre, into the object's transform. Awake does this once and LateUpdate repeats
 * it, so a changed screen or match value takes effect within a frame. Nothing is cached: each
 * query reads the engine's screen again.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1;
    // Not NaN-safe by Clamp alone: a NaN match compares false both ways.
    const float m = match >= 0 ? (match <= 1 ? match : 1) : 0;
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    // Blending exponents makes doubling and halving cancel out: a width ratio of 2 and a height
    // ratio of 0.5 with m = 0.5 give exponent 0 and scale 1, where a plain average would give
    // 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * m);
}

Vector2 Canvas::screenSize() {
    if (Context* context = Context::current(); context && context->engine) {
        return context->engine->backend().screenSize();
    }
    return {};
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(screenSize(), referenceResolution, matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    const Vector2 screen = screenSize();
    const float scale = scaleFactor();
    return {screen.x / scale, screen.y / scale};
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, so the object's own canvas does not count against itself.
    for (const GameObject* object = gameObject().parent(); object; object = object->parent()) {
        if (object->GetComponent<Canvas>())
            return false;
    }
    return true;
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::On(gameObject());
}

void Canvas::Refresh() const {
    if (!isRootCanvas())
        return;
    const Vector2 screen = screenSize();
    const float scale = scaleFactor();
    Transform& t = transform();
    // Only x and y are placed; z keeps its value.
    t.position({screen.x * 0.5f, screen.y * 0.5f, t.position().z});
    t.localRotationZ(0);
    t.localScale({scale, scale, 1});
}

void Canvas::Awake() {
    RectTransform::On(gameObject());
    Refresh();
}

void Canvas::LateUpdate() {
    Refresh();
}

}  // namespace Vorn::Platform
