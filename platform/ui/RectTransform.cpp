/*
 * Turns anchors, pivot and size into a local rectangle and keeps the object's Transform in step
 * with the parent's rectangle. Sync holds the central rule: it remembers the anchor reference it
 * last saw and shifts localPosition by however far that has moved, so the anchored position
 * survives a parent's change. Position reads and writes therefore sync first, and world-space
 * queries sync the chain of ancestors. Rectangles are computed on demand and cached against a
 * version counter and the screen size.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tiles/Camera.h"
#include "platform/ui/Canvas.h"

namespace Vorn::Platform {

namespace {
Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 Min(Rect r) {
    return {r.x, r.y};
}
Vector2 Size(Rect r) {
    return {r.width, r.height};
}

// Null also for a canvas that is not a root, so its object is laid out like an ordinary element.
Canvas* RootCanvasOn(const GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// Centred on the origin: a canvas of 800 by 600 starts at (-400, -300).
Rect CanvasRect(const Canvas& canvas) {
    const Vector2 size = canvas.size();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}
}  // namespace

RectTransform& RectTransform::On(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>())
        return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::anchorMin(Vector2 value) {
    if (value == anchorMin_)
        return;
    // The first sync records the reference under the old anchors; the second shifts localPosition
    // to the new one. In a parent 200 wide with pivot 0.5 and both anchors at 0.5, setting
    // anchorMin.x to 0 moves the blend from 0.5 to 0.25 and the element 50 to the left. Without
    // the first sync, an element never synced would take the new reference as its start and stay
    // put.
    Sync();
    Change(anchorMin_, value);
    Sync();
}

void RectTransform::anchorMax(Vector2 value) {
    if (value == anchorMax_)
        return;
    Sync();
    Change(anchorMax_, value);
    Sync();
}

void RectTransform::pivot(Vector2 value) {
    if (value == pivot_)
        return;
    // With equal anchors the pivot has no effect on the reference: localPosition stays and the
    // rectangle shifts around it. With anchors apart the second sync moves localPosition too.
    Sync();
    Change(pivot_, value);
    Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = anchoredPosition3D();
    return {p.x, p.y};
}

void RectTransform::anchoredPosition(Vector2 value) {
    anchoredPosition3D({value.x, value.y, transform().localPosition().z});
}

void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                          Vector2 anchoredPosition) {
    // The anchored position is set last and whole, so the re-syncs the other fields would
    // each make are overwritten by it: one, inside its setter, gives the same place.
    Change(anchorMin_, anchorMin);
    Change(anchorMax_, anchorMax);
    Change(pivot_, pivot);
    Change(sizeDelta_, sizeDelta);
    this->anchoredPosition(anchoredPosition);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    const Vector3 local = transform().localPosition();
    // With the reference at x 50 and localPosition at x 80, the anchored x is 30.
    return {local.x - reference_.x, local.y - reference_.y, local.z};
}

void RectTransform::anchoredPosition3D(Vector3 value) {
    Sync();
    transform().localPosition({reference_.x + value.x, reference_.y + value.y, value.z});
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Scale(sizeDelta_, pivot_);
}

void RectTransform::offsetMin(Vector2 value) {
    const Vector2 shift = value - offsetMin();
    // The upper right corner stays. With pivot 0.5, anchored x 0 and sizeDelta.x 100, raising
    // offsetMin.x from -50 to -30 is a shift of 20: sizeDelta.x becomes 80 and the anchored x 10,
    // so offsetMax.x is still 50.
    Change(sizeDelta_, sizeDelta_ - shift);
    anchoredPosition(anchoredPosition() + Scale(shift, Vector2{1 - pivot_.x, 1 - pivot_.y}));
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Scale(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::offsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    // The mirror case: the size grows by the shift and the position takes the pivot's share of it,
    // which leaves offsetMin as it was.
    Change(sizeDelta_, sizeDelta_ + shift);
    anchoredPosition(anchoredPosition() + Scale(shift, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = parentRect();
    Vector2 value = sizeDelta_;
    if (axis == Axis::Horizontal) {
        // In a parent 400 wide with anchors at 0.25 and 0.75 the region between them is 200, so a
        // size of 150 is stored as -50.
        value.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        value.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
    Change(sizeDelta_, value);
}

// Anchors, pivot and sizeDelta are all written through here, because rect() returns its cached
// value until the version or the screen changes. An equal value notes nothing.
void RectTransform::Change(Vector2& field, Vector2 value) {
    if (field == value)
        return;
    field = value;
    scene().NoteLayoutChange();
}

Rect RectTransform::rect() const {
    // The rectangle follows the anchors, pivot and size, the parents' rectangles and the
    // screen: the structure of the scene's layout and the screen size, never a placement.
    const uint64_t version = scene().structureVersion();
    const Vector2 screen = Canvas::screenSize();
    if (rectAt_ == version && rectScreen_ == screen)
        return rect_;
    // The object of a root canvas takes the canvas size; its own anchors, pivot and sizeDelta are
    // ignored.
    if (const Canvas* canvas = RootCanvasOn(gameObject())) {
        rect_ = CanvasRect(*canvas);
    } else {
        // This recurses up the tree through the parent's rect(), each level keeping its own cache.
        // For a parent 400 wide, anchors 0 and 1 with sizeDelta.x -20 give a width of 380, and
        // pivot 0.25 puts the left edge at -95.
        const Rect parent = parentRect();
        const Vector2 size = Scale(anchorMax_ - anchorMin_, Size(parent)) + sizeDelta_;
        rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    }
    rectAt_ = version;
    rectScreen_ = screen;
    return rect_;
}

// Only the direct parent counts: below a plain object an element is measured against the screen,
// even with a canvas higher up. The screen's rectangle starts at (0, 0), whereas a canvas is
// centred.
Rect RectTransform::parentRect() const {
    if (const GameObject* parent = gameObject().parent()) {
        if (const auto* rect = parent->GetComponent<RectTransform>())
            return rect->rect();
        // A canvas that has not woken yet has no RectTransform of its own.
        if (const Canvas* canvas = RootCanvasOn(*parent))
            return CanvasRect(*canvas);
    }
    const Vector2 screen = Canvas::screenSize();
    return {0, 0, screen.x, screen.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = parentRect();
    // For a parent starting at x -200 and 400 wide, anchors 0.25 and 0.75 with pivot 0.5 blend to
    // 0.5, so the reference is x 0.
    const Vector2 blend = anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_);
    return Min(parent) + Scale(blend, Size(parent));
}

void RectTransform::Sync() const {
    // A root canvas has no anchor reference to follow, so it is refreshed instead.
    if (const Canvas* canvas = RootCanvasOn(gameObject())) {
        canvas->Refresh();
        return;
    }
    const Vector2 reference = AnchorReference();
    // The first look only records the reference and accepts localPosition as it stands; a shift
    // measured from the zero default would displace the element.
    if (!synced_) {
        reference_ = reference;
        synced_ = true;
        return;
    }
    if (reference == reference_)
        return;
    // A reference that moved from 50 to 70 adds 20 to localPosition.x, so the difference between
    // them, the anchored x, is unchanged.
    Vector3 local = transform().localPosition();
    local.x += reference.x - reference_.x;
    local.y += reference.y - reference_.y;
    transform().localPosition(local);
    reference_ = reference;
}

// World space combines the local placements of all ancestors, so one stale parent would displace
// the result. Objects with neither a RectTransform nor a root canvas are passed over and the walk
// goes on.
void RectTransform::ForceUpdateRectTransforms() const {
    for (const GameObject* object = &gameObject(); object; object = object->parent()) {
        if (const auto* rect = object->GetComponent<RectTransform>()) {
            rect->Sync();
        } else if (const Canvas* canvas = RootCanvasOn(*object)) {
            canvas->Refresh();
        }
    }
}

Vector3 RectTransform::localPosition() const {
    Sync();
    return transform().localPosition();
}

void RectTransform::localPosition(Vector3 value) {
    // A pending shift has to be applied before the write; otherwise the next sync would add it to
    // the new value.
    Sync();
    transform().localPosition(value);
}

Vector3 RectTransform::position() const {
    ForceUpdateRectTransforms();
    return transform().position();
}

void RectTransform::position(Vector3 world) {
    // The ancestors are settled first, or a later sync of one of them would carry the element away
    // from the requested point.
    ForceUpdateRectTransforms();
    transform().position(world);
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
    ForceUpdateRectTransforms();
    return transform().TransformPoint(local);
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    ForceUpdateRectTransforms();
    return transform().InverseTransformPoint(world);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    ForceUpdateRectTransforms();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::worldRect() const {
    // Hit tests ask for it of every element under a point, several times a frame: it holds
    // while the layout and the screen stay.
    const uint64_t version = scene().layoutVersion();
    const Vector2 screen = Canvas::screenSize();
    if (worldRectAt_ == version && worldRectScreen_ == screen)
        return worldRect_;
    const auto corners = GetWorldCorners();
    // All four corners are compared, because rotation or a negative scale can make any of them the
    // lowest or leftmost.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    worldRect_ = {minX, minY, maxX - minX, maxY - minY};
    worldRectAt_ = scene().layoutVersion();  // reading it may have synced a rectangle
    worldRectScreen_ = screen;
    return worldRect_;
}

void RectTransform::LateUpdate() {
    if (onSizeChanged.empty()) {
        // Forgetting the recorded size makes the next listener start from a fresh one, with no
        // event for changes made while nobody listened.
        watching_ = false;
        Component::LateUpdate();  // out of the pass until a listener comes
        return;
    }
    const Rect r = rect();
    const Vector2 size{r.width, r.height};
    const bool changed = watching_ && size != watchedSize_;
    // Stored before the handlers run, so a resize made by a handler is compared with this size at
    // the next pass.
    watchedSize_ = size;
    watching_ = true;
    if (changed)
        onSizeChanged.Invoke();
}

RectTransform* RectTransform::parentRectTransform() const {
    const GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// The walk does not stop at the first canvas: a higher one replaces it, so the topmost is
// returned.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* object = &gameObject(); object; object = object->parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>())
            found = canvas;
    }
    return found;
}

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                       Vector2 screenPoint, const Camera* camera,
                                                       Vector3& worldPoint) {
    // Elements only turn about z, so the element's plane is z = its world depth.
    const float depth = rect.position().z;
    // The camera supplies only x and y; its z is replaced by the element's depth.
    if (camera) {
        const Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
        worldPoint = {world.x, world.y, depth};
    } else {
        worldPoint = {screenPoint.x, screenPoint.y, depth};
    }
    return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                       Vector2 screenPoint, const Camera* camera,
                                                       Vector2& localPoint) {
    localPoint = {};
    rect.ForceUpdateRectTransforms();
    const Vector3 scale = rect.transform().lossyScale();
    // A zero scale on either axis collapses the element, and no inverse exists to map the point
    // back.
    if (scale.x == 0 || scale.y == 0)
        return false;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
        return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera) {
    // Without a camera the screen is the world: a point outside the bounds of the corners is
    // outside the rectangle, however it is turned, and most of a hit test's elements are.
    if (!camera) {
        constexpr float slack = 0.01f;  // the corners and the test round apart
        // This only rejects early: a point within the bounds of a turned element can still miss
        // it, so points that pass go on to the exact test.
        const Rect bounds = rect.worldRect();
        if (screenPoint.x < bounds.x - slack || screenPoint.y < bounds.y - slack ||
            screenPoint.x > bounds.x + bounds.width + slack ||
            screenPoint.y > bounds.y + bounds.height + slack)
            return false;
    }
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
        return false;
    // The local point has rotation and scale undone, so a plain rectangle test is exact here.
    return rect.rect().Contains(local);
}

Vector2 RectTransform::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera)
        return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace Vorn::Platform
