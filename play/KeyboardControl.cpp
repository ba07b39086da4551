/*
 * Turns the keys pressed in a frame into at most one action. Update checks them in a fixed order:
 * an active question screen ends the frame, R restarts even with a panel open or the board locked,
 * and Tab and the arrows count once the board takes moves and no panel is open. NextSelectable
 * picks the cell for Tab and changes nothing itself.
 */
#include "play/KeyboardControl.h"

#include <algorithm>

#include "board/BubblesController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "play/GameManager.h"
#include "ui/AnimatedPanel.h"

namespace Vorn::Game::Twinslide {

using Platform::Input;
using Platform::Key;

Cell KeyboardControl::NextSelectable(bool backwards) const {
    const BubblesController* board = bubblesController.get();
    if (!board)
        return Cell::zero();
    // Balls in the order they were placed, each once; only those a tap could select.
    std::vector<Cell> balls;
    for (Cell c : board->bubblesPositions) {
        if (!board->checkContains(c) || !board->bubbles || !board->bubbles->HasTile(c))
            continue;
        // A repeated cell would trap the stepping, since the search below finds its first place:
        // in A, B, A, C, Tab would go from A to B to A and never reach C.
        if (std::find(balls.begin(), balls.end(), c) == balls.end())
            balls.push_back(c);
    }
    // front() and back() below need at least one ball.
    if (balls.empty())
        return board->currentSelected;
    auto at = std::find(balls.begin(), balls.end(), board->currentSelected);
    if (at == balls.end())
        return backwards ? balls.back() : balls.front();
    const auto n = static_cast<long>(balls.size());
    // Adding n - 1 rather than subtracting 1 keeps the sum from going negative. With 4 balls,
    // backwards from the first gives (0 + 3) % 4 = 3, the last; forwards from the last gives (3 +
    // 1) % 4 = 0.
    const long i = (at - balls.begin() + (backwards ? n - 1 : 1)) % n;
    return balls[static_cast<size_t>(i)];
}

bool KeyboardControl::PanelOpen() const {
    return std::any_of(panels.begin(), panels.end(), [](const auto& panel) {
        return panel && panel->gameObject().activeInHierarchy();
    });
}

void KeyboardControl::Update() {
    const Input& input = Input::current();
    if (std::any_of(questions.begin(), questions.end(),
                    [](const auto& screen) { return screen && screen->activeInHierarchy(); }))
        return;
    if (input.GetKeyDown(Key::R) && gameManager) {
        for (auto& panel : panels) {
            if (panel && panel->gameObject().activeInHierarchy())
                panel->Hide(true);
        }
        if (onRestart.empty())
            gameManager->Restart();
        else
            onRestart.Invoke();
        return;
    }
    BubblesController* board = bubblesController.get();
    // A failed move on show locks the board; reselecting would turn its failed balls ordinary.
    if (!board || !board->canPlay() || !board->acceptsMoves() || PanelOpen())
        return;
    if (input.GetKeyDown(Key::Tab)) {
        const Cell next = NextSelectable(input.shiftHeld());
        // With a single ball (0 + 1) % 1 is 0, the ball already selected, so there is nothing to
        // select.
        if (next != board->currentSelected)
            board->SelectBubble(next);
        return;
    }
    const struct {
        Key key;
        Cell direction;
    } arrows[] = {{Key::Left, Cell::left()},
                  {Key::Right, Cell::right()},
                  {Key::Up, Cell::up()},
                  {Key::Down, Cell::down()}};
    // When two arrows go down in one frame, the earlier in the list wins and the board gets one
    // swipe.
    for (const auto& arrow : arrows) {
        if (input.GetKeyDown(arrow.key)) {
            board->Swipe(arrow.direction);
            return;
        }
    }
}

}  // namespace Vorn::Game::Twinslide
