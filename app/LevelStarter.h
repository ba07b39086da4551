// Starts play on the game screen. At launch (its Start; the builder makes it after the level
// store, whose own Start sets the first board size and must not overwrite the level's) it
// puts back the player's control type and makes the pack's highest open level ready, or the
// last level once every level is won, so that Continue on the home screen finds it waiting.
//
// Every start it runs (the launch, a restart, a level chosen) frames the board at once and
// then asks for the tutorial, which the board rules show on the first level only: the
// tutorial places its hole over a direction button in screen space, so the camera must
// already be where it will stay, and the game screen in view. A start made while another
// screen is in view keeps the tutorial until the game screen arrives, and a tutorial on show
// when the game screen leaves goes with it (its dark veil covers the whole screen) and comes
// back when the game screen does.
//
// The time of a level is the time spent playing it: its stopwatch stops while the game screen
// is out of view or the level's information covers the board, and goes on when the player is
// back at the same attempt. Any start in between (another level, the editor's) has a
// stopwatch of its own, which waits for its first move.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorn {
class LevelManager;
}

namespace Vorn::Game::Twinslide {
class BubblesController;
class GameManager;
}  // namespace Vorn::Game::Twinslide

class TutorialScript;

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
    Platform::Ref<TutorialScript> tutorial;

    // The level the game opens on: the highest open one, within the list.
    static int OpeningLevel(LevelManager& levels);

    void OpenAtLaunch();
    // Plays the selected level from its start.
    void Play();
    // The restart control: a new attempt at the current level.
    void Restart();
    // Plays `level` from its start.
    void PlayLevel(int level);
    // Before the game screen shows from the home screen: a level in play (or its result on
    // show) stays as it is; a finished one gives way to the level to play next.
    void Continue();
    // The level Continue goes on with.
    int ContinueLevel();

    // The game screen came into view, or began to leave it.
    void Arrive();
    void Leave();
    bool onScreen() const { return onScreen_; }
    // The level's information panel began to show, or to hide.
    void InfoShown();
    void InfoHidden();

protected:
    void Start() override;

private:
    void AfterStart();
    // A level in play, or its result on show.
    bool LevelOpen() const;
    void HoldStopwatch();
    // Goes on with a held stopwatch once nothing keeps the player from the board.
    void ResumeStopwatch();

    bool onScreen_ = false;
    bool tutorialWaiting_ = false;
    bool tutorialPutAway_ = false;
    bool infoShown_ = false;
    // The start whose stopwatch was running when it was held.
    std::optional<int> heldStart_;
};

}  // namespace Vorn::App
