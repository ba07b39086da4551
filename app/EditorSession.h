// One stay on the editor screen, and what its level buttons ask for.
//
// As the screen comes into view (Enter) the store's current level, kept within the list, is
// opened for editing: the game flow builds it as an editing start, so the board rules take
// no taps or moves and no attempt is open, then the editor starts and loads it. As the screen
// goes (Leave) the edit ends. Enter and Leave pair up however often either is called, so the
// editor's listeners are never added twice.
//
// The level steps never leave the list: Previous on the first level and Next on the last do
// nothing. New puts a new, empty level on the board, after the stored ones, and stores nothing:
// its first Save (or Test play) adds it to the list. Test play saves the level first (the game
// plays stored levels, and the author plays what Save would keep), then plays it on the game
// screen, whose way back returns here. Each command says what it did in `status`; Save also
// says when the verdict finds that the level cannot be won yet (it saves all the same: the
// author may be mid-work).
//
// Unsaved work is never lost without asking: the board as Save would keep it (both layers
// within the board size, and the move count) is compared with the board as it was after the
// last load, save or clear, and a new level is unsaved until its first Save. When there is
// unsaved work, what would replace the board or leave the level (a level step, New, an
// imported level, leaving the screen through AskFirst), Load when the board was edited, and
// Share (which shares the stored list) wait behind `question`: Save keeps the work and goes
// on, Discard goes on without it (for Share: shares the stored list and keeps the edits on
// the board), Cancel stays. A new level that is left unsaved is gone, and the stored list is
// as it was. The keyboard focus goes back to the button that asked.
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

class EditorVerdict;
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
    // "Unsaved changes": Save, Discard, Cancel; the note under the title and the Discard
    // button's caption say what the question is about.
    Platform::Ref<AnimatedPanel> question;
    Platform::Ref<Platform::Text> questionNote;
    Platform::Ref<Platform::Text> discardCaption;
    Platform::Ref<Platform::FocusNavigator> focus;
    // Whether a saved level can be won.
    Platform::Ref<EditorVerdict> verdict;

    void Enter();
    void Leave();
    bool editing() const { return editing_; }

    // The level as the editor holds it now, as Save would keep it.
    TileLevelData Board() const;
    // Whether there is work the stored list lacks: the board differs from what was last
    // loaded, saved or cleared, or the level is a new one not stored yet.
    bool unsaved() const;
    // The level being edited is a new one, not in the stored list until it is saved.
    bool unstored() const { return editing_ && new_; }
    // For a way that leaves the level: runs `go` now when nothing is unsaved (or nothing
    // asks), else shows the question and keeps `go` for its answer; a newer request replaces
    // one still waiting.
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
    // The verdict has an answer: a level saved before it was known hears it now.
    void Judged();

private:
    // What a question is about: a way that replaces the board or leaves the level, Load (which
    // loses only edits: a new level stays), or sharing the stored list.
    enum class Losing { level, edits, share };

    // The edit of the current level from the store's record.
    void LoadCurrent();
    // The board of a new level, as an empty record would load.
    void LoadNew();
    void ShowLevel();
    // The level being edited; a new level's id is the stored count.
    int current() const;
    bool edited() const;
    void Ask(std::function<void()> go, Losing losing);
    // Says in `status` that the level just saved cannot be won, once the verdict knows.
    void TellWhetherWinnable();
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
    void ShareStored();

    bool editing_ = false;
    bool new_ = false;
    // The level just saved, and its number, until the verdict on it is known.
    std::optional<TileLevelData> saved_;
    int savedNumber_ = 0;
    std::optional<TileLevelData> settled_;
    std::function<void()> pending_;
    Platform::Ref<Platform::Button> askedFrom_;
};

}  // namespace Vorn::App
