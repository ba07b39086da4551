// A screen-space canvas: the root of a tree of UI elements, drawn over the world.
//
// Layouts are authored for a 1080 x 1920 portrait reference. The canvas scales that to the
// current screen: scaleFactor() blends the width ratio and the height ratio in log space by
// `matchWidthOrHeight` (0 = follow the width, 1 = follow the height). The default follows the
// width: phones differ far more in height than in width relative to the reference, and
// following the width keeps rows of buttons and the level grid inside the screen on every
// tall phone, while the extra height goes to the stretching parts of the layout.
//
// The canvas rectangle is the screen in canvas units (screen size / scaleFactor), pivot in
// the middle. The canvas keeps its object at the screen's centre in pixels, scaled by
// scaleFactor, so world space under a root canvas is screen pixels. A canvas below another
// canvas is an ordinary element of its parent; only root canvases place themselves.
//
// Higher sorting orders are drawn, and hit by the pointer, above lower ones.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/ui/LayoutField.h"

namespace Vorn::Platform {

class RectTransform;

class Canvas : public Component {
public:
    // A move of the object's transform is a layout change (see Scene::layoutVersion).
    static constexpr bool placesLayout = true;
    static constexpr Vector2 referenceResolution{1080, 1920};

    LayoutField<float> matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    // For the running engine's screen; 1 when no screen is known.
    float scaleFactor() const;
    // The scale for a screen and reference; 1 when either has a side of 0 or less.
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);

    // The canvas rectangle's size in canvas units.
    Vector2 size() const;
    // The screen in pixels, (0, 0) with no engine.
    static Vector2 screenSize();

    bool isRootCanvas() const;
    // The object's RectTransform (added on Awake when missing).
    RectTransform& rectTransform() const;

    // Puts a root canvas's object at the centre of the screen with the current scale.
    void Refresh() const;

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Vorn::Platform
