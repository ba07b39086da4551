// The rules of play on the board: the balls, the selection, the split move with its three
// ways of showing the travelling halves, the check that ends every move, the end of play, and
// the board input (taps, swipes, on-board direction buttons, the first level's tutorial).
//
// A move splits the selected ball into two halves that land one cell each side of it; the
// half that went the chosen way becomes the selection. The end-of-move check then counts the
// move at the GameManager, which wins the level when no moves remain; a move that failed (a
// half landed on a ball, or no ball can move after it and it did not spend the last move) is
// shown on the board and reported as lost `moveSpeed` + `delayFail` seconds after its halves
// landed. Which moves are allowed and what a move does to the level are MoveRules, shared with
// the level-pack solver.
//
// Level attempts. ClearMarker starts an attempt and ClearBubbles ends one (the GameManager
// clears before it builds a level and when it finishes one). Everything a move leaves running
// - travelling halves, end-of-move routines, the tutorial's pending step - belongs to the
// attempt that started it: ending the attempt cancels it, so nothing of an old attempt writes
// onto a new board, counts a move or loses the new level. The board takes no move once a move
// has failed, nor after the attempt has ended, until the next ClearMarker.
//
// Move modes: `useAnimationMove` tweens `movedBall1`/`movedBall2` for `moveSpeed` seconds;
// `useSpriteAnimationMove` plays the split animation of `animationMove` and lands both halves
// when its animated state is left; with neither (or when a mode lacks its objects) both
// halves land within the Swipe call itself. Every mode ends the move the same way: both
// halves on the ball layer, the selection on the first, then one end-of-move check.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardPosition.h"
#include "board/LayerBoard.h"
#include "board/StarController.h"
#include "board/SwipeDetector.h"
#include "levels/LevelManagerDatas.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/tiles/BoardLayer.h"
#include "platform/tiles/Camera.h"
#include "platform/tiles/Cell.h"
#include "platform/tiles/Grid.h"
#include "platform/tiles/TileRef.h"
#include "platform/ui/Button.h"

class TutorialScript;
class AnimationEndEvent;

namespace Vorn::Game::Twinslide {

class BubblesController : public Platform::Component {
public:
    // Scene references and settings, in the order the scene sets them up.
    Platform::Ref<Platform::Camera> camera;
    Platform::Ref<SwipeDetector> swipeDetector;
    Platform::Ref<StarController> starController;
    Platform::Ref<TutorialScript> tutorialScript;
    Platform::Ref<LevelManagerDatas> levelManager;
    // The board: taps select balls inside it, and a cell outside it blocks a split like an
    // obstacle, so no half leaves the board. A size of no cells names no board; moves are then
    // not bounded at all and a split may carry a half anywhere.
    Size2 mapSize{8, 14};
    Platform::Ref<Platform::BoardLayer> tilemap;  // the field layer: any tile is an obstacle
    Platform::Ref<Platform::BoardLayer> bubbles;  // the ball layer
    Platform::Ref<Platform::Grid> grid;
    Platform::TileRef tile_bubble;
    Platform::TileRef tile_bubbleSelected;
    Platform::TileRef tile_bubbleFail;
    Platform::TileRef marker;  // a start marker in the field layer
    bool useAnimationMove = false;
    Platform::Ref<Platform::GameObject> movedBall1;
    Platform::Ref<Platform::GameObject> movedBall2;
    // A duration, not a speed: a tweened half's travel time, and the first wait of the
    // end-of-move routine.
    float moveSpeed = 0.2f;
    bool useSpriteAnimationMove = false;
    Platform::Ref<Platform::GameObject> animationMove;
    // Rests in "Wait"; the trigger "Go" plays the split; an AnimationEndEvent on the split
    // state reports its end.
    Platform::Ref<Platform::Animator> animationMoveAnimator;
    bool useMoveButtons = false;
    Platform::Ref<Platform::GameObject> moveButtonLeft;
    Platform::Ref<Platform::GameObject> moveButtonRight;
    Platform::Ref<Platform::GameObject> moveButtonUp;
    Platform::Ref<Platform::GameObject> moveButtonDown;
    Platform::Ref<Platform::AudioSource> sndDrop;
    float delayFail = 1.0f;
    bool checkOur = false;  // a move also needs the cells beside the ball free of balls
    Platform::Ref<Platform::Button> buttonControl;

    // State.
    // The selected ball's cell while hasSelection(), (0, 0, 0) otherwise. A ball at (0, 0, 0)
    // is selected like any other, so only hasSelection() tells whether there is a selection.
    Cell currentSelected{};
    // The balls in play, in the order they were placed; a cell a failing half landed on is
    // listed twice.
    std::vector<Cell> bubblesPositions;
    int currentControlType = 0;  // 0 move buttons, 1 swipes
    // The ball the press in progress went down on; none when it went down anywhere else.
    std::optional<Cell> clickPos;
    bool skipTutorial = false;
    bool canSwipe = true;  // false while halves travel
    bool canScore = true;  // false while halves travel
    Cell lastDirection{};
    int count = 0;  // halves set off in the current move
    bool isFirst = true;
    // Raised once per level, when its first half sets off.
    Platform::Event<> onFirstMove;

    bool hasSelection() const { return hasSelection_; }
    bool canPlay() const { return canPlay_; }
    void canPlay(bool value) { canPlay_ = value; }

    // The split animation's end notifier, fetched from `animationMoveAnimator` each time;
    // nullptr without one.
    AnimationEndEvent* animationEndEvent() const;

    // Start of play on a freshly built level: markers become balls (the last in scan order
    // selected), star markers become star cells (the scan of BoardPosition::StartMarkers).
    // Starts a new attempt.
    void ClearMarker();
    // What the start of play makes of a field tile of this kind.
    TileRole RoleOf(const Platform::TileRef& kind) const;
    void Select();
    // Select() half a second later.
    void SelectInvoked();
    void Swipe(Cell direction);

    void SelectBubble(Cell cell);
    void UnSelect();
    void CheckCan(Cell cell, bool& isEmptyHorisontal, bool& isEmptyVertical) const;
    void PlaceBubble(Cell cell);
    void RemoveBubble(Cell cell);
    // Sets one half off towards `target`, where it lands as `tileBase`; `onComplete` hears
    // how many halves of the move have landed once this one has.
    void MoveBall(Platform::GameObject* ball, Cell target, Platform::TileRef tileBase,
                  std::function<void(int)> onComplete);
    void RotateAnimationMove(Cell direction);

    // The end of a move.
    void CheckEndFail(bool fail);
    void CheckFailByCount(bool fail, int count);
    bool CheckCanAll() const;
    // The end-of-move routine: counts the move, and for a failed move shows the failure and
    // reports the loss.
    Platform::Routine CheckFail(bool fail);
    void ReplaceBubbleToFailed();
    // Ends the attempt: empties the ball layer (the board and every listed ball), the ball
    // list and the star cells, cancels what the attempt left running, hides the tutorial.
    void ClearBubbles();
    void RefreshMapSize(Size2 newSize);
    // Ends the attempt's moves without touching the board: travelling halves stop where they
    // are and never land, waiting end-of-move routines and the tutorial's pending step are
    // dropped, the tutorial is hidden, and no move is taken until the next ClearMarker.
    void CancelPendingMoves();

    // Input.
    void SetTypeControl(int id);
    // The same change without the analytics report: putting back the player's stored choice
    // at launch is not a change of control type.
    void RestoreTypeControl(int id);
    void StartTutorial();
    void ButtonPressed(Platform::GameObject* button);
    void ButtonPressed(Cell direction);
    bool checkContains(Cell point) const;

    // Whether the board takes a move: false after a failed move and between the end of an
    // attempt and the next ClearMarker.
    bool acceptsMoves() const { return !movesLocked_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One per move, shared by both halves: whether a half failed, and how many have landed.
    struct MoveRecord {
        bool fail = false;
        int landed = 0;
    };
    // One travelling half, with its own target and tile for its landing.
    struct Half {
        Platform::Ref<Platform::GameObject> ball;
        Cell target;
        Platform::TileRef tileBase;
        std::function<void(int)> onComplete;
        std::shared_ptr<MoveRecord> move;
        unsigned attempt = 0;
        // A half lands once, however often its notifier fires.
        std::shared_ptr<bool> landed;
    };

    // What the move rules read: the layers within `mapSize`.
    LayerBoard Board() const;
    void LandHalf(const Half& half);
    void ShowMoveButtons();
    // After a change of control type: the selection again, shown the new type's way.
    void Reselect();
    void HideMoveButtons();
    void TutorialReset();
    Platform::Vector3 CellCenter(Cell cell) const;

    bool hasSelection_ = false;
    bool canPlay_ = false;
    bool movesLocked_ = false;
    // Inside Swipe: halves with nothing to show their travel land once the selection has
    // moved on with the first half.
    bool splitting_ = false;
    // Counts attempts; what an attempt left running checks it before touching the board.
    unsigned attempt_ = 0;
    std::shared_ptr<MoveRecord> currentMove_;
    // Halves of the current move that land before Swipe returns.
    std::vector<Half> pendingLandings_;
};

}  // namespace Vorn::Game::Twinslide
