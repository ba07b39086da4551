// An interface for components that are dragged: the pointer goes down on the object (or on
// a child that has no drag handler of its own, such as a button in a scrolling strip) and
// moves while held. The event system raises:
// - OnBeginDrag once the held pointer has moved `EventSystem::pixelDragThreshold` pixels
//   from where it went down, so a shaky tap stays a tap;
// - OnDrag every frame the pointer moves after that, with the move since the last frame in
//   `delta`;
// - OnEndDrag when the pointer is released (its position is the release point), or when the
//   event system stops.
// A press that became a drag is no click: a button dragged away and back is not pressed.
// OnDrag of PointerHandler goes to drag handlers only between OnBeginDrag and OnEndDrag.
#pragma once

#include "platform/ui/PointerHandler.h"

namespace Vorn::Platform {

class DragHandler : public PointerHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}

protected:
    DragHandler() = default;
    DragHandler(const DragHandler&) = default;
    DragHandler& operator=(const DragHandler&) = default;
};

}  // namespace Vorn::Platform
