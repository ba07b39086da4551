// Turns a press and release of the primary pointer into a swipe direction. A release at
// least `minDist` world units (cells) from the press is a swipe; its direction is the drag's
// dominant axis, ties going to the vertical one. Pointer activity over the UI is ignored.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"
#include "platform/tiles/Camera.h"
#include "platform/tiles/Cell.h"

namespace Vorn {

class SwipeDetector : public Platform::Component {
public:
    enum DraggedDirection : int { Up = 0, Down = 1, Right = 2, Left = 3 };

    bool debug = false;  // log each recognised direction
    bool check = false;  // recognition is on
    Platform::Vector3 pressPos{};
    float minDist = 1.0f;
    // Converts screen positions to world points; the main camera when none is set.
    Platform::Ref<Platform::Camera> camera;
    Platform::Event<Cell> onSwipe;
    bool press = false;

    DraggedDirection GetDragDirection(Platform::Vector3 dragVector) const;
    // The unit direction; (0, 0, 0) for a value outside the enumeration.
    static Cell GetDragDirection(DraggedDirection direction);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Vorn
