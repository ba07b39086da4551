#include "app/BoardFraming.h"

#include <algorithm>

#include "platform/tiles/Camera.h"
#include "play/CameraTileMap.h"

namespace Vorn::App {

using Platform::Camera;

BoardFraming::Inputs BoardFraming::Current() const {
    Inputs in;
    in.screen = Camera::screenSize();
    in.high = in.screen.y;
    if (const auto* fit = cameraFit.get()) {
        in.board = fit->tilemapSize;
        in.map = fit->map.get();
    }
    if (bottomBar) {
        const Platform::Rect r = bottomBar->worldRect();
        in.low = std::max(in.low, r.y + r.height);
    }
    if (topBar)
        in.high = std::min(in.high, topBar->worldRect().y);
    // Bars that leave next to nothing (a window squashed flat) would shrink the board to a
    // speck; the whole screen is the better frame then.
    if (in.high - in.low < in.screen.y * 0.25f) {
        in.low = 0;
        in.high = in.screen.y;
    }
    return in;
}

void BoardFraming::LateUpdate() {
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
    low_ = in.low;
    high_ = in.high;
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

    // The largest cell, in pixels, that keeps the board inside the band and the width.
    const float cell = std::min((in.high - in.low) * fill / static_cast<float>(in.board.y),
                                in.screen.x * fill / static_cast<float>(in.board.x));
    const float size = std::max(plain, in.screen.y / (2 * cell));
    // CameraTileMap adds offsetRatio to the size itself when the screen is the taller shape,
    // and to a multiplier of half the board's width otherwise.
    if (size > plain) {
        fit->offsetRatio = fit->screenRatio >= fit->targetRatio
                               ? size - plain
                               : (size - plain) * 2 / static_cast<float>(in.board.x);
    }
    // The band's middle, not the screen's: the view goes up when the band lies low.
    const float pixelsPerUnit = in.screen.y / (2 * size);
    fit->offset = {0, (in.screen.y / 2 - (in.low + in.high) / 2) / pixelsPerUnit, 0};
    fit->UpdateValue();
    onRefit.Invoke();
}

}  // namespace Vorn::App
