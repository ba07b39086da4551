#include "app/EditorSession.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/LevelStarter.h"
#include "app/Screens.h"
#include "editor/TileMapEditor.h"
#include "levels/LevelManagerDatas.h"
#include "play/GameManager.h"

namespace Vorn::App {

int EditorSession::current() const {
    return levels ? levels->currentLevelID : -1;
}

void EditorSession::Enter() {
    if (editing_ || !editor || !levels || !game)
        return;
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
    if (editor) {
        editor->EndEdit();
        if (editor->panelSelect)
            editor->panelSelect->SetActive(false);
    }
}

void EditorSession::LoadCurrent() {
    if (editor)
        editor->LoadCurrent();
    if (!levelText || !levels)
        return;
    const int count = levels->GetCountLevels();
    levelText->text(count > 0 ? fmt::format("Level {}/{}", current() + 1, count) : "No levels");
}

void EditorSession::Report(const std::string& done) {
    if (status)
        status->text(done);
}

void EditorSession::OpenLevel(int id) {
    if (!levels || !game || id < 0 || id >= levels->GetCountLevels())
        return;
    game->SelectLevel(id);
    if (!editing_) {
        if (screens)
            screens->ShowEditor();
        return;
    }
    LoadCurrent();
    Report(fmt::format("Editing level {}", id + 1));
}

void EditorSession::PreviousLevel() {
    if (!editing_ || current() <= 0)
        return;
    levels->PreviousLevel();
    LoadCurrent();
    Report(fmt::format("Editing level {}", current() + 1));
}

void EditorSession::NextLevel() {
    if (!editing_ || current() + 1 >= levels->GetCountLevels())
        return;
    levels->NextLevel();
    LoadCurrent();
    Report(fmt::format("Editing level {}", current() + 1));
}

void EditorSession::NewLevel() {
    if (!editing_)
        return;
    levels->AddNewLevel();
    LoadCurrent();
    Report(fmt::format("New level {}", current() + 1));
}

void EditorSession::Load() {
    if (!editing_)
        return;
    LoadCurrent();
    Report(fmt::format("Level {} loaded", current() + 1));
}

void EditorSession::Clear() {
    if (!editing_)
        return;
    editor->ClearCurrent();
    Report("Board cleared, not saved");
}

void EditorSession::Save() {
    if (!editing_ || !levels->CurrentLevelData())
        return;
    editor->SaveCurrent();
    Report(fmt::format("Level {} saved", current() + 1));
}

void EditorSession::Share() {
    if (editor)
        editor->ShareLevels();
}

void EditorSession::TestPlay() {
    if (!editing_ || !levels->CurrentLevelData() || !screens || !starter)
        return;
    Save();
    const int id = current();
    // Leaving the editor ends the edit before play builds the level afresh.
    screens->ShowGameFromEditor();
    if (screens->IsShowing(screens->game.get()))
        starter->PlayLevel(id);
}

}  // namespace Vorn::App
