// The rectangle of a UI element, placed relative to its parent's rectangle.
//
// The usual anchored-rect model. The anchors (anchorMin, anchorMax, each 0..1 of the parent's
// rectangle) mark a region of the parent; sizeDelta is how much larger than that region the
// element is; pivot (0..1 of the element's own rectangle) is the point that sits at
// anchoredPosition, measured from the anchor reference point (the anchors blended by the
// pivot). offsetMin/offsetMax are the same placement seen as the distances of the element's
// lower left and upper right corners from the anchors.
//
// The parent's rectangle is that of the parent object's RectTransform; for the object of a
// root Canvas it is the canvas (the screen, in canvas units); for an element with no UI
// parent it is the screen in pixels.
//
// Positions live in the object's Transform, not beside it: anchoredPosition is read from and
// written to transform().localPosition, so a tween that moves the Transform moves the
// element, and reading anchoredPosition afterwards shows the move. When the parent's
// rectangle, the anchors or the pivot change, localPosition is shifted so that
// anchoredPosition stays what it was (reparenting keeps anchoredPosition too).
//
// Spaces: `rect()` is in the element's local space, the pivot at (0, 0). World space of a
// screen-space canvas is screen pixels (origin bottom left, as the input's pointer), so
// world-to-screen is the identity without a camera. Conversions that take a camera treat
// world points as that camera's world (for UI placed in the world); nullptr means the canvas
// overlays the screen.
//
// Sizes are computed on demand, so a change of size is noticed where it can be seen: in the
// layout pass at the end of every frame (LateUpdate), which compares the rectangle's size with
// the size it had at the previous pass and raises onSizeChanged when they differ, whatever
// moved it (a sizeDelta or anchor write, a parent that grew, a layout, the canvas following a
// resized window). Sizes are watched only while someone listens: the first pass with a
// listener records the size without raising. A size that a later component of the same pass
// changes (a layout made after this element) is noticed at the next frame's pass.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {

class Camera;
class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    // A move of the object's transform is a layout change (see Scene::layoutVersion).
    static constexpr bool placesLayout = true;

    // The object's RectTransform, added when it has none.
    static RectTransform& On(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 value) { Change(sizeDelta_, value); }

    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 value);
    // The anchors, pivot, size and anchored position at once: what setting each in turn
    // gives, with one re-sync instead of one per field (a new element placed while the scene
    // is built re-syncs up its parents each time).
    void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
               Vector2 anchoredPosition);
    // anchoredPosition with the local z as depth.
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(Vector3 value);

    Vector2 offsetMin() const;
    void offsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 value);

    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // The rectangle of the parent, in the parent's local space.
    Rect parentRect() const;

    // Through the object's Transform.
    Vector3 localPosition() const;
    void localPosition(Vector3 value);
    Vector3 position() const;
    void position(Vector3 world);
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect worldRect() const;

    // The parent element's RectTransform, or nullptr.
    RectTransform* parentRectTransform() const;
    // The root canvas above (or on) this element, or nullptr.
    Canvas* canvas() const;

    // Brings this element and every element above it up to date with their parents'
    // rectangles (the canvas with the screen). Every query does this itself; it is public
    // for a renderer that walks the tree once per frame.
    void ForceUpdateRectTransforms() const;

    // Screen pixels to a point in the element's local space. False when the point cannot be
    // mapped (a collapsed element); localPoint is then (0, 0).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // Screen pixels to a world point on the element's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

    // The rectangle's size differs from the size it had at the previous layout pass. Most
    // rectangles have no listener and stay out of the frame's LateUpdate pass; the first
    // listener brings its rectangle back into it.
    class SizeChangedEvent : public Event<> {
    public:
        explicit SizeChangedEvent(RectTransform& owner) : owner_(&owner) {}
        template <class... Handler>
        decltype(auto) Add(Handler&&... handler) {
            owner_->RejoinLateUpdate();
            return Event<>::Add(std::forward<Handler>(handler)...);
        }

    private:
        RectTransform* owner_;
    };
    SizeChangedEvent onSizeChanged{*this};

protected:
    void LateUpdate() override;

private:
    // The anchor reference point in the parent's local space.
    Vector2 AnchorReference() const;
    // Shifts localPosition by however far the anchor reference moved since the last look.
    void Sync() const;
    // Writes a placement value, noting a layout change when it differs.
    void Change(Vector2& field, Vector2 value);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 reference_{};
    mutable bool synced_ = false;
    // rect() as last computed, with the layout version and screen it was computed at.
    mutable Rect rect_{};
    mutable uint64_t rectAt_ = 0;
    mutable Vector2 rectScreen_{};
    mutable Rect worldRect_;
    mutable uint64_t worldRectAt_ = 0;  // the layout version it was read at
    mutable Vector2 worldRectScreen_{};
    // The size at the last layout pass that had a listener.
    Vector2 watchedSize_{};
    bool watching_ = false;
};

}  // namespace Vorn::Platform
