/*
 * Answers cell queries from up to two tile layers, counting off-board cells as obstacles.
 */
#include "board/LayerBoard.h"

namespace Vorn::Game::Twinslide {

bool LayerBoard::HasObstacle(Cell cell) const {
    return OffBoard(cell, size_) || (field_ && field_->HasTile(cell));
}

bool LayerBoard::HasBall(Cell cell) const {
    return balls_ && balls_->HasTile(cell);
}

}  // namespace Vorn::Game::Twinslide
