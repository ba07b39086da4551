/*
 * Turns a ticketed answer from the search into a selected ball, a line of text and a pulsing
 * arrow. Ask keeps the ticket, Answered compares it when the search raises onAnswer, and Update
 * takes the hint down once the board differs from shownFor_. While asked_ is not zero, Update
 * leaves the note alone.
 */
#include "app/HintControl.h"

#include <string>

#include <fmt/format.h>

#include "board/BoardPosition.h"
#include "board/BubblesController.h"
#include "board/HintSearch.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace Vorn::App {

using Game::Twinslide::BoardPosition;

namespace {

// The order must match moveButtons and the names in DirectionName; whatever is not left, right or
// up counts as down.
int DirectionIndex(Cell direction) {
    if (direction == Cell::left())
        return 0;
    if (direction == Cell::right())
        return 1;
    if (direction == Cell::up())
        return 2;
    return 3;
}

const char* DirectionName(Cell direction) {
    const char* names[] = {"left", "right", "up", "down"};
    return names[DirectionIndex(direction)];
}

}  // namespace

void HintControl::Awake() {
    if (search)
        search->onAnswer.Add(this, &HintControl::Answered);
}

void HintControl::Ask() {
    // Clearing first cancels an earlier question still pending and stops the old arrow.
    Clear();
    if (!search || !rules)
        return;
    // A ticket of 0 counts as no question, and the note stays blank.
    asked_ = search->AskAboutPlay(*rules);
    Say(asked_ ? "Looking for a way..." : "");
}

void HintControl::Clear() {
    if (search && asked_ && search->pending())
        search->Cancel();
    asked_ = 0;
    // The tween stops before the scale is put back, so that it cannot write over the reset.
    pulse_.Cancel();
    if (pulsed_)
        pulsed_->transform().localScale({1, 1, 1});
    pulsed_ = {};
    shownFor_.reset();
    Say("");
}

void HintControl::Answered() {
    // The ticket check drops an answer to an earlier question.
    if (!search || !rules || !search->answer() || search->answer()->ticket != asked_)
        return;
    const auto& answer = *search->answer();
    const std::optional<BoardPosition> now = BoardPosition::OfPlay(*rules);
    if (!now || !(*now == answer.position))
        return;  // the player moved on meanwhile
    asked_ = 0;
    shownFor_ = now;
    // Only the unwinnable verdict may say there is no win; any other answer without a move gets
    // the neutral text.
    if (!answer.nextMove) {
        Say(answer.verdict == Game::Twinslide::LevelSolver::Verdict::unwinnable
                ? "No win from here: restart"
                : "No hint this time");
        return;
    }
    const Game::Twinslide::Move move = *answer.nextMove;
    // Selecting the ball changes the position, so it is read again; with the old one kept, the
    // next Update would take the hint down at once.
    if (!rules->hasSelection() || move.ball != rules->currentSelected) {
        rules->SelectBubble(move.ball);
        shownFor_ = BoardPosition::OfPlay(*rules);
    }
    const char* way = DirectionName(move.direction);
    const std::string hint = rules->currentControlType == 1 ? fmt::format("Hint: swipe {}", way)
                                                            : fmt::format("Hint: {}", way);
    Say(hint.c_str());
    const Platform::Ref<Platform::GameObject>& arrow = moveButtons[DirectionIndex(move.direction)];
    Platform::TweenManager* tweens = Platform::TweenManager::current();
    // An arrow that is switched off does not pulse, and the text alone gives the hint.
    if (arrow && arrow->activeSelf() && tweens) {
        pulsed_ = arrow;
        pulse_ = tweens->Scale(*arrow, {1.25f, 1.25f, 1}, 0.35f).SetLoopPingPong();
    }
}

void HintControl::Update() {
    if (!showing_ || asked_ || !rules)
        return;
    // The hint was for the board as it stood; any move or restart takes it down.
    if (BoardPosition::OfPlay(*rules) != shownFor_)
        Clear();
}

void HintControl::Say(const char* text) {
    // Null and empty text both count as nothing showing, which spares Update the board comparison.
    showing_ = text && *text;
    if (note)
        note->text(text ? text : "");
}

}  // namespace Vorn::App
