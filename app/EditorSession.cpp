/*
 * Steps an author through stored levels and a not yet stored one, and holds back what would lose
 * unsaved work. A level step checks its range, then hands Ask a closure over its private half,
 * which runs at once or waits in `pending_` until GoOn takes it out. That half checks again, as
 * things may have changed meanwhile, and ends in LoadCurrent or LoadNew. Both renew `settled_`,
 * the baseline edited() holds Board() against. While `new_` is set the level's number comes from
 * the list's length, so `new_` has to be cleared before a stored level is loaded or saved.
 */
#include "app/EditorSession.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "app/EditorVerdict.h"
#include "app/LevelStarter.h"
#include "app/Screens.h"
#include "editor/TileMapEditor.h"
#include "levels/LevelManagerDatas.h"
#include "platform/ui/FocusNavigator.h"
#include "play/GameManager.h"
#include "ui/AnimatedPanel.h"

namespace Vorn::App {

// With 31 stored levels a new one has id 31 and is shown as level 32.
int EditorSession::current() const {
    if (!levels)
        return -1;
    // Levels imported while a new one is on the board go before it.
    return new_ ? levels->GetCountLevels() : levels->currentLevelID;
}

void EditorSession::Enter() {
    if (editing_ || !editor || !levels || !game)
        return;
    // An empty list skips this: the clamp's upper bound would be -1, below its lower one. With 5
    // levels, a current id of 7 becomes 4.
    if (const int count = levels->GetCountLevels(); count > 0) {
        game->SelectLevel(std::clamp(levels->currentLevelID, 0, count - 1));
        game->InitLevelEdit();
    }
    editor->StartEdit();
    editing_ = true;
    LoadCurrent();
    Report(fmt::format("Editing level {}", current() + 1));
}

void EditorSession::Leave() {
    if (!editing_)
        return;
    editing_ = false;
    settled_.reset();
    saved_.reset();
    if (std::exchange(new_, false) && levels) {
        // The new level was never saved, so it is gone: the last stored level is current.
        levels->currentLevelID = levels->GetCountLevels() - 1;
    }
    // A request still waiting is dropped, not run. GoOn empties `pending_` before it runs a
    // request, so a request that itself leaves the screen finds nothing to drop here.
    if (std::exchange(pending_, nullptr) && question)
        question->Hide(true);
    if (editor) {
        editor->EndEdit();
        if (editor->panelSelect)
            editor->panelSelect->SetActive(false);
    }
}

void EditorSession::LoadCurrent() {
    new_ = false;
    if (editor)
        editor->LoadCurrent();
    // The baseline is read back from the board, not taken from the record, so a difference made by
    // loading does not count as an edit.
    Settle();
    ShowLevel();
}

void EditorSession::LoadNew() {
    new_ = true;
    levels->currentLevelID = levels->GetCountLevels();
    const TileLevelData empty;
    levels->ClearLevel();
    levels->SetMapSize(empty.size);  // the bounds make it the smallest board
    levels->SetLevel(empty);
    // The move count is part of what Board() returns, so it has to be set before Settle takes the
    // baseline.
    editor->countBubbles = empty.score;
    editor->RefreshBubbles();
    Settle();
    ShowLevel();
}

void EditorSession::ShowLevel() {
    if (!levelText || !levels)
        return;
    const int count = levels->GetCountLevels() + (new_ ? 1 : 0);
    levelText->text(count > 0 ? fmt::format("Level {}/{}", current() + 1, count) : "No levels");
}

// Any newer message also ends the wait for a verdict on an earlier save, which would otherwise
// overwrite it later.
void EditorSession::Report(const std::string& done) {
    saved_.reset();
    if (status)
        status->text(done);
}

// ---- Unsaved work

TileLevelData EditorSession::Board() const {
    if (!levels)
        return {};
    TileLevelData board = levels->GetDataFromTileMap(
        levels->tilemap.get(), levels->background.get(), levels->currentSize());
    board.score = editor ? editor->countBubbles : 0;
    return board;
}

void EditorSession::Settle() {
    settled_ = Board();
}

bool EditorSession::edited() const {
    return editing_ && settled_ && Board() != *settled_;
}

bool EditorSession::unsaved() const {
    return edited() || unstored();
}

void EditorSession::AskFirst(std::function<void()> go) {
    Ask(std::move(go), Losing::level);
}

void EditorSession::Ask(std::function<void()> go, Losing losing) {
    if (!go)
        return;
    // On a new level nobody has touched, Load goes straight on, since edited() is false, while New
    // asks, since unstored() is true.
    if (!(losing == Losing::edits ? edited() : unsaved()) || !question) {
        go();
        return;
    }
    const bool sharing = losing == Losing::share;
    if (questionNote) {
        if (unstored() && losing != Losing::edits) {
            questionNote->text(sharing ? "Share leaves out this new level."
                                       : "This new level is not saved yet.");
        } else {
            questionNote->text(sharing ? "Share leaves out the unsaved edits."
                                       : "The edits to this level are not saved.");
        }
    }
    if (discardCaption)
        discardCaption->text(sharing ? "Share" : "Discard");
    // A request that replaces a waiting one keeps the first button: by now the focus may be on the
    // question's own buttons.
    if (!pending_) {
        Platform::Button* from = focus ? focus->focused() : nullptr;
        askedFrom_ = from ? Platform::Ref<Platform::Button>(*from) : nullptr;
    }
    pending_ = std::move(go);
    question->Show();
}

void EditorSession::GoOn(bool save) {
    if (save) {
        // Save returns without storing when there is no record to write to. The work then still
        // counts as unsaved, and `pending_` is left in place for another answer.
        Save();
        // No record to keep it in (an empty level list): the question stays.
        if (unsaved()) {
            Report("Not saved: there is no level to keep it in");
            return;
        }
    }
    // Emptied before `go` runs, so that a question `go` asks in turn is not wiped. The focus is
    // also put back first, so that such a question records the asking button.
    std::function<void()> go = std::exchange(pending_, nullptr);
    if (question)
        question->Hide(false);
    if (focus && askedFrom_)
        focus->Focus(askedFrom_.get());
    askedFrom_ = nullptr;
    if (go)
        go();
}

void EditorSession::SaveAndGoOn() {
    GoOn(true);
}

void EditorSession::DiscardAndGoOn() {
    GoOn(false);
}

// With the request emptied first, GoOn only closes the question and returns the focus.
void EditorSession::StayHere() {
    pending_ = nullptr;
    GoOn(false);
}

std::function<void()> EditorSession::Later(void (EditorSession::*step)()) {
    return [session = Platform::Ref<EditorSession>(*this), step] {
        if (session)
            (session.get()->*step)();
    };
}

// ---- The level commands

void EditorSession::OpenLevel(int id) {
    if (!levels || !game || id < 0 || id >= levels->GetCountLevels())
        return;
    if (!editing_) {
        // Only selects the level: Enter reads the current id as the editor screen arrives, and
        // loads it then.
        game->SelectLevel(id);
        if (screens)
            screens->ShowEditor();
        return;
    }
    // The level in the editor stays current until the author has answered: a save goes to it.
    AskFirst([session = Platform::Ref<EditorSession>(*this), id] {
        if (session)
            session->Open(id);
    });
}

void EditorSession::Open(int id) {
    if (!editing_ || !levels || !game || id < 0 || id >= levels->GetCountLevels())
        return;
    game->SelectLevel(id);
    LoadCurrent();
    Report(fmt::format("Editing level {}", id + 1));
}

void EditorSession::PreviousLevel() {
    if (editing_ && current() > 0)
        AskFirst(Later(&EditorSession::StepBack));
}

void EditorSession::StepBack() {
    if (!editing_ || current() <= 0)
        return;
    // Imports may have lengthened the list since LoadNew set the id. With 31 levels then and 33
    // now, the id moves from 31 to 33, so one step back reaches the last stored level. This has to
    // come before LoadCurrent clears `new_`.
    if (new_)
        levels->currentLevelID = current();  // the last stored level comes before it
    levels->PreviousLevel();
    LoadCurrent();
    Report(fmt::format("Editing level {}", current() + 1));
}

void EditorSession::NextLevel() {
    // On a new level current() equals the stored count, so Next does nothing there.
    if (editing_ && current() + 1 < levels->GetCountLevels())
        AskFirst(Later(&EditorSession::StepOn));
}

void EditorSession::StepOn() {
    if (!editing_ || current() + 1 >= levels->GetCountLevels())
        return;
    levels->NextLevel();
    LoadCurrent();
    Report(fmt::format("Editing level {}", current() + 1));
}

void EditorSession::NewLevel() {
    if (editing_)
        AskFirst(Later(&EditorSession::AddLevel));
}

void EditorSession::AddLevel() {
    if (!editing_ || !editor)
        return;
    // Nothing is stored yet: an empty level in the player's list could never be won.
    LoadNew();
    Report(fmt::format("New level {}, not saved yet", current() + 1));
}

void EditorSession::Load() {
    if (editing_)
        Ask(Later(&EditorSession::Reload), Losing::edits);
}

void EditorSession::Reload() {
    if (!editing_)
        return;
    // A new level has no record to go back to, so loading it means starting it empty again.
    if (new_) {
        LoadNew();
        Report(fmt::format("New level {} emptied, not saved yet", current() + 1));
        return;
    }
    LoadCurrent();
    Report(fmt::format("Level {} loaded", current() + 1));
}

void EditorSession::Clear() {
    if (!editing_)
        return;
    editor->ClearCurrent();
    // The cleared board becomes the baseline, so leaving a stored level straight after a clear
    // asks nothing.
    Settle();
    Report("Board cleared, not saved");
}

void EditorSession::Save() {
    if (!editing_ || !editor || (!new_ && !levels->CurrentLevelData()))
        return;
    // Taken before the store is touched, as the verdict is matched by comparing whole boards.
    const TileLevelData board = Board();
    if (std::exchange(new_, false))
        levels->AddNewLevel();  // after the stored levels, as it was shown
    editor->SaveCurrent();
    Settle();
    ShowLevel();
    Report(fmt::format("Level {} saved", current() + 1));
    // Set after Report, which resets it. If the verdict on this board is already known, the call
    // below tells it at once.
    saved_ = board;
    savedNumber_ = current() + 1;
    TellWhetherWinnable();
}

void EditorSession::Judged() {
    TellWhetherWinnable();
}

void EditorSession::TellWhetherWinnable() {
    if (!saved_ || !verdict)
        return;
    // Edits made after the save leave this empty, because the verdict is then about another board.
    // `saved_` waits on until an answer fits it or Report drops it.
    const std::optional<bool> winnable = verdict->CanBeWon(*saved_);
    if (!winnable)
        return;  // not known yet: the verdict calls Judged when it is
    saved_.reset();
    if (!*winnable && status)
        status->text(fmt::format("Level {} saved: it cannot be won yet", savedNumber_));
}

void EditorSession::Share() {
    // Nothing unsaved (or not editing): it shares at once.
    Ask(Later(&EditorSession::ShareStored), Losing::share);
}

void EditorSession::ShareStored() {
    if (editor)
        editor->ShareLevels();
}

void EditorSession::TestPlay() {
    if (!editing_ || (!new_ && !levels->CurrentLevelData()) || !screens || !starter)
        return;
    Save();
    // Read while the edit is still open: leaving the editor changes the state that current() looks
    // at.
    const int id = current();
    // Leaving the editor ends the edit before play builds the level afresh.
    screens->ShowGameFromEditor();
    // Play starts only if the game screen really came into view. The test mark goes on the game
    // manager before the level starts.
    if (screens->IsShowing(screens->game.get())) {
        if (starter->gameManager)
            starter->gameManager->TestNextPlay();
        starter->PlayLevel(id);
    }
}

}  // namespace Vorn::App
