#include "app/BoardFraming.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tiles/Camera.h"
#include "play/CameraTileMap.h"

namespace Vorn::App {

using Platform::Camera;

namespace {

bool Shown(const Platform::Ref<Platform::RectTransform>& bar) {
    return bar && bar->gameObject().activeInHierarchy();
}

}  // namespace

BoardFraming::Inputs BoardFraming::Current() const {
    Inputs in;
    in.screen = Camera::screenSize();
    if (const auto* fit = cameraFit.get()) {
        in.board = fit->tilemapSize;
        in.map = fit->map.get();
    }
    float left = 0;
    float low = 0;
    float right = in.screen.x;
    float high = in.screen.y;
    // The bars are read where they stand when the area is in view: while the screen that
    // holds them slides in or out, the board keeps the frame it will have.
    float shift = 0;
    if (Shown(area)) {
        const Platform::Rect r = area->worldRect();
        shift = r.x;
        low = std::max(low, r.y);
        right = std::min(right, r.width);
        high = std::min(high, r.y + r.height);
    }
    if (Shown(bottomBar)) {
        const Platform::Rect r = bottomBar->worldRect();
        low = std::max(low, r.y + r.height);
    }
    if (Shown(topBar))
        high = std::min(high, topBar->worldRect().y);
    if (Shown(leftBar)) {
        const Platform::Rect r = leftBar->worldRect();
        left = std::max(left, r.x + r.width - shift);
    }
    if (Shown(rightBar))
        right = std::min(right, rightBar->worldRect().x - shift);
    // Bars that leave next to nothing (a window squashed flat) would shrink the board to a
    // speck; the whole screen is the better frame then.
    if (high - low < in.screen.y * 0.25f) {
        low = 0;
        high = in.screen.y;
    }
    if (right - left < in.screen.x * 0.25f) {
        left = 0;
        right = in.screen.x;
    }
    in.free = {left, low, right - left, high - low};
    return in;
}

void BoardFraming::LateUpdate() {
    // The bars and the area move only with the layout; the board is looked at every frame.
    const auto* fit = cameraFit.get();
    const bool boardAsFitted =
        fit && fit->tilemapSize == fitted_.board && fit->map.get() == fitted_.map;
    const bool barsMoved = checkedFor_.Changed(
        scene(), {area.get(), topBar.get(), bottomBar.get(), leftBar.get(), rightBar.get()});
    if (!barsMoved && everFitted_ && boardAsFitted)
        return;
    if (!everFitted_ || !(Current() == fitted_))
        Refit();
}

void BoardFraming::Refit() {
    auto* fit = cameraFit.get();
    if (!fit)
        return;
    const Inputs in = Current();
    fitted_ = in;
    everFitted_ = true;
    free_ = in.free;
    Camera* camera = fit->camera ? fit->camera.get() : Camera::main();
    if (!in.map || !camera || in.board.x <= 0 || in.board.y <= 0 || !(in.screen.x > 0) ||
        !(in.screen.y > 0))
        return;

    // The plain fit first: its size is what the knobs are measured against.
    fit->offsetRatio = 0;
    fit->offset = {};
    fit->UpdateValue();
    const float plain = camera->orthographicSize;
    if (!(plain > 0))
        return;

    // The largest cell, in pixels, that keeps the board inside the free area.
    const Platform::Rect& free = in.free;
    const float cell = std::min(free.height * fill / static_cast<float>(in.board.y),
                                free.width * fill / static_cast<float>(in.board.x));
    // The plain fit frames the board on the whole screen; the free area may want a wider
    // view (bars over the board) or a closer one (a wide screen with the bars beside it).
    const float size = in.screen.y / (2 * cell);
    // CameraTileMap adds offsetRatio to the size itself when the screen is the taller shape,
    // and to a multiplier of half the board's width otherwise.
    fit->offsetRatio = fit->screenRatio >= fit->targetRatio
                           ? size - plain
                           : (size - plain) * 2 / static_cast<float>(in.board.x);
    // The free area's middle, not the screen's: the view goes up when the area lies low,
    // and right when it lies to the left.
    const float pixelsPerUnit = in.screen.y / (2 * size);
    fit->offset = {(in.screen.x / 2 - (free.x + free.width / 2)) / pixelsPerUnit,
                   (in.screen.y / 2 - (free.y + free.height / 2)) / pixelsPerUnit, 0};
    fit->UpdateValue();
    onRefit.Invoke();
}

}  // namespace Vorn::App
