/*
 * Fits the camera in UpdateValue, which Awake and Update call. Its checks come before the first
 * write, so a refused fit also leaves the kept results as they were. The size is set first, then
 * the position.
 */
#include "play/CameraTileMap.h"

#include "platform/core/GameObject.h"

namespace Vorn::MultiMap::TsMapSystem {

using Platform::Camera;
using Platform::Vector2;
using Platform::Vector3;

void CameraTileMap::Awake() {
    if (!camera)
        camera = GetComponent<Camera>();
    UpdateValue();
}

void CameraTileMap::Update() {
    if (inUpdate)
        UpdateValue();
}

void CameraTileMap::UpdateValue() {
    if (!map)
        return;
    const int x = tilemapSize.x;
    const int y = tilemapSize.y;
    // A size without columns has no ratio; a negative one is no board at all.
    if (x <= 0 || y < 0)
        return;
    Camera* fitted = camera ? camera.get() : Camera::main();
    if (!fitted)
        return;
    const Vector2 screen = Camera::screenSize();
    if (!(screen.x > 0) || !(screen.y > 0))
        return;

    screenRatio = screen.y / screen.x;
    targetRatio = static_cast<float>(y / x);
    float size = 0;
    // With no offsetRatio, an 8 by 8 board on a 1080 by 1920 screen compares 1.78 with 1: size 8
    // shows 16 units of height and 9 of width.
    if (screenRatio >= targetRatio) {
        size = static_cast<float>(x) + offsetRatio;
    } else {
        differenceInSize = targetRatio / screenRatio + offsetRatio;
        size = differenceInSize * (static_cast<float>(x) * 0.5f);
    }
    fitted->orthographicSize = size;
    if (cloneCameraSize)
        cloneCameraSize->orthographicSize = fitted->orthographicSize;

    newPos = Vector3{static_cast<float>(x) / 2, static_cast<float>(y) / 2, 0};
    if (transformRect)
        newPos = newPos - transformRect->position();
    // Replaces whatever z transformRect brought in with the camera's own; offset comes afterwards
    // so that its z still counts.
    newPos.z = fitted->transform().position().z;
    newPos = newPos + offset;
    fitted->transform().position(newPos);
}

}  // namespace Vorn::MultiMap::TsMapSystem
