// The BoardState of the game: obstacles are the field layer's tiles, balls the ball layer's.
// A view for the span of one call; it does not outlive the layers it reads.
#pragma once

#include "board/BoardState.h"
#include "platform/tiles/BoardLayer.h"

namespace Vorn::Game::Twinslide {

class LayerBoard final : public BoardState {
public:
    // Either layer may be absent: an absent layer holds nothing.
    LayerBoard(const Platform::BoardLayer* field, const Platform::BoardLayer* balls)
        : field_(field), balls_(balls) {}

    bool HasObstacle(Cell cell) const override;
    bool HasBall(Cell cell) const override;

private:
    const Platform::BoardLayer* field_;
    const Platform::BoardLayer* balls_;
};

}  // namespace Vorn::Game::Twinslide
