/*
 * Keeps a list of cells and paints each on the star layer according to whether the ball layer has
 * a tile there. Coverage is never stored: painting and counting both ask the ball layer afresh. A
 * moved ball therefore alters the count at once, but the picture only after RefreshStars.
 */
#include "board/StarController.h"

#include <algorithm>

#include "ui/CountPanel.h"

namespace Vorn::Game::Twinslide {

using Platform::Color;

void StarController::SetStar(Cell pos) {
    if (tilemap)
        tilemap->SetTile(pos, tileStar);
    // A cell set twice is listed twice and counts twice.
    stars.push_back(pos);
    RefreshStars();
}

StarController::State StarController::GetState(Cell pos) const {
    if (CheckBubble(pos))
        return covered;
    return CheckBack(pos) ? onFloor : plain;
}

void StarController::RefreshStars() {
    if (!tilemap)
        return;
    for (Cell s : stars) {
        const State state = GetState(s);
        tilemap->SetTile(s, state == covered ? tileStarBall : tileStar);
        if (changeColor)
            tilemap->SetColor(s, colors[static_cast<size_t>(state)]);
        else
            tilemap->SetColor(s, state == covered ? color : Color::white());
    }
}

int StarController::GetCountStars() const {
    return static_cast<int>(
        std::count_if(stars.begin(), stars.end(), [this](Cell s) { return CheckBubble(s); }));
}

void StarController::SetStars(int countStars) {
    if (finishStars)
        finishStars->StartCoroutine(finishStars->ISetCountWithAnimation(countStars, 1.0f, 0.35f));
}

void StarController::Clear() {
    // The list is the only record of which cells to erase, so the tiles go before it is emptied.
    if (tilemap) {
        for (Cell s : stars)
            tilemap->SetTile(s, nullptr);
    }
    stars.clear();
}

bool StarController::CheckBubble(Cell pos) const {
    return bubbles && bubbles->HasTile(pos);
}

bool StarController::CheckBack(Cell pos) const {
    return backs && backs->HasTile(pos);
}

}  // namespace Vorn::Game::Twinslide
