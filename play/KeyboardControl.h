// Keyboard play, for desktops: the arrow keys move the selected ball, Tab and Shift+Tab step
// the selection through the balls a tap could select, R restarts the level, and the back key
// (Escape, or a phone's back button) closes the open panel, or else asks to leave the game.
// The keys reach what the pointer reaches: nothing under an open panel moves, and a screen
// waiting for an answer (the consent panel) takes every key but the back key.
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
    // Screens that must be answered with the pointer; while one shows, only the back key works.
    std::vector<Platform::Ref<Platform::GameObject>> questions;
    // Raised by the back key when no panel is open; the app binds leaving the game to it.
    Platform::Event<> onBack;

    // The ball Tab selects next after the current selection (Shift+Tab: before it), among
    // the listed balls a tap could select; the selection itself when there is no other.
    Cell NextSelectable(bool backwards) const;

protected:
    void Update() override;

private:
    bool PanelOpen() const;
};

}  // namespace Vorn::Game::Twinslide
