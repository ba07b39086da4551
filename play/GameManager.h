// The driver of play: starts a level (for play or for editing), keeps the level's remaining
// move count on screen, runs the level's stopwatch and ends the level. A finished level counts
// its attempt, records stars, best time and the next open level, shows the win or lose panel,
// reports the analytics events and, every few finished levels, asks for a skippable video.
//
// It stands between the level source (`levelManager`), which builds the board and keeps the
// progress, and the board rules (`bubblesController`), which run the moves and call back
// `ChangeBubbles` after every move and `Finish(false)` on a failure.
//
// Guarantees the rest of the game may lean on:
// - A start for a level id outside the source's list is refused before anything happens (no
//   analytics, the board untouched), and so is `NextLevel` on the last level.
// - `Finish` takes effect at most once per play start: a second report for the same attempt
//   (the failure routine of a move that also won, a late report) is ignored, and so is a
//   report while no level is being played (nothing started yet, or an editing start).
// - Every start first cancels what the previous attempt left running on the board (travelling
//   halves, waiting end-of-move routines, the tutorial's pending step), so nothing of an old
//   attempt reaches the new one.
// - While a level is played, the level source's `onLevelChange` starts the new current level;
//   `Finish` and an editing start take that handler away again.
// - The source's `maxLevel` is kept equal to its level count at every start and finish, so
//   the next-level control and the last-level event follow the real list, also after the
//   editor added levels.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/tiles/Cell.h"
#include "platform/ui/Text.h"
#include "play/Timer.h"

class AnimatedPanel;

namespace Vorn {
class LevelManager;
}

namespace Vorn::Core::UIControls {
class CountPanel;
}

namespace Vorn::MultiMap::TsMapSystem {
class CameraTileMap;
}

namespace Vorn::Game::Twinslide {

class BubblesController;

class GameManager : public Platform::Component {
public:
    // The stored instance, else the first GameManager of the loaded scene (stored then). A
    // destroyed instance reads as none, so the next scene's is found afresh.
    static GameManager* instance();

    Platform::Ref<LevelManager> levelManager;
    Platform::Ref<BubblesController> bubblesController;
    // Move counts of pre-made levels by level id; read only with a LevelManagerPrefabs source.
    std::vector<int> bubbles;

    int currentBubbles() const { return currentBubbles_; }
    void currentBubbles(int value) { currentBubbles_ = value; }

    std::vector<Platform::Ref<Platform::Text>> countBubbles;
    Platform::Ref<AnimatedPanel> panelWin;
    Platform::Ref<AnimatedPanel> panelLose;
    Platform::Ref<Platform::GameObject> finishBtnNext;
    Platform::Ref<AnimatedPanel> panelInfo;
    Platform::Ref<Platform::Text> infoBestTimeText;
    Platform::Ref<Platform::Text> infoAttemptsText;
    Platform::Ref<Core::UIControls::CountPanel> infoStarPanel;
    Platform::Ref<Platform::Text> timeText;
    // The current level's stopwatch; none before the first start, replaced at every start.
    std::unique_ptr<Timer> timer;
    Platform::Ref<Platform::AudioSource> sndWin;
    // Played by the board rules' failure routine.
    Platform::Ref<Platform::AudioSource> sndFail;
    bool debug = false;
    std::vector<Platform::Ref<MultiMap::TsMapSystem::CameraTileMap>> cameraTileMaps;
    int adsMinLevel = 5;
    int countFailToAds = 3;
    // Finished levels (won or lost) since the last advertisement; lives with the component.
    int countFailToAdsCurrent = 0;

    void SelectLevel(int id);
    void InitLevel();
    void InitLevelEdit();
    void StartLevel(int id, bool edit);
    void Restart();
    void NextLevel();
    void ClearLevel();

    // One completed move; a count of exactly 0 wins.
    void ChangeBubbles();
    void Finish(bool isWin);

    void RefreshBubbles();
    void ShowInfoPanel();
    // Closes the information panel at once, when it is open.
    void HideInfoPanel();
    void UpdateCameraTileMap(Size2 mapSize);

    void StartTimer();
    void StopTimer();
    void ResetTimer();

    // True between a play start and its Finish: a level is being played.
    bool playing() const { return attemptOpen_; }
    // The next play start, and its restarts, are an author trying the level from the editor:
    // played as any other, with its result shown, but recorded nowhere (no progress, attempt,
    // analytics event or advertisement), and with no Next on its win.
    void TestNextPlay() { testNext_ = true; }
    bool testPlay() const { return testPlay_; }
    // Counts the starts made, play or editing: each has a stopwatch of its own, so one put
    // aside is only taken up again by the start it belongs to.
    int starts() const { return starts_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The game flow's handler of the level source's level change.
    void OnLevelChange(int id);
    // Whether `id` names a level of the source; logs the refusal of `operation` otherwise.
    bool CheckLevel(int id, const char* operation) const;
    // StartLevel, telling whether the start happened.
    bool TryStartLevel(int id, bool edit);
    bool TryInitLevel();
    void KeepMaxLevel();
    void RemoveLevelChangeHandler();
    void AddAttempt(int pack, int level) const;

    int currentBubbles_ = 0;
    int starts_ = 0;
    bool testNext_ = false;
    bool testPlay_ = false;
    bool attemptOpen_ = false;
    Platform::Ref<BubblesController> subscribedRules_;
};

}  // namespace Vorn::Game::Twinslide
