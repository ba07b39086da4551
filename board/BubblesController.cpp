#include "board/BubblesController.h"

#include <algorithm>
#include <utility>

#include "analytics/AnalyticsController.h"
#include "board/AnimationEndEvent.h"
#include "board/MoveRules.h"
#include "board/TileMapHelper.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"
#include "play/GameManager.h"
#include "play/TutorialScript.h"
#include "ui/EventSystemEx.h"

namespace Vorn::Game::Twinslide {

using Platform::Camera;
using Platform::GameObject;
using Platform::Input;
using Platform::Ref;
using Platform::Routine;
using Platform::TileRef;
using Platform::TweenManager;
using Platform::Vector3;

namespace {
constexpr const char* splitIdleState = "Wait";
constexpr const char* splitTrigger = "Go";
constexpr double selectDelay = 0.5;
}  // namespace

// ---- Lifecycle

void BubblesController::Awake() {
    if (!camera)
        camera = Camera::main();
    if (levelManager)
        levelManager->onMapSizeChanged.Add(this, &BubblesController::RefreshMapSize);
}

void BubblesController::OnDestroy() {
    if (levelManager)
        levelManager->onMapSizeChanged.Remove(this, &BubblesController::RefreshMapSize);
    if (swipeDetector)
        swipeDetector->onSwipe.Remove(this, &BubblesController::Swipe);
}

AnimationEndEvent* BubblesController::animationEndEvent() const {
    return animationMoveAnimator ? animationMoveAnimator->GetBehaviour<AnimationEndEvent>()
                                 : nullptr;
}

LayerBoard BubblesController::Board() const {
    return LayerBoard(tilemap.get(), bubbles.get(), mapSize);
}

Vector3 BubblesController::CellCenter(Cell cell) const {
    return {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0};
}

// ---- Start of play and selection

void BubblesController::ClearMarker() {
    CancelPendingMoves();
    movesLocked_ = false;
    isFirst = true;
    if (!tilemap)
        return;
    const auto roleAt = [this](Cell cell) { return RoleOf(tilemap->GetTile(cell)); };
    for (const BoardPosition::Found& found : BoardPosition::StartMarkers(mapSize, roleAt)) {
        tilemap->SetTile(found.cell, nullptr);
        if (found.role == TileRole::marker) {
            if (bubbles)
                bubbles->SetTile(found.cell, tile_bubble);
            currentSelected = found.cell;
            hasSelection_ = true;
            bubblesPositions.push_back(found.cell);
        } else if (starController) {
            starController->SetStar(found.cell);
        }
    }
}

TileRole BubblesController::RoleOf(const TileRef& kind) const {
    if (!kind)
        return TileRole::none;
    if (kind == marker)
        return TileRole::marker;
    if (starController &&
        (kind == starController->tileStar || kind == starController->tileStarBall))
        return TileRole::star;
    return TileRole::obstacle;
}

void BubblesController::Select() {
    if (hasSelection_)
        SelectBubble(currentSelected);
}

void BubblesController::SelectInvoked() {
    Invoke(&BubblesController::Select, selectDelay);
}

void BubblesController::SelectBubble(Cell cell) {
    UnSelect();
    if (!bubbles || !bubbles->HasTile(cell)) {
        currentSelected = Cell::zero();
        hasSelection_ = false;
        return;
    }
    // Only a ball that is there is turned back: an emptied cell must not get a ball drawn.
    if (hasSelection_ && bubbles->HasTile(currentSelected))
        bubbles->SetTile(currentSelected, tile_bubble);
    currentSelected = cell;
    hasSelection_ = true;
    bubbles->SetTile(cell, tile_bubbleSelected);
    if (useMoveButtons)
        ShowMoveButtons();
}

void BubblesController::UnSelect() {
    HideMoveButtons();
    if (bubbles) {
        for (Cell cell : bubblesPositions)
            bubbles->SetTile(cell, tile_bubble);
    }
    clickPos.reset();
}

void BubblesController::HideMoveButtons() {
    for (const auto* button : {&moveButtonLeft, &moveButtonRight, &moveButtonUp, &moveButtonDown}) {
        if (*button)
            (*button)->SetActive(false);
    }
}

void BubblesController::ShowMoveButtons() {
    HideMoveButtons();
    bool horizontal = false;
    bool vertical = false;
    // The rules refuse an axis that would put a half off the board, so no arrow is drawn off it.
    CheckCan(currentSelected, horizontal, vertical);
    const auto show = [this](const Ref<GameObject>& button, Cell cell) {
        // The arrows are drawn over the balls: one on a ball would take the tap meant to select
        // that ball and make the move onto it instead. The other arrow of the axis stays, so
        // the split is still the player's to make.
        if (!button || (bubbles && bubbles->HasTile(cell)))
            return;
        button->transform().position(CellCenter(cell));
        button->SetActive(true);
    };
    if (horizontal) {
        show(moveButtonLeft, currentSelected + Cell::left());
        show(moveButtonRight, currentSelected + Cell::right());
    }
    if (vertical) {
        show(moveButtonUp, currentSelected + Cell::up());
        show(moveButtonDown, currentSelected + Cell::down());
    }
}

void BubblesController::CheckCan(Cell cell, bool& isEmptyHorisontal, bool& isEmptyVertical) const {
    const MoveRules::Axes axes = MoveRules::CheckCan(Board(), cell, checkOur);
    isEmptyHorisontal = axes.horizontal;
    isEmptyVertical = axes.vertical;
}

void BubblesController::PlaceBubble(Cell cell) {
    bubblesPositions.push_back(cell);
}

void BubblesController::RemoveBubble(Cell cell) {
    const auto it = std::find(bubblesPositions.begin(), bubblesPositions.end(), cell);
    if (it != bubblesPositions.end())
        bubblesPositions.erase(it);
}

// ---- The split move

void BubblesController::Swipe(Cell direction) {
    if (!canSwipe || !canPlay_ || movesLocked_ || !hasSelection_ || !bubbles)
        return;
    lastDirection = direction;
    if (!MoveRules::Allows(Board(), currentSelected, direction, checkOur))
        return;

    const auto move = std::make_shared<MoveRecord>();
    currentMove_ = move;
    if (levelManager && levelManager->currentLevelID == 0)
        ButtonPressed(direction);

    UnSelect();
    const Cell from = currentSelected;
    bubbles->SetTile(from, nullptr);
    RemoveBubble(from);
    const MoveRules::Landing landing = MoveRules::Halves(from, direction);

    if (useSpriteAnimationMove && animationMove) {
        // Showing and hiding the object puts its machine back in its resting state.
        animationMove->SetActive(true);
        if (AnimationEndEvent* end = animationEndEvent())
            end->onEnd.Clear();
        animationMove->SetActive(false);
    }
    count = 0;

    const Ref<BubblesController> self(this);
    const auto onComplete = [self, move](int landed) {
        if (BubblesController* rules = self.get())
            rules->CheckFailByCount(move->fail, landed);
    };
    splitting_ = true;
    GameObject* first = useSpriteAnimationMove ? animationMove.get() : movedBall1.get();
    if (MoveRules::HalfFails(Board(), landing.first)) {
        MoveBall(first, landing.first, tile_bubbleFail, onComplete);
        move->fail = true;
    } else {
        MoveBall(first, landing.first, tile_bubbleSelected, onComplete);
    }
    GameObject* second = useSpriteAnimationMove ? animationMove.get() : movedBall2.get();
    if (MoveRules::HalfFails(Board(), landing.second)) {
        MoveBall(second, landing.second, tile_bubbleFail, onComplete);
        move->fail = true;
    } else {
        MoveBall(second, landing.second, tile_bubble, onComplete);
    }
    currentSelected = landing.first;
    splitting_ = false;

    std::vector<Half> landings = std::exchange(pendingLandings_, {});
    for (const Half& half : landings)
        LandHalf(half);
}

void BubblesController::MoveBall(GameObject* ball, Cell target, TileRef tileBase,
                                 std::function<void(int)> onComplete) {
    Half half;
    half.ball = ball;
    half.target = target;
    half.tileBase = std::move(tileBase);
    half.onComplete = std::move(onComplete);
    half.move = currentMove_ ? currentMove_ : std::make_shared<MoveRecord>();
    half.attempt = attempt_;
    half.landed = std::make_shared<bool>(false);

    if (sndDrop)
        sndDrop->Play();
    canSwipe = false;
    canScore = false;
    ++count;
    if (isFirst) {
        isFirst = false;
        onFirstMove.Invoke();
    }

    const Ref<BubblesController> self(this);
    const auto land = [self, half] {
        if (BubblesController* rules = self.get())
            rules->LandHalf(half);
    };
    TweenManager* tweens = TweenManager::current();
    if (useAnimationMove) {
        if (ball && tweens) {
            ball->transform().position(CellCenter(currentSelected));
            ball->SetActive(true);
            tweens->Move(*ball, CellCenter(target), moveSpeed).SetOnComplete(land);
            return;
        }
    } else if (useSpriteAnimationMove) {
        Platform::Animator* animator = animationMoveAnimator.get();
        if (ball && animator && animationEndEvent()) {
            ball->transform().position(CellCenter(currentSelected));
            ball->SetActive(true);
            RotateAnimationMove(lastDirection);
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(splitIdleState))
                animator->SetTrigger(splitTrigger);
            if (AnimationEndEvent* end = animationEndEvent())
                end->onEnd.Add(land);
            return;
        }
    }
    // Nothing to show the travel (no mode, or a mode without its objects): the half lands at
    // once, or, inside a split, as soon as the selection has moved on with the first half.
    if (splitting_)
        pendingLandings_.push_back(std::move(half));
    else
        LandHalf(half);
}

void BubblesController::LandHalf(const Half& half) {
    if (*half.landed || half.attempt != attempt_ || !bubbles)
        return;
    *half.landed = true;
    bubbles->SetTile(half.target, half.tileBase);
    PlaceBubble(half.target);
    if (half.ball)
        half.ball->SetActive(false);
    if (half.tileBase == tile_bubbleSelected)
        SelectBubble(currentSelected);

    const int landed = ++half.move->landed;
    if (landed < 2) {
        // The other half is still on its way; the move is not over.
        if (half.onComplete)
            half.onComplete(landed);
        return;
    }
    canScore = true;
    if (half.onComplete)
        half.onComplete(landed);
    canScore = true;
    canSwipe = true;
}

void BubblesController::RotateAnimationMove(Cell direction) {
    if (animationMove)
        animationMove->transform().localRotationZ(direction.x != 0 ? 0.0f : 90.0f);
}

// ---- The end of a move

void BubblesController::CheckFailByCount(bool fail, int count) {
    if (count == 2)
        CheckEndFail(fail);
}

bool BubblesController::CheckCanAll() const {
    return MoveRules::CheckCanAll(Board(), bubblesPositions, checkOur);
}

void BubblesController::CheckEndFail(bool fail) {
    if (starController)
        starController->RefreshStars();
    // Without the game flow there is no count to judge a stuck board by.
    if (const GameManager* game = GameManager::instance())
        fail = MoveRules::MoveFails(fail, CheckCanAll(), game->currentBubbles());
    if (!canScore)
        return;
    canScore = false;
    if (fail)
        movesLocked_ = true;
    StartCoroutine(CheckFail(fail));
}

Routine BubblesController::CheckFail(bool fail) {
    const unsigned attempt = attempt_;
    if (GameManager* game = GameManager::instance()) {
        const int movesLeft = game->currentBubbles();
        fail = MoveRules::MoveFails(fail, CheckCanAll(), movesLeft);
        if (MoveRules::Decide(fail, movesLeft) == MoveRules::Outcome::Lost) {
            movesLocked_ = true;
            // Counted without the win test: a failed move loses even when it spends the last
            // move, and the level gets one result.
            game->currentBubbles(movesLeft - 1);
            game->RefreshBubbles();
        } else {
            game->ChangeBubbles();
        }
    } else if (fail) {
        movesLocked_ = true;
    }

    co_await Platform::WaitForSeconds(moveSpeed);
    if (!fail || attempt != attempt_)
        co_return;
    ReplaceBubbleToFailed();
    if (GameManager* game = GameManager::instance(); game && game->sndFail)
        game->sndFail->Play();

    co_await Platform::WaitForSeconds(delayFail);
    if (attempt != attempt_)
        co_return;
    if (GameManager* game = GameManager::instance())
        game->Finish(false);
}

void BubblesController::ReplaceBubbleToFailed() {
    if (!bubbles)
        return;
    const auto fail = [this](Cell cell) {
        const TileRef tile = bubbles->GetTile(cell);
        if (tile && (tile == tile_bubble || tile == tile_bubbleSelected))
            bubbles->SetTile(cell, tile_bubbleFail);
    };
    for (int y = 0; y < mapSize.y; ++y) {
        for (int x = 0; x < mapSize.x; ++x)
            fail({x, y, 0});
    }
    // Listed balls outside the size are in play too: on a board of no known size a split may
    // carry a half anywhere.
    for (Cell cell : bubblesPositions)
        fail(cell);
}

void BubblesController::CancelPendingMoves() {
    ++attempt_;
    movesLocked_ = true;
    currentMove_.reset();
    pendingLandings_.clear();
    // This may run inside an end-of-move routine (its Finish clears the board); the scheduler
    // lets such a routine finish its current step and drops it at its next wait.
    StopAllCoroutines();
    TweenManager* tweens = TweenManager::current();
    for (const auto* ball : {&movedBall1, &movedBall2}) {
        if (!*ball)
            continue;
        if (tweens)
            tweens->Cancel(**ball);
        (*ball)->SetActive(false);
    }
    if (AnimationEndEvent* end = animationEndEvent())
        end->onEnd.Clear();
    if (animationMove)
        animationMove->SetActive(false);
    canSwipe = true;
    canScore = true;
    TutorialReset();
}

void BubblesController::TutorialReset() {
    if (!tutorialScript)
        return;
    tutorialScript->StopAllCoroutines();
    tutorialScript->ResetTutorial();
}

void BubblesController::ClearBubbles() {
    CancelPendingMoves();
    UnSelect();
    if (bubbles) {
        for (int y = 0; y < mapSize.y; ++y) {
            for (int x = 0; x < mapSize.x; ++x)
                bubbles->SetTile({x, y, 0}, nullptr);
        }
        for (Cell cell : bubblesPositions)
            bubbles->SetTile(cell, nullptr);
    }
    canSwipe = true;
    canScore = true;
    bubblesPositions.clear();
    if (starController)
        starController->Clear();
}

void BubblesController::RefreshMapSize(Size2 newSize) {
    mapSize = newSize;
}

// ---- Input

void BubblesController::Update() {
    const Input& input = Input::current();
    const bool down = input.GetMouseButtonDown(0);
    // Only a press or a release does anything here; the hit test waits for one.
    if (!down && !input.GetMouseButtonUp(0))
        return;
    if (!canPlay_ || movesLocked_ || !grid || EventSystemEx::IsPointerOverUI()) {
        // A press the board does not hear begins no tap either.
        if (down)
            clickPos.reset();
        return;
    }
    const Cell cell = MultiMap::TileMapHelper::GetTilePositionByMouse(*grid, camera.get());
    // Every press starts the tap afresh: a release selects only the ball this press began on.
    if (down)
        clickPos = bubbles && bubbles->HasTile(cell) ? std::optional<Cell>(cell) : std::nullopt;
    const bool onSelected = hasSelection_ && cell == currentSelected;
    if (input.GetMouseButtonUp(0) && clickPos == cell && !onSelected && checkContains(cell)) {
        SelectBubble(cell);
        clickPos.reset();
    }
}

bool BubblesController::checkContains(Cell point) const {
    return point.x >= 0 && point.x < mapSize.x && point.y >= 0 && point.y < mapSize.y;
}

void BubblesController::SetTypeControl(int id) {
    AnalyticsController::ChangeControlType(id);
    RestoreTypeControl(id);
}

void BubblesController::RestoreTypeControl(int id) {
    currentControlType = id;
    if (id == 1) {
        useMoveButtons = false;
        if (swipeDetector) {
            swipeDetector->check = true;
            swipeDetector->onSwipe.Clear();
            swipeDetector->onSwipe.Add(this, &BubblesController::Swipe);
        }
        // A failure on show is left as it is: reselecting would turn failed balls ordinary.
        if (movesLocked_)
            HideMoveButtons();
        else
            Reselect();
    } else if (id == 0) {
        useMoveButtons = true;
        if (swipeDetector) {
            swipeDetector->check = false;
            swipeDetector->onSwipe.Clear();
        }
        if (!movesLocked_)
            Reselect();
    }
}

void BubblesController::Reselect() {
    // Halves on their way: the selection's cell is still empty, and the landing half selects
    // itself under the new control type.
    if (!canSwipe)
        return;
    if (hasSelection_)
        SelectBubble(currentSelected);
    else if (!bubblesPositions.empty())
        SelectBubble(bubblesPositions.front());
    else
        UnSelect();
}

void BubblesController::StartTutorial() {
    if (!levelManager || levelManager->currentLevelID != 0 || skipTutorial)
        return;
    if (currentControlType == 1 && buttonControl)
        buttonControl->onClick.Invoke();
    if (tutorialScript)
        tutorialScript->SetStep(0);
}

void BubblesController::ButtonPressed(GameObject* button) {
    if (tutorialScript && tutorialScript->CheckTarget(Ref<GameObject>(button)))
        tutorialScript->NextStep();
}

void BubblesController::ButtonPressed(Cell direction) {
    const Ref<GameObject>* button = nullptr;
    if (direction == Cell::up())
        button = &moveButtonUp;
    else if (direction == Cell::right())
        button = &moveButtonRight;
    else if (direction == Cell::down())
        button = &moveButtonDown;
    else if (direction == Cell::left())
        button = &moveButtonLeft;
    if (button)
        ButtonPressed(button->get());
}

}  // namespace Vorn::Game::Twinslide
