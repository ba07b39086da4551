// An interface for components that hear the pointer through the event system. A component
// derives from Component and from this, and overrides the notices it wants:
// - OnPointerDown: the pointer went down over the object (or over a child that has no
//   handler of its own).
// - OnDrag: every frame the pointer moved while held after going down on the object (for a
//   DragHandler, only while a drag is going on; see DragHandler.h).
// - OnPointerUp: the pointer that went down on the object was released, wherever it is now.
// - OnPointerClick: that release happened over the same object.
// An object with a handler but no Graphic is hit by its own rectangle, so a bare touch area
// needs no invisible image.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace Vorn::Platform {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace Vorn::Platform
