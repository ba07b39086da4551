// The star cells of a level. A star is earned for every star cell a ball stands on when the
// level ends; while it is played, each star cell shows whether a ball covers it.
//
// Star cells live for one level attempt: made by the start of play from the field layer's
// star markers, redrawn after every move, counted when the level finishes and removed when
// the board is cleared.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Cell.h"
#include "platform/tiles/TileRef.h"

namespace Vorn::Core::UIControls {
class CountPanel;
}

namespace Vorn::Game::Twinslide {

class StarController : public Platform::Component {
public:
    Platform::Ref<Platform::BoardLayer> bubbles;  // the ball layer
    Platform::Ref<Platform::BoardLayer> backs;    // the floor
    Platform::Ref<Platform::BoardLayer> tilemap;  // the star layer
    Platform::TileRef tileStar;                   // an uncovered star cell; also a star marker
    Platform::TileRef tileStarBall;               // a covered star cell; the other star marker
    std::vector<Cell> stars;                      // in the order they were set
    Platform::Color color{0, 0, 0, 0};            // the tint of a covered star cell
    Platform::Ref<Core::UIControls::CountPanel> finishStars;  // the win panel's stars
    // With `changeColor`, each star cell is tinted by its state instead: covered, uncovered on
    // the floor, uncovered off the floor.
    bool changeColor = false;
    std::array<Platform::Color, 3> colors{Platform::Color::white(), Platform::Color::white(),
                                          Platform::Color::white()};

    enum State { covered = 0, onFloor = 1, plain = 2 };

    void SetStar(Cell pos);
    void RefreshStars();
    int GetCountStars() const;
    // Shows the count on the win panel, step by step.
    void SetStars(int countStars);
    void Clear();

    State GetState(Cell pos) const;

private:
    bool CheckBubble(Cell pos) const;
    bool CheckBack(Cell pos) const;
};

}  // namespace Vorn::Game::Twinslide
