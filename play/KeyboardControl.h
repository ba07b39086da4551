// Keyboard play, for desktops: the arrow keys move the selected ball, Tab and Shift+Tab step
// the selection through the balls a tap could select, and R restarts the level. The keys
// reach what the pointer reaches: nothing under an open panel moves, a screen waiting for an
// answer (the consent panel) takes every key, and a board that takes no move (a failed move
// on show) keeps its selection too. The back key is the app's: it goes back one step.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/tiles/Cell.h"

class AnimatedPanel;

namespace Vorn::Game::Twinslide {

class BubblesController;
class GameManager;

class KeyboardControl : public Platform::Component {
public:
    Platform::Ref<BubblesController> bubblesController;
    Platform::Ref<GameManager> gameManager;
    // The panels the back key closes, the first open one first.
    std::vector<Platform::Ref<AnimatedPanel>> panels;
    // Screens that must be answered first; while one shows, no key reaches the board.
    std::vector<Platform::Ref<Platform::GameObject>> questions;
    // What R restarts through: the scene's restart, which also frames the board and brings the
    // first level's tutorial back, as the restart button does. The game flow's own restart
    // when nothing listens.
    Platform::Event<> onRestart;

    // The ball Tab selects next after the current selection (Shift+Tab: before it), among
    // the listed balls a tap could select; the selection itself when there is no other.
    Cell NextSelectable(bool backwards) const;

protected:
    void Update() override;

private:
    bool PanelOpen() const;
};

}  // namespace Vorn::Game::Twinslide
