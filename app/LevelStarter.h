// Starts play on the game screen. At launch (its Start; the builder makes it after the level
// store, whose own Start sets the first board size and must not overwrite the level's) it
// puts back the player's control type and opens the pack's highest open level, or the last
// level once every level is won. Until there are level-selection screens this is how the
// game opens.
//
// Every start it runs (the launch, a restart) frames the board at once and then asks for the
// tutorial, which the board rules show on the first level only: the tutorial places its hole
// over a direction button in screen space, so the camera must already be where it will stay.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorn {
class LevelManager;
}

namespace Vorn::Game::Twinslide {
class BubblesController;
class GameManager;
}  // namespace Vorn::Game::Twinslide

namespace Vorn::App {

class BoardFraming;
class ControlTypeSwitch;

class LevelStarter : public Platform::Component {
public:
    Platform::Ref<Game::Twinslide::GameManager> gameManager;
    Platform::Ref<LevelManager> levelManager;
    Platform::Ref<Game::Twinslide::BubblesController> bubblesController;
    Platform::Ref<ControlTypeSwitch> controlType;
    Platform::Ref<BoardFraming> framing;

    // The level the game opens on: the highest open one, within the list.
    static int OpeningLevel(LevelManager& levels);

    void OpenAtLaunch();
    // Plays the selected level from its start.
    void Play();
    // The restart control: a new attempt at the current level.
    void Restart();

protected:
    void Start() override;

private:
    void AfterStart();
};

}  // namespace Vorn::App
