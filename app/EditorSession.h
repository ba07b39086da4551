// One stay on the editor screen, and what its level buttons ask for.
//
// As the screen comes into view (Enter) the store's current level, kept within the list, is
// opened for editing: the game flow builds it as an editing start, so the board rules take
// no taps or moves and no attempt is open, then the editor starts and loads it. As the screen
// goes (Leave) the edit ends. Enter and Leave pair up however often either is called, so the
// editor's listeners are never added twice.
//
// The level steps never leave the list: Previous on the first level and Next on the last do
// nothing. Test play saves the level first (the game plays stored levels, and the author
// plays what Save would keep), then plays it on the game screen, whose way back returns here.
// Each command says what it did in `status`.
//
// Unsaved work is never lost without asking: the board as Save would keep it (both layers
// within the board size, and the move count) is compared with the board as it was after the
// last load, save or clear. When they differ, what would replace the board (a level step,
// Load, an imported level, leaving the screen through AskFirst) waits behind `question`:
// Save keeps the edit and goes on, Discard goes on, Cancel stays. The keyboard focus goes
// back to the button that asked.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "levels/TileLevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class AnimatedPanel;

namespace Vorn {
class LevelManagerDatas;
class TileMapEditor;
}  // namespace Vorn
namespace Vorn::Game::Twinslide {
class GameManager;
}
namespace Vorn::Platform {
class FocusNavigator;
}

namespace Vorn::App {

class LevelStarter;
class Screens;

class EditorSession : public Platform::Component {
public:
    Platform::Ref<TileMapEditor> editor;
    Platform::Ref<LevelManagerDatas> levels;
    Platform::Ref<Game::Twinslide::GameManager> game;
    Platform::Ref<LevelStarter> starter;
    Platform::Ref<Screens> screens;
    // "Level 3/31".
    Platform::Ref<Platform::Text> levelText;
    Platform::Ref<Platform::Text> status;
    // "Unsaved changes": Save, Discard, Cancel.
    Platform::Ref<AnimatedPanel> question;
    Platform::Ref<Platform::FocusNavigator> focus;

    void Enter();
    void Leave();
    bool editing() const { return editing_; }

    // The level as the editor holds it now, as Save would keep it.
    TileLevelData Board() const;
    // Whether the board differs from what was last loaded, saved or cleared.
    bool unsaved() const;
    // Runs `go` now when nothing is unsaved (or nothing asks), else shows the question and
    // keeps `go` for its answer; a newer request replaces one still waiting.
    void AskFirst(std::function<void()> go);
    bool asking() const { return pending_ != nullptr; }
    void SaveAndGoOn();
    void DiscardAndGoOn();
    void StayHere();

    // Edits level `id`: at once when the editor screen is in view, else as it arrives.
    void OpenLevel(int id);
    void PreviousLevel();
    void NextLevel();
    void NewLevel();
    void Load();
    void Clear();
    void Save();
    void Share();
    void TestPlay();
    // Says what was done, in `status`.
    void Report(const std::string& done);

private:
    // The edit of the current level from the store's record.
    void LoadCurrent();
    int current() const;
    // What the board is compared with from now on.
    void Settle();
    // `step` on this session, safe to keep for later.
    std::function<void()> Later(void (EditorSession::*step)());
    void GoOn(bool save);
    void Open(int id);
    void StepBack();
    void StepOn();
    void AddLevel();
    void Reload();

    bool editing_ = false;
    std::optional<TileLevelData> settled_;
    std::function<void()> pending_;
    Platform::Ref<Platform::Button> askedFrom_;
};

}  // namespace Vorn::App
