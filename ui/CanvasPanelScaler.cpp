/*
 * Listens to its own rectangle's size signal between OnEnable and OnDisable, and answers it by
 * copying the base rectangle's size to the listed panels. The size is read from the base at that
 * moment, as the signal carries none.
 */
#include "ui/CanvasPanelScaler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

using Vorn::Platform::Rect;
using Vorn::Platform::RectTransform;
using Vorn::Platform::Vector2;

void CanvasPanelScaler::Change(Vector2 newSize) {
    for (const auto& entry : toChange) {
        RectTransform* panel = entry.get();
        if (!panel)
            continue;
        if (changeWidth)
            panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, newSize.x);
        if (changeHeight)
            panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, newSize.y);
    }
}

void CanvasPanelScaler::OnEnable() {
    RectTransform::On(gameObject()).onSizeChanged.Add(this, &CanvasPanelScaler::Resize);
}

void CanvasPanelScaler::Start() {
    // The rectangle has had its first size since before the scene was built; nothing will
    // report it as a change.
    Resize();
}

void CanvasPanelScaler::OnDisable() {
    if (auto* own = GetComponent<RectTransform>())
        own->onSizeChanged.Remove(this, &CanvasPanelScaler::Resize);
}

void CanvasPanelScaler::Resize() {
    if (baseTransform) {
        const Rect base = baseTransform->rect();
        Change({base.width, base.height});
    }
    // Raised even when no base is set, so listeners still hear of the resize although no panel was
    // given a new size.
    onChangeSize.Invoke();
}
