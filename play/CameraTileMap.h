// Frames the board with an orthographic camera: from the board size in cells and the screen's
// aspect it sets the camera's orthographic size (half the visible height, in world units) and
// centres the camera over the cell rectangle from (0, 0) to the board size.
//
// The game flow writes `map` and `tilemapSize` at every level start; writing them does not
// refit. The fit runs once when the component is first activated and then every frame while
// `inUpdate` is set, so a component without `inUpdate` keeps its first fit.
//
// The board ratio is the whole-number quotient of rows by columns on purpose: boards a little
// taller than wide are framed by their width like square ones, and only clearly tall boards
// (twice as tall or more) are scaled to the height.
//
// Nothing is changed without a board to frame: no `map`, a zero size, a board without columns
// or with a negative size, or a screen with no pixels along either side (a minimised window)
// leaves the camera where it is.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/tiles/Cell.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::MultiMap::TsMapSystem {

class CameraTileMap : public Platform::Component {
public:
    // World units added to the computed size.
    float offsetRatio = 0;
    // Added to the computed camera position, z included (so an every-frame fit with a non-zero
    // z keeps moving the camera along z).
    Platform::Vector3 offset{};
    // When set, its world position is taken off the board centre.
    Platform::Ref<Platform::RectTransform> transformRect;
    Platform::Ref<Platform::BoardLayer> map;
    bool inUpdate = false;
    Size2 tilemapSize{8, 8};
    // The fitted camera; when unset at first activation, the camera on this object, and
    // failing that the scene's main camera at each fit.
    Platform::Ref<Platform::Camera> camera;
    // Receives the same orthographic size.
    Platform::Ref<Platform::Camera> cloneCameraSize;

    // Results of the last fit, kept for inspection.
    float screenRatio = 0;
    float targetRatio = 0;
    float differenceInSize = 0;
    Platform::Vector3 newPos{};

    // Recomputes and applies the camera's size and position.
    void UpdateValue();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Vorn::MultiMap::TsMapSystem
