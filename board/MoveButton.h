// An on-board direction button: when the pointer goes down on its object (told by the
// object's PointerDownTarget) and not over the UI, it asks for a move in its direction.
// Whether the move is allowed is the board's business.
#pragma once

#include "platform/core/Component.h"
#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

class BubblesController;

class MoveButton : public Platform::Component {
public:
    Cell direction{};
    Platform::Ref<BubblesController> bubblesController;

    // The press step; the object's PointerDownTarget calls it.
    void OnPointerDown();

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Vorn::Game::Twinslide
