/*
 * Tracks one pointer gesture across frames: Update stores the screen position of a press, waits
 * for the release, then measures the drag and passes a unit cell to onSwipe. Length is judged in
 * world units, direction in screen pixels. The press flag carries the gesture from frame to frame,
 * so a release with no recorded press is ignored.
 */
#include "board/SwipeDetector.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "ui/EventSystemEx.h"

namespace Vorn {

using Platform::Camera;
using Platform::Input;
using Platform::Vector3;

namespace {
const char* Name(SwipeDetector::DraggedDirection direction) {
    switch (direction) {
        case SwipeDetector::Up:
            return "Up";
        case SwipeDetector::Down:
            return "Down";
        case SwipeDetector::Right:
            return "Right";
        case SwipeDetector::Left:
            return "Left";
    }
    return "";
}
}  // namespace

void SwipeDetector::Start() {
    if (!camera)
        camera = Camera::main();
}

void SwipeDetector::Update() {
    if (!check || EventSystemEx::IsPointerOverUI())
        return;
    const Input& input = Input::current();
    const auto pointer = input.mousePosition();
    const Vector3 screen{pointer.x, pointer.y, 0};
    // This branch does not return, so a press and release in the same frame still reach the
    // release test.
    if (input.GetMouseButtonDown(0)) {
        pressPos = screen;
        press = true;
    } else if (!press) {
        return;
    }
    if (!input.GetMouseButtonUp(0))
        return;
    press = false;

    // The camera may have gone since Start; the main camera stands in, and without any camera
    // a drag cannot be measured in cells.
    Camera* view = camera ? camera.get() : Camera::main();
    if (!view)
        return;
    // Both ends are converted now, through one view, so camera movement during the drag adds no
    // distance.
    const Vector3 from = view->ScreenToWorldPoint(pressPos);
    const Vector3 to = view->ScreenToWorldPoint(screen);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (std::sqrt(dx * dx + dy * dy) < minDist)
        return;

    const Vector3 drag = screen - pressPos;
    const float length = drag.magnitude();
    // A zero drag gets here only when minDist is zero or less; it stays a zero vector and comes
    // out as Down. A drag of (30, -40) becomes (0.6, -0.8), also Down.
    const DraggedDirection direction =
        GetDragDirection(length > 0 ? drag * (1 / length) : Vector3{});
    if (!onSwipe.empty())
        onSwipe.Invoke(GetDragDirection(direction));
}

SwipeDetector::DraggedDirection SwipeDetector::GetDragDirection(Vector3 dragVector) const {
    DraggedDirection direction;
    if (std::abs(dragVector.x) > std::abs(dragVector.y))
        direction = dragVector.x > 0 ? Right : Left;
    else
        direction = dragVector.y > 0 ? Up : Down;
    if (debug)
        Platform::Log::Info(Name(direction));
    return direction;
}

Cell SwipeDetector::GetDragDirection(DraggedDirection direction) {
    switch (direction) {
        case Up:
            return Cell::up();
        case Down:
            return Cell::down();
        case Right:
            return Cell::right();
        case Left:
            return Cell::left();
    }
    return Cell::zero();
}

}  // namespace Vorn
