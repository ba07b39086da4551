// Whether the pointer is over the interface, so that board and editor input can leave taps
// on buttons and panels alone. Both answer false when the scene has no event system.
#pragma once

class EventSystemEx {
public:
    EventSystemEx() = delete;

    // A UI raycast at the mouse position hits something, or a touch that began this frame is
    // over a UI element.
    static bool IsPointerOverUI();
    // A UI raycast at the mouse position hits something.
    static bool IsPointerOverUIObject();
};
