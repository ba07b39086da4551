// A UI element the player drags to another place among its siblings: while it is dragged it
// takes the place of whichever sibling lies under the pointer, so the layout around it opens
// a gap there as the finger moves, and at the release `onReordered` tells the owner that the
// order of the siblings changed (nothing is raised for a drag that ends where it began).
//
// The element is lifted while it moves (scaled by `dragScale`) and put back at the release,
// or when it is disabled mid-drag. Only active siblings with a RectTransform are places to
// move to, and of those that carry a DragReorder, only the ones whose DragReorder is enabled:
// a sibling with a disabled one is pinned, neither dragged nor displaced by a drop on it. The
// new place is the element's sibling index, which layouts and hierarchy walks follow.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"
#include "platform/ui/DragHandler.h"

namespace Vorn::Platform {

class DragReorder : public Component, public DragHandler {
public:
    float dragScale = 1.1f;
    Event<> onReordered;

    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    // Puts the element back to its resting size; true when a drag was going on.
    bool Drop();

    bool dragging_ = false;
    int startIndex_ = 0;
    Vector3 restingScale_{1, 1, 1};
};

}  // namespace Vorn::Platform
