// The UI's pointer hub: which elements lie under a screen point, and the pointer's presses
// delivered to buttons, sliders and other pointer handlers.
//
// How it runs: an EventSystem is a component a scene carries (one per scene). When the first
// one wakes in an engine, it registers a frame step with the engine, which runs once per
// frame after every Update and the routines and before LateUpdate, and hands the frame's
// primary pointer (mouse or first finger) to the current event system. So clicks land in a
// fixed place in the frame whatever order the components were made in, and a handler that
// changes the scene does it before the layouts and the drawing of that frame. A scene
// without an event system gets no presses delivered and nothing counts as over the UI.
//
// Presses: a press goes to the topmost element under the pointer, or, when that object has
// no pointer handler, to the nearest parent that has one. Its release goes to the same
// object; if the pointer is over that object again at release, the release is a click.
//
// Drags: the drag of a press goes to the nearest object, from the topmost element up, that
// has a DragHandler; it may differ from the object the press went to (a button inside a
// scrolling strip: the button hears the press, the strip the drag). Once the pointer has
// moved `pixelDragThreshold` from where it went down, the drag begins, and the release is no
// longer a click (see DragHandler.h).
//
// RaycastAll reports every element the pointer would hit, topmost first: higher canvas
// sorting orders first, then the later drawn (later in the scene's tree, children after
// their parents). Hit are: graphics with raycastTarget set, and objects with an enabled
// pointer handler and no graphic (by their own rectangle); on active objects, under an
// enabled root Canvas, inside their rectangle, with no CanvasGroup above that lets the
// pointer through.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace Vorn::Platform {

class EventSystem : public Component {
public:
    // The event system enabled most recently that is still enabled; else the first active
    // one in the scene; nullptr when there is none.
    static EventSystem* current();

    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) const;

    // Whether the primary pointer is over a UI element.
    bool IsPointerOverGameObject() const;
    // Whether the pointer with this id (a touch's finger id, or -1 for the mouse) is over a
    // UI element now; false for a finger that is not touching.
    bool IsPointerOverGameObject(int pointerId) const;

    // How far the held pointer must move, in pixels, before a press becomes a drag.
    float pixelDragThreshold = 10;

    // The object the held pointer went down on, or nullptr.
    GameObject* pressedObject() const { return press_.get(); }
    // The object being dragged, or nullptr when no drag is going on.
    GameObject* draggedObject() const { return dragging_ ? drag_.get() : nullptr; }

    // Delivers this frame's pointer input. The frame step calls it; tests of a lone event
    // system may call it themselves.
    void Process();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EndDrag(Vector2 position);

    // The last few raycasts: the same point over an unchanged layout hits the same elements,
    // so the frame's several questions about a still pointer cost one walk of the tree.
    struct Remembered {
        Vector2 point;
        Vector2 screen;
        uint64_t layoutVersion = 0;
        std::vector<RaycastResult> results;
    };
    mutable std::array<Remembered, 4> remembered_;
    mutable size_t nextRemembered_ = 0;

    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    bool dragging_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

}  // namespace Vorn::Platform
