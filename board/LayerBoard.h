// The BoardState of the game: obstacles are the field layer's tiles and every cell outside the
// board's size, balls the ball layer's. A view for the span of one call; it does not outlive
// the layers it reads.
#pragma once

#include "board/BoardState.h"
#include "platform/tiles/BoardLayer.h"

namespace Vorn::Game::Twinslide {

class LayerBoard final : public BoardState {
public:
    // Either layer may be absent: an absent layer holds nothing. Without a size (or with one
    // of no cells) no cell is off the board.
    LayerBoard(const Platform::BoardLayer* field, const Platform::BoardLayer* balls,
               Size2 size = {})
        : field_(field), balls_(balls), size_(size) {}

    bool HasObstacle(Cell cell) const override;
    bool HasBall(Cell cell) const override;

private:
    const Platform::BoardLayer* field_;
    const Platform::BoardLayer* balls_;
    Size2 size_;
};

}  // namespace Vorn::Game::Twinslide
