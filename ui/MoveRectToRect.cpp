/*
 * Reads the target's anchored position and writes it to the follower, skipping frames while either
 * is unset.
 */
#include "ui/MoveRectToRect.h"

#include "platform/ui/RectTransform.h"

void MoveRectToRect::LateUpdate() {
    if (!targetRect || !moveRect)
        return;
    const Vorn::Platform::Vector2 at = targetRect->anchoredPosition();
    newPosition = {at.x, at.y, 0};
    moveRect->anchoredPosition({newPosition.x, newPosition.y});
}
