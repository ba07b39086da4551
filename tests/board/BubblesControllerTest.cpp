/*
 * Plays small text-drawn levels through a whole headless scene and compares the board, the
 * selection, the move count, the sounds and the reported results. A move replaces the selected
 * ball by two halves, one on either side; they land at once or after a travel, and a loss is
 * reported only after further waits, so tests step engine time before reading results. The fixture
 * owns one scene at a time, and starting another destroys the one before, along with references to
 * it. Modes and rule switches are set after a start, since they live in that scene.
 */
#include "board/BubblesController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelManager.h"
#include "tests/board/BoardScene.h"

using namespace Vorn;
using namespace Vorn::Testing;
using Rows = std::vector<std::string>;

namespace {

// How the halves get to their cells. Immediate is the state with both animation switches off, not
// a switch of its own.
enum class Mode { immediate, tween, sprite };

const char* Name(Mode mode) {
    switch (mode) {
        case Mode::immediate:
            return "immediate";
        case Mode::tween:
            return "tween";
        case Mode::sprite:
            return "sprite";
    }
    // Reached only by a value outside the enum; it gives the function a result on that path too.
    return "";
}

// Two balls side by side, the right one selected: left lands the first half on the other
// ball, right lands the second half on it, up splits freely.
const Rows pair = {
    ".......",  //
    ".......",  //
    "..oo...",  //
    ".......",  //
    ".......",
};

// Keeps the current scene and the helpers that start it, choose its mode and wait for a landing.
// The scene is replaced by each Build() or Start(), so loops over cases begin with a fresh board,
// count and sound record.
class Rules : public ::testing::Test {
protected:
    BoardScene& Build(const std::vector<TileLevelData>& levels) {
        // Assigning alone would construct the new scene while the old one still lived, and two
        // engines would overlap.
        scene.reset();  // one engine at a time
        scene = std::make_unique<BoardScene>(levels);
        return *scene;
    }
    BoardScene& Start(const std::vector<TileLevelData>& levels, int id = 0) {
        // Play begins here, so markers have become balls and one is selected by the time the
        // reference is returned. That reference is good until the next Build() or Start().
        Build(levels).Play(id);
        return *scene;
    }
    void SetMode(Mode mode) {
        // The two switches are set together so that at most one is on. A scene must exist, and the
        // mode is lost when the next one is built.
        scene->rules->useAnimationMove = mode == Mode::tween;
        scene->rules->useSpriteAnimationMove = mode == Mode::sprite;
    }
    // Frames until the move's halves have landed; the seconds that took.
    double StepUntilLanded() {
        const double before = scene->rig.engine().time().time;
        // canSwipe turns true again when the halves land, so it serves as the signal. In immediate
        // mode it is already true, no frame is run and the result is 0. The limit of 120 frames
        // keeps a lost landing from hanging the test.
        for (int frame = 0; frame < 120 && !scene->rules->canSwipe; ++frame)
            scene->rig.Step();
        EXPECT_TRUE(scene->rules->canSwipe) << "the halves never landed";
        return scene->rig.engine().time().time - before;
    }

    std::unique_ptr<BoardScene> scene;
};

// ---- Start of play and selection

TEST_F(Rules, StartOfPlayTurnsMarkersIntoBallsAndSelectsTheLastInScanOrder) {
    // The scan goes from the bottom row up, left to right. The drawing has five rows, so its last
    // line is y = 0: the markers are met at (1, 0), (3, 1) and (2, 3), and the last of them
    // becomes the selected ball.
    auto& s = Start({Level(
                         {
                             "......",  //
                             "..o.*.",  //
                             ".#....",  //
                             "...o+.",  //
                             ".o....",
                         },
                         3),
                     Level({"....", "....", "....", "...."}, 3)});

    EXPECT_EQ(s.Balls(), (Rows{"......", "..@...", "......", "...o..", ".o...."}));
    EXPECT_EQ(s.rules->currentSelected, (Cell{2, 3, 0}));
    EXPECT_EQ(s.rules->bubblesPositions, (std::vector<Cell>{{1, 0, 0}, {3, 1, 0}, {2, 3, 0}}));
    EXPECT_EQ(s.field->tileCount(), 1) << "only the obstacle stays in the field layer";
    EXPECT_EQ(s.field->GetTile({1, 2, 0}), s.wall);
    EXPECT_EQ(s.stars->stars, (std::vector<Cell>{{4, 1, 0}, {4, 3, 0}}));
    EXPECT_EQ(s.starLayer->GetTile({4, 1, 0}), s.star) << "a covered-star marker starts uncovered";
    EXPECT_EQ(s.starLayer->GetTile({4, 3, 0}), s.star);

    // Played in the same scene, so the balls, selection and stars of the first level must be gone,
    // not merely unused.
    s.Play(1);  // no marker at all
    EXPECT_EQ(s.balls->tileCount(), 0);
    // Zero is also the cell of a ball in the corner, so this value alone does not tell whether
    // something is selected; hasSelection() does.
    EXPECT_EQ(s.rules->currentSelected, Cell::zero()) << "Select finds no ball to select";
    EXPECT_TRUE(s.rules->bubblesPositions.empty());
    EXPECT_TRUE(s.stars->stars.empty());
}

TEST_F(Rules, SelectingAnEmptyCellClearsTheSelectionAndTurnsBallsOrdinary) {
    auto& s = Start({Level({".....", ".....", ".o.o.", "....."}, 3)});
    // Puts a failed ball on the board, to show that clearing the selection turns failed balls
    // ordinary as well as the selected one.
    s.balls->SetTile({1, 1, 0}, s.failed);

    // No ball stands at (2, 2); the balls are at (1, 1) and (3, 1).
    s.rules->SelectBubble({2, 2, 0});
    EXPECT_EQ(s.rules->currentSelected, Cell::zero());
    EXPECT_EQ(s.Balls(), (Rows{".....", ".....", ".o.o.", "....."}));

    s.rules->SelectBubble({1, 1, 0});
    EXPECT_EQ(s.Balls(), (Rows{".....", ".....", ".@.o.", "....."}));
    s.rules->UnSelect();
    // Selects again after a wait of half a second: nothing at 0.4 s, done by 0.6 s. The ball
    // chosen is (1, 1), which was selected before, and not (3, 1), which the start of play would
    // choose.
    s.rules->SelectInvoked();
    s.rig.StepSeconds(0.4);
    EXPECT_EQ(s.Balls(), (Rows{".....", ".....", ".o.o.", "....."}));
    s.rig.StepSeconds(0.2);
    EXPECT_EQ(s.Balls(), (Rows{".....", ".....", ".@.o.", "....."}))
        << "selected again half a second on";
}

// (0, 0, 0) is a cell like any other: a ball there is selected whether the start of play, a
// tap or the half of a split selected it. In the corner of the board it cannot split at all.
TEST_F(Rules, ABallAtTheOriginIsSelectedLikeAnyOtherAndTheCornerHoldsIt) {
    {
        auto& s = Start({Level({"....", "....", "....", "o..."}, 3)});
        EXPECT_EQ(s.Balls(), (Rows{"....", "....", "....", "@..."})) << "selected at the start";
        // Both cells beside the ball must be on the board. From (0, 0) the vertical moves need y =
        // -1 and the horizontal ones x = -1, so all four are refused.
        for (Cell d : {Cell::up(), Cell::right(), Cell::down(), Cell::left()})
            s.rules->Swipe(d);
        EXPECT_EQ(s.Balls(), (Rows{"....", "....", "....", "@..."}));
        EXPECT_EQ(s.game->currentBubbles(), 3) << "no half may leave the board";
    }
    {
        // The start of play selects (2, 1), the last in scan order, so the tap has to move the
        // selection to the origin.
        auto& s = Start({Level({"....", "....", "..o.", "o..."}, 4)});
        s.Tap({0, 0, 0});
        EXPECT_EQ(s.Balls(), (Rows{"....", "....", "..o.", "@..."})) << "selected by a tap";
    }
    auto& s = Start({Level({"....", "....", "....", ".o.."}, 3)});
    // Splits (1, 0) into (0, 0) and (2, 0), with the selection going to the origin.
    s.rules->Swipe(Cell::left());
    EXPECT_EQ(s.Balls(), (Rows{"....", "....", "....", "@.o."})) << "selected by a split";
    EXPECT_EQ(s.rules->currentSelected, Cell::zero());
    EXPECT_TRUE(s.rules->hasSelection());
    // Both are refused for want of room behind the origin, so the count remains at the 2 left by
    // the first split.
    s.rules->Swipe(Cell::up());
    s.rules->Swipe(Cell::right());
    EXPECT_EQ(s.game->currentBubbles(), 2);
    s.Tap({2, 0, 0});
    // Splits (2, 0) into (3, 0), which is selected, and (1, 0), beside the ball still at the
    // origin.
    s.rules->Swipe(Cell::right());
    EXPECT_EQ(s.Balls(), (Rows{"....", "....", "....", "oo.@"}));
    EXPECT_EQ(s.game->currentBubbles(), 1);
    EXPECT_TRUE(s.Results().empty());
}

// A ball at the edge of the board splits along the edge only: a cell off the board blocks the
// split as an obstacle would, walled edge or not, so no half ever leaves the board.
TEST_F(Rules, AtTheBoardsEdgeOnlyASplitAlongTheEdgeIsMade) {
    struct Case {
        const char* what;
        Cell ball;
        Cell direction;
        bool made;
    };
    // Refusal depends on either half: in the first case the chosen cell (1, 2) is free, but the
    // other half would land at (-1, 2).
    const std::vector<Case> cases = {
        {"left column, away from the edge", {0, 2, 0}, Cell::right(), false},
        {"left column, off it", {0, 2, 0}, Cell::left(), false},
        {"left column, along it", {0, 2, 0}, Cell::up(), true},
        {"right column, off it", {4, 1, 0}, Cell::right(), false},
        {"right column, along it", {4, 1, 0}, Cell::down(), true},
        {"bottom row, off it", {2, 0, 0}, Cell::down(), false},
        {"bottom row, along it", {2, 0, 0}, Cell::left(), true},
        {"top row, off it", {1, 3, 0}, Cell::up(), false},
        {"top row, along it", {1, 3, 0}, Cell::right(), true},
        {"the far corner, sideways", {4, 3, 0}, Cell::left(), false},
        {"the far corner, down", {4, 3, 0}, Cell::down(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows(4, ".....");
        // The drawing's top row is y = 3, so a ball at y = 2 belongs in row 3 - 2 = 1.
        rows[static_cast<size_t>(3 - c.ball.y)][static_cast<size_t>(c.ball.x)] = 'o';
        auto& s = Start({Level(rows, 5)});
        ASSERT_EQ(s.rules->mapSize, (Size2{5, 4}));
        ASSERT_EQ(s.rules->currentSelected, c.ball);
        const Rows before = s.Balls();
        s.rules->Swipe(c.direction);
        // Time is run before the checks so that a late landing or sound would show up in the
        // refused cases too.
        s.rig.StepSeconds(0.5);
        if (!c.made) {
            EXPECT_EQ(s.Balls(), before);
            EXPECT_EQ(s.balls->tileCount(), 1);
            EXPECT_EQ(s.game->currentBubbles(), 5);
            EXPECT_EQ(s.Plays("drop"), 0);
            continue;
        }
        EXPECT_EQ(s.game->currentBubbles(), 4);
        // The half in the chosen direction is listed first and the opposite one second; the
        // comparison depends on that order.
        EXPECT_EQ(s.rules->bubblesPositions,
                  (std::vector<Cell>{c.ball + c.direction, c.ball - c.direction}));
        EXPECT_EQ(s.balls->tileCount(), 2);
        for (Cell half : s.rules->bubblesPositions)
            EXPECT_TRUE(s.rules->checkContains(half)) << half.x << "," << half.y;
    }

    // A level narrowed below what is drawn ends where its size does, not at its last tile.
    TileLevelData narrowed = Level({"......", "......", "...o..", "......"}, 5);
    // The drawing is six wide but the board ends at x = 3, where the ball stands. Cell (4, 1) has
    // floor and is empty, so the size alone must refuse the move to the right.
    narrowed.size = {4, 4};
    auto& s = Start({narrowed});
    ASSERT_EQ(s.rules->mapSize, (Size2{4, 4}));
    s.rules->Swipe(Cell::right());
    EXPECT_EQ(s.game->currentBubbles(), 5);
    EXPECT_EQ(s.balls->GetTile({4, 1, 0}), TileRef()) << "no half past the narrowed edge";
    s.rules->Swipe(Cell::up());
    EXPECT_EQ(s.Balls(), (Rows{"....", "...@", "....", "...o"}));
}

// ---- The split

TEST_F(Rules, ASplitLeftPutsTheSelectedHalfLeftAndTheOtherRight) {
    // The third of eight rows is y = 5, so the ball stands at (4, 5) and its halves go to (3, 5)
    // and (5, 5).
    auto& s = Start({Level({"........", "........", "....o...", "........", "........", "........",
                            "........", "........"},
                           5)});
    ASSERT_EQ(s.rules->currentSelected, (Cell{4, 5, 0}));

    s.rules->Swipe(Cell::left());

    EXPECT_EQ(s.balls->GetTile({4, 5, 0}), TileRef()) << "the split ball is gone";
    EXPECT_EQ(s.balls->GetTile({3, 5, 0}), s.selected);
    EXPECT_EQ(s.balls->GetTile({5, 5, 0}), s.ball);
    EXPECT_EQ(s.balls->tileCount(), 2);
    EXPECT_EQ(s.rules->currentSelected, (Cell{3, 5, 0}));
    EXPECT_EQ(s.rules->bubblesPositions, (std::vector<Cell>{{3, 5, 0}, {5, 5, 0}}));
    EXPECT_EQ(s.rules->lastDirection, Cell::left());
    EXPECT_EQ(s.game->currentBubbles(), 4) << "the move is counted once";
    EXPECT_EQ(s.Plays("drop"), 2) << "one drop per half";
    EXPECT_TRUE(s.Results().empty());

    // No frame is stepped between the two moves: in immediate mode the first has landed when Swipe
    // returns. The selected half goes from (3, 5) to (3, 6), and the count from 4 to 3.
    s.rules->Swipe(Cell::up());  // the new selection moves on at once
    EXPECT_EQ(s.rules->currentSelected, (Cell{3, 6, 0}));
    EXPECT_EQ(s.game->currentBubbles(), 3);
}

TEST_F(Rules, RefusedMovesLeaveTheBoardAndTheCountAlone) {
    struct Case {
        const char* what;
        Cell direction;
        // Left empty for cases that need no preparation, which is why it is tested before being
        // called.
        std::function<void(BoardScene&)> setup;
    };
    // The ball stands at (3, 2) with the obstacle to its left at (2, 2). A move to the right is
    // therefore refused by its second half, though (4, 2) is free.
    const std::vector<Case> cases = {
        {"obstacle on the far side, chosen cell free", Cell::right(), nullptr},
        {"obstacle on the chosen side", Cell::left(), nullptr},
        {"no direction", Cell::zero(), nullptr},
        {"two cells", {0, 2, 0}, nullptr},
        {"diagonal", {1, 1, 0}, nullptr},
        {"play is off", Cell::up(), [](BoardScene& s) { s.rules->canPlay(false); }},
        {"no selection", Cell::up(),
         [](BoardScene& s) {
             // An empty cell, so this takes the selection away.
             s.rules->SelectBubble({5, 4, 0});
         }},
        {"a ball beside it with checkOur", Cell::up(),
         [](BoardScene& s) {
             s.rules->checkOur = true;
             // The ball goes below the selected one, on the side away from the upward move: with
             // checkOur the cell of the second half counts as well.
             s.balls->SetTile({3, 1, 0}, s.ball);
         }},
    };
    for (const Case& c : cases) {
        auto& s = Start({Level({".......", ".......", "..#o...", ".......", "......."}, 5)});
        if (c.setup)
            c.setup(s);
        // Taken after the setup, which may itself have changed the balls.
        const Rows before = s.Balls();
        s.rules->Swipe(c.direction);
        s.rig.StepSeconds(0.5);
        EXPECT_EQ(s.Balls(), before) << c.what;
        EXPECT_EQ(s.game->currentBubbles(), 5) << c.what;
        EXPECT_EQ(s.Plays("drop"), 0) << c.what;
    }

    // The same board does allow the vertical split.
    auto& s = Start({Level({".......", ".......", "..#o...", ".......", "......."}, 5)});
    s.rules->Swipe(Cell::up());
    EXPECT_EQ(s.Balls(), (Rows{".......", "...@...", ".......", "...o...", "......."}));
}

TEST_F(Rules, AHalfLandingOnABallFailsAndTheLossFollowsTwoTenthsAndOneSecondLater) {
    auto& s = Start({Level(pair, 5)});
    // The balls are at (2, 2) and (3, 2). The selected half lands on the other ball at (2, 2) and
    // fails there, while the second half lands freely on (4, 2).
    s.rules->Swipe(Cell::left());

    EXPECT_EQ(s.Balls(), (Rows{".......", ".......", "..x.o..", ".......", "......."}));
    EXPECT_EQ(s.rules->bubblesPositions, (std::vector<Cell>{{2, 2, 0}, {2, 2, 0}, {4, 2, 0}}))
        << "the cell a failing half landed on is listed twice";
    EXPECT_EQ(s.game->currentBubbles(), 4) << "a failed move is counted too";

    // The steps straddle both waits. At 0.15 s only the struck ball looks failed, at 0.25 s both
    // do; at 1.15 s no loss is reported, and at 1.25 s it is. Longer waits in the rules would need
    // new steps here.
    s.rig.StepSeconds(0.15);
    EXPECT_EQ(s.Balls(), (Rows{".......", ".......", "..x.o..", ".......", "......."}));
    s.rig.StepSeconds(0.1);
    EXPECT_EQ(s.Balls(), (Rows{".......", ".......", "..x.x..", ".......", "......."}))
        << "every ball is shown failed after moveSpeed";
    EXPECT_EQ(s.Plays("fail"), 1);
    s.rig.StepSeconds(0.9);  // 1.15 s after the landing
    EXPECT_TRUE(s.Results().empty());
    s.rig.StepSeconds(0.1);
    EXPECT_EQ(s.Results(), (Rows{"LoseLevel"}));
    EXPECT_EQ(s.balls->tileCount(), 0) << "the finish clears the board";
    EXPECT_EQ(LevelManager::GetLevelAttempts(0, 0), 2);

    s.rig.StepSeconds(3);
    EXPECT_EQ(s.Results(), (Rows{"LoseLevel"})) << "reported once";
}

TEST_F(Rules, WithCheckOurAMoveOntoABallIsRefused) {
    auto& s = Start({Level(pair, 5)});
    s.rules->checkOur = true;
    // Left has the ball on the chosen cell, right has it on the cell of the other half; both are
    // refused and cost no move.
    s.rules->Swipe(Cell::left());
    s.rules->Swipe(Cell::right());
    s.rig.StepSeconds(1.5);
    EXPECT_EQ(s.Balls(), (Rows{".......", ".......", "..o@...", ".......", "......."}));
    EXPECT_TRUE(s.Results().empty());
    s.rules->Swipe(Cell::up());
    EXPECT_EQ(s.game->currentBubbles(), 4);
}

// ---- The end of a move

TEST_F(Rules, WhenNoBallCanMoveTheLevelIsLostUnlessThatMoveWasTheLast) {
    struct Case {
        int moves;
        Rows results;  // 1.3 s after the move
    };
    const std::vector<Case> cases = {
        {1, {"FirstWinLevel"}},  // the last move wins, stuck or not
        {2, {"LoseLevel"}},
        {3, {"LoseLevel"}},
        // A spent count is never won by moving; a stuck board must end such a level too.
        {0, {"LoseLevel"}},
        {-1, {"LoseLevel"}},
    };
    for (const Case& c : cases) {
        auto& s = Start({Level({"#####", "#.o.#", "#####"}, c.moves)});
        // The halves land on (1, 1) and (3, 1), each with a wall beside it and walls above and
        // below, so neither can split again.
        s.rules->Swipe(Cell::left());
        EXPECT_FALSE(s.rules->CheckCanAll()) << "n=" << c.moves;
        EXPECT_EQ(s.game->currentBubbles(), c.moves - 1) << "n=" << c.moves;
        // With one move the win comes at once, so there is no wait during which results must be
        // empty.
        if (c.moves != 1) {
            s.rig.StepSeconds(1.15);
            EXPECT_TRUE(s.Results().empty()) << "n=" << c.moves;
        }
        s.rig.StepSeconds(1.3);
        EXPECT_EQ(s.Results(), c.results) << "n=" << c.moves;
    }
}

// The failure test asks the same rule: balls held by the board's edge cannot move.
TEST_F(Rules, BallsHeldByTheBoardsEdgeCannotMoveAndTheLevelIsLost) {
    // The halves land in the corner and beside the wall, on the bottom row.
    auto& s = Start({Level({"....", "....", "....", ".o.#"}, 3)});
    // The halves land on (0, 0) and (2, 0). Sideways the first lacks x = -1 and the second meets
    // the wall at (3, 0); upwards and downwards both lack y = -1.
    s.rules->Swipe(Cell::left());
    EXPECT_EQ(s.Balls(), (Rows{"....", "....", "....", "@.o."}));
    EXPECT_FALSE(s.rules->CheckCanAll());
    EXPECT_EQ(s.game->currentBubbles(), 2);
    s.rig.StepSeconds(1.3);
    EXPECT_EQ(s.Results(), (Rows{"LoseLevel"}));
}

TEST_F(Rules, EveryModeLandsBothHalvesThenChecksTheMoveOnce) {
    struct Case {
        Mode mode;
        Cell direction;
        Rows landed;
        // The cell the first half goes to. It is the selection even where that half fails, as with
        // (2, 2) for a move to the left.
        Cell selection;
        bool fails;
    };
    // The halves of an upward move go to (3, 3) and (3, 1), and the ball at (2, 2) takes no part.
    const Rows none = {".......", "...@...", "..o....", "...o...", "......."};
    const Rows firstFails = {".......", ".......", "..x.o..", ".......", "......."};
    // Moving right, the first half lands freely and stays selected at (4, 2); it is the second
    // half that hits the ball.
    const Rows secondFails = {".......", ".......", "..x.@..", ".......", "......."};
    std::vector<Case> cases;
    for (Mode mode : {Mode::immediate, Mode::tween, Mode::sprite}) {
        cases.push_back({mode, Cell::up(), none, {3, 3, 0}, false});
        cases.push_back({mode, Cell::left(), firstFails, {2, 2, 0}, true});
        cases.push_back({mode, Cell::right(), secondFails, {4, 2, 0}, true});
    }
    for (const Case& c : cases) {
        const std::string what = std::string(Name(c.mode)) + " " + std::to_string(c.direction.x) +
                                 "," + std::to_string(c.direction.y);
        auto& s = Start({Level(pair, 5)});
        SetMode(c.mode);
        s.rules->Swipe(c.direction);
        EXPECT_EQ(s.Plays("drop"), 2) << what;

        if (c.mode != Mode::immediate) {
            // On their way: the split ball is gone, no half is on the layer yet, nothing counted.
            EXPECT_EQ(s.Balls(), (Rows{".......", ".......", "..o....", ".......", "......."}))
                << what;
            EXPECT_FALSE(s.rules->canSwipe) << what;
            EXPECT_EQ(s.game->currentBubbles(), 5) << what;
            // Each travelling mode shows its own object, starting from the centre of the split
            // ball's cell: (3, 2) is at (3.5, 2.5). This is read before a frame runs, so nothing
            // has moved yet.
            Platform::GameObject* shown = c.mode == Mode::tween ? s.movedBall1 : s.animationMove;
            EXPECT_TRUE(shown->activeSelf()) << what;
            EXPECT_EQ(shown->transform().position(), (Platform::Vector3{3.5f, 2.5f, 0})) << what;
        }
        // In immediate mode this returns at once, so the same checks serve all three modes.
        const double travel = StepUntilLanded();
        EXPECT_EQ(s.Balls(), c.landed) << what;
        EXPECT_EQ(s.rules->currentSelected, c.selection) << what;
        EXPECT_EQ(s.game->currentBubbles(), 4) << what << ": counted exactly once";
        EXPECT_FALSE(s.movedBall1->activeSelf() || s.movedBall2->activeSelf() ||
                     s.animationMove->activeSelf())
            << what;
        if (c.mode == Mode::tween) {
            // Landing is noticed at the end of a frame, so the measured time may differ a little
            // from the set one.
            EXPECT_NEAR(travel, s.rules->moveSpeed, 0.02) << what;
        }
        if (c.mode == Mode::sprite) {
            EXPECT_NEAR(travel, BoardScene::splitSeconds, 0.04) << what;
        }

        // Counted from the landing, not from the swipe: the waits of a failed move begin once the
        // halves are down. A loss is due between 1.15 and 1.25 s.
        s.rig.StepSeconds(1.15);
        EXPECT_TRUE(s.Results().empty()) << what;
        s.rig.StepSeconds(0.1);
        EXPECT_EQ(s.Results(), c.fails ? Rows{"LoseLevel"} : Rows{}) << what;
        s.rig.StepSeconds(2);
        EXPECT_EQ(s.Results(), c.fails ? Rows{"LoseLevel"} : Rows{}) << what;
        EXPECT_EQ(s.game->currentBubbles(), 4) << what;
    }
}

// The split animation is drawn along x; a vertical move turns it a quarter.
TEST_F(Rules, TheSplitAnimationTurnsWithTheMovesAxis) {
    auto& s = Start({Level(pair, 5)});
    SetMode(Mode::sprite);
    // An odd angle to begin with shows that the move sets the angle and does not add to it: adding
    // a quarter would give 135.
    s.animationMove->transform().localRotationZ(45);
    s.rules->Swipe(Cell::up());
    EXPECT_EQ(s.animationMove->transform().localRotationZ(), 90.0f);
    // The next swipe would be refused while the halves travel, and the angle would stay as it was.
    StepUntilLanded();
    s.rules->Swipe(Cell::right());
    EXPECT_EQ(s.animationMove->transform().localRotationZ(), 0.0f);
    StepUntilLanded();
    s.rules->Swipe(Cell::down());
    EXPECT_EQ(s.animationMove->transform().localRotationZ(), 90.0f);
}

// Destroyed, the rules take their handlers off the level store and the swipe detector, which
// may outlive them (a dead handler never runs, but would stay listed for the store's life).
TEST_F(Rules, DestroyedTheyLeaveNoHandlerBehind) {
    auto& s = Start({Level(pair, 5)});
    s.rules->RestoreTypeControl(1);  // swipes: the rules listen to the detector
    BubblesController* rules = s.rules;
    // Checked first, since finding no handler after the destruction proves nothing unless one was
    // there before.
    ASSERT_TRUE(s.levels->onMapSizeChanged.Contains(rules, &BubblesController::RefreshMapSize));
    ASSERT_TRUE(s.swipes->onSwipe.Contains(rules, &BubblesController::Swipe));
    // From here on the local pointer only names the handlers to look for and must not be
    // dereferenced; the scene's own rules pointer is stale as well.
    s.rig.scene().DestroyImmediate(*rules);
    EXPECT_FALSE(s.levels->onMapSizeChanged.Contains(rules, &BubblesController::RefreshMapSize));
    EXPECT_FALSE(s.swipes->onSwipe.Contains(rules, &BubblesController::Swipe));
    // Both events are raised with the rules gone, to show that neither reaches them.
    s.levels->onMapSizeChanged.Invoke({6, 6});
    s.swipes->onSwipe.Invoke(Cell::up());
}

// A press on a ball that an unselection interrupts is no tap: the release selects nothing.
TEST_F(Rules, UnselectingForgetsTheTapInProgress) {
    auto& s = Start({Level(pair, 5)});
    // Set directly in place of a real press, so the test does not depend on how the pointer is
    // read.
    s.rules->clickPos = Cell{2, 2, 0};  // pressed on the left ball
    s.rules->UnSelect();
    EXPECT_FALSE(s.rules->clickPos);
}

TEST_F(Rules, TheSelectionTravelsWithTheFirstHalfInEveryMode) {
    for (Mode mode : {Mode::immediate, Mode::tween, Mode::sprite}) {
        auto& s = Start({Level(pair, 5)});
        SetMode(mode);
        s.rules->Swipe(Cell::up());
        // Read before any frame is stepped: the selection names the target cell as soon as the
        // move is made, even while the halves are still on their way.
        EXPECT_EQ(s.rules->currentSelected, (Cell{3, 3, 0})) << Name(mode);
        StepUntilLanded();
        EXPECT_EQ(s.balls->GetTile({3, 3, 0}), s.selected) << Name(mode);
        // The next move splits the ball the first half became.
        s.rules->Swipe(Cell::right());
        StepUntilLanded();
        EXPECT_EQ(s.Balls(), (Rows{".......", "..o.@..", "..o....", "...o...", "......."}))
            << Name(mode);
        EXPECT_EQ(s.game->currentBubbles(), 3) << Name(mode);
    }
}

TEST_F(Rules, AMoveIsRefusedWhileTheHalvesOfTheLastOneTravel) {
    for (Mode mode : {Mode::tween, Mode::sprite}) {
        auto& s = Start({Level(pair, 5)});
        SetMode(mode);
        s.rules->Swipe(Cell::up());
        // One frame in, the halves are still travelling. The second move would be legal from (3,
        // 3), so the travel is what refuses it.
        s.rig.Step();
        s.rules->Swipe(Cell::up());
        StepUntilLanded();
        // Runs on after the landing so that a move that was put off instead of refused would show
        // up.
        s.rig.StepSeconds(0.5);
        EXPECT_EQ(s.Balls(), (Rows{".......", "...@...", "..o....", "...o...", "......."}))
            << Name(mode);
        EXPECT_EQ(s.game->currentBubbles(), 4) << Name(mode);
    }
}

TEST_F(Rules, AFailedMoveThatSpendsTheLastMoveLosesOnce) {
    auto& s = Start({Level(pair, 1)});
    s.rules->Swipe(Cell::left());
    // The count reaches 0 as it would for a win, so the failure has to take precedence over the
    // last move.
    EXPECT_EQ(s.game->currentBubbles(), 0);
    EXPECT_TRUE(s.Results().empty()) << "not won on the spot";
    EXPECT_EQ(s.balls->tileCount(), 2) << "the failure stays on the board";
    s.rig.StepSeconds(1.25);
    EXPECT_EQ(s.Results(), (Rows{"LoseLevel"}));
    s.rig.StepSeconds(2);
    EXPECT_EQ(s.Results(), (Rows{"LoseLevel"}));
    EXPECT_EQ(LevelManager::GetLevelStars(0, 0), -1) << "no win was recorded";
    EXPECT_EQ(LevelManager::GetLastOpenLevel(0), 0);
}

TEST_F(Rules, AfterAFailedMoveTheBoardTakesNoMoveUntilTheNextStart) {
    // One move left after the failure: a quick second move would otherwise win.
    auto& s = Start({Level(pair, 2)});
    s.rules->Swipe(Cell::left());
    s.rig.StepSeconds(0.1);
    // The selection is at (2, 2), with (1, 2) and (3, 2) both free, so only the failure can refuse
    // this move.
    s.rules->Swipe(Cell::right());
    s.Tap({4, 2, 0});
    // Brings the time to 0.3 s after the failed move, past the point where the remaining ball is
    // shown failed.
    s.rig.StepSeconds(0.2);
    s.rules->Swipe(Cell::up());
    EXPECT_EQ(s.game->currentBubbles(), 1);
    EXPECT_EQ(s.Balls(), (Rows{".......", ".......", "..x.x..", ".......", "......."}))
        << "neither a move nor a tap undoes the failure on show";
    s.rig.StepSeconds(1.5);
    EXPECT_EQ(s.Results(), (Rows{"LoseLevel"}));

    s.game->Restart();
    s.rules->Swipe(Cell::up());
    // The same number as before the restart, reached anew: the restart puts the count back to 2
    // and this move takes one.
    EXPECT_EQ(s.game->currentBubbles(), 1) << "the next start takes moves again";
}

TEST_F(Rules, ANewStartCancelsWhatThePreviousAttemptLeftRunning) {
    struct Case {
        Mode mode;
        Cell direction;
        // Chosen to hit each stage of the old move. The tween case at 0.5 s has landed after about
        // 0.2 s and shown its failure about 0.2 s later, so it is waiting to report the loss.
        double restartAfter;  // seconds after the move
    };
    const std::vector<Case> cases = {
        {Mode::tween, Cell::up(), 0.05},       // halves tweening
        {Mode::sprite, Cell::up(), 0.05},      // split animation playing
        {Mode::immediate, Cell::up(), 0.1},    // end-of-move routine waiting, no failure
        {Mode::immediate, Cell::left(), 0.1},  // failure about to be shown
        {Mode::immediate, Cell::left(), 0.6},  // failure shown, loss about to be reported
        {Mode::tween, Cell::left(), 0.5},
    };
    const Rows fresh = {".......", ".......", "..o@...", ".......", "......."};
    for (const Case& c : cases) {
        const std::string what =
            std::string(Name(c.mode)) + " at " + std::to_string(c.restartAfter);
        auto& s = Start({Level(pair, 5)});
        SetMode(c.mode);
        s.rules->Swipe(c.direction);
        s.rig.StepSeconds(c.restartAfter);
        s.game->Restart();
        EXPECT_EQ(s.Balls(), fresh) << what;

        // Longer than the travel and both waits of the old move together, so anything left running
        // would have taken effect by now.
        s.rig.StepSeconds(2.5);
        EXPECT_EQ(s.Balls(), fresh) << what << ": nothing of the old move landed";
        EXPECT_EQ(s.game->currentBubbles(), 5) << what << ": nothing counted";
        EXPECT_TRUE(s.Results().empty()) << what << ": the new attempt is not lost";
        EXPECT_FALSE(s.movedBall1->activeSelf() || s.movedBall2->activeSelf() ||
                     s.animationMove->activeSelf())
            << what;

        // The new attempt plays and fails as any other.
        s.rules->Swipe(Cell::left());
        StepUntilLanded();
        s.rig.StepSeconds(1.3);
        EXPECT_EQ(s.Results(), (Rows{"LoseLevel"})) << what;
    }
}

TEST_F(Rules, ClearBubblesEmptiesEveryListedBallAndTheStarCells) {
    auto& s = Start({Level({"....", "....", "o*..", "...."}, 5)});
    // Rules that name no board bound no move: the selected half leaves the board.
    s.rules->mapSize = {};
    s.rules->Swipe(Cell::left());
    ASSERT_EQ(s.balls->GetTile({-1, 1, 0}), s.selected);
    ASSERT_EQ(s.balls->GetTile({1, 1, 0}), s.ball);
    ASSERT_EQ(s.starLayer->GetTile({1, 1, 0}), s.starBall);
    EXPECT_EQ(s.stars->GetCountStars(), 1);

    // One half stands at x = -1, and the board size is empty, so a scan of the board would not
    // find the balls; they have to be cleared by the list of their positions.
    s.game->ClearLevel();
    EXPECT_EQ(s.balls->tileCount(), 0);
    EXPECT_EQ(s.starLayer->tileCount(), 0);
    EXPECT_TRUE(s.rules->bubblesPositions.empty());
    EXPECT_TRUE(s.stars->stars.empty());
    EXPECT_TRUE(s.rules->canSwipe && s.rules->canScore);
    EXPECT_EQ(s.stars->GetCountStars(), 0);
}

// One move is allowed, so the first split wins and clears the board within the Swipe call itself.
TEST_F(Rules, TheFinishedBoardTakesNoMoreMoves) {
    auto& s = Start({Level({".....", ".....", "..o..", ".....", "....."}, 1)});
    s.rules->Swipe(Cell::up());
    ASSERT_EQ(s.Results(), (Rows{"FirstWinLevel"}));
    // The stale selection still names a free cell; a swipe must not draw balls on the cleared
    // board or report a second result.
    s.rules->Swipe(Cell::up());
    s.rig.StepSeconds(1.5);
    EXPECT_EQ(s.balls->tileCount(), 0);
    EXPECT_EQ(s.Results(), (Rows{"FirstWinLevel"}));
}

TEST_F(Rules, BoardScansFollowTheAnnouncedSize) {
    // Built without play, so the markers at (4, 4) and (1, 1) stay on the field layer for the scan
    // to find.
    auto& s = Build({Level({"......", "....o.", "......", "......", ".o....", "......"}, 3)});
    EXPECT_EQ(s.rules->mapSize, (Size2{8, 8})) << "the level store's first size";
    s.levels->LoadLevel(0);
    EXPECT_EQ(s.rules->mapSize, (Size2{6, 6}));
    // Set by hand, as no start of play has been run here to do it.
    s.rules->tilemap = s.field;

    s.levels->SetMapSize({4, 4});
    EXPECT_EQ(s.rules->mapSize, (Size2{4, 4}));
    // Visits x and y from 0 to 3, so it collects the marker at (1, 1) and passes over the one at
    // (4, 4).
    s.rules->ClearMarker();
    EXPECT_EQ(s.rules->bubblesPositions, (std::vector<Cell>{{1, 1, 0}}));
    EXPECT_EQ(s.field->GetTile({4, 4, 0}), s.marker) << "outside the size: not visited";
}

TEST_F(Rules, OnFirstMoveIsRaisedOncePerAttempt) {
    auto& s = Start({Level({".......", ".......", "...o...", ".......", "......."}, 9)});
    int raised = 0;
    s.rules->onFirstMove.Add([&] { ++raised; });
    s.rules->Swipe(Cell::up());
    // Splits the ball the first move left at (3, 3): a legal second move, so the event is held
    // back by the attempt already being under way.
    s.rules->Swipe(Cell::left());
    EXPECT_EQ(raised, 1);

    s.game->Restart();
    // The restart by itself raises nothing; it only makes the next move count as a first one.
    EXPECT_EQ(raised, 1);
    s.rules->Swipe(Cell::up());
    EXPECT_EQ(raised, 2);
}

}  // namespace
