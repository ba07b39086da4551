/*
 * Works out an element's opacity and hit area from its object's components on each call, so
 * nothing here is cached; without a RectTransform no point counts as inside.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Platform {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

float Graphic::effectiveAlpha() const {
    return color.a * CanvasGroup::EffectiveAlpha(gameObject());
}

bool Graphic::Contains(Vector2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    return rect && RectTransform::RectangleContainsScreenPoint(*rect, screenPoint);
}

}  // namespace Vorn::Platform
