// Keeps the board framed in the part of the screen the bars leave free: inside `area` (the
// screen above the ad banner), below the top bar, above the bottom bar, right of the left bar
// and left of the right bar. Any of them may be unset; a bar that is hidden does not count.
// A portrait screen has bars above and below the board, a landscape one beside it.
//
// The camera fitting itself is CameraTileMap's; this component only sets its two knobs before
// each fit: `offsetRatio` grows the view when the plain fit would put the board under a bar,
// and `offset` moves the view so the board sits in the middle of the free band rather than
// of the whole screen. It refits whenever the board, the screen size or the free band has
// changed since the last fit, once per frame after the frame's updates, and at once when
// asked (a level start that must place something over the board in the same frame). What is
// placed over the board in screen space hears `onRefit` after every fit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Cell.h"
#include "platform/ui/LayoutWatch.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::MultiMap::TsMapSystem {
class CameraTileMap;
}

namespace Vorn::App {

class BoardFraming : public Platform::Component {
public:
    Platform::Ref<MultiMap::TsMapSystem::CameraTileMap> cameraFit;
    Platform::Ref<Platform::RectTransform> area;
    Platform::Ref<Platform::RectTransform> topBar;
    Platform::Ref<Platform::RectTransform> bottomBar;
    Platform::Ref<Platform::RectTransform> leftBar;
    Platform::Ref<Platform::RectTransform> rightBar;
    // The most of the free band's height, and of the screen's width, the board may take.
    float fill = 0.92f;
    Platform::Event<> onRefit;

    void Refit();

    // The free part of the screen in pixels, as the last fit saw it.
    Platform::Rect freeArea() const { return free_; }

protected:
    void LateUpdate() override;

private:
    struct Inputs {
        Platform::Vector2 screen;
        Size2 board;
        const Platform::BoardLayer* map = nullptr;
        Platform::Rect free;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    Inputs Current() const;

    Inputs fitted_;
    bool everFitted_ = false;
    Platform::LayoutWatch checkedFor_;  // the bars and the area follow the layout
    Platform::Rect free_;
};

}  // namespace Vorn::App
