// The base of UI elements that draw something (images, texts): a tint colour and whether the
// element catches the pointer. Raycasts hit a graphic whose `raycastTarget` is set, whose
// object is active, that sits under an enabled root Canvas and inside its RectTransform's
// rectangle, and that no CanvasGroup above has told to let the pointer through. A graphic on
// an object without a RectTransform is drawn by no canvas and is never hit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/ui/LayoutField.h"

namespace Vorn::Platform {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    // A control's state (hovered, pressed, focused) lightens or darkens what it draws apart
    // from `color`, so a tween of the colour and the state never overwrite each other.
    // Channels above 1 lighten; the renderer clamps the product.
    Color stateTint = Color::white();
    LayoutField<bool> raycastTarget = true;

    RectTransform* rectTransform() const;
    // color.a times the alpha of every CanvasGroup above: what the renderer draws with.
    float effectiveAlpha() const;
    // Whether a screen point falls inside the element's rectangle (ignoring raycastTarget).
    bool Contains(Vector2 screenPoint) const;

protected:
    Graphic() = default;
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}
};

}  // namespace Vorn::Platform
