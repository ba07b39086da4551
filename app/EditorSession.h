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
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorn {
class LevelManagerDatas;
class TileMapEditor;
}  // namespace Vorn
namespace Vorn::Game::Twinslide {
class GameManager;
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

    void Enter();
    void Leave();
    bool editing() const { return editing_; }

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

    bool editing_ = false;
};

}  // namespace Vorn::App
