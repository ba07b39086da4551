// Board input through the real pointer path: the headless backend's scripted pointer, the
// camera and grid, the tap selection, the swipe detector and the on-board direction buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/board/BoardScene.h"
#include "ui/EventSystemEx.h"

using namespace Vorn;
using namespace Vorn::Testing;
using Platform::Vector2;
using Platform::Vector3;
using Rows = std::vector<std::string>;

namespace {

// Balls at (3, 0) in row 0, (0, 2) in column 0, (2, 4) and (4, 4), which is selected; an
// obstacle above the selection blocks its vertical moves.
const Rows taps = {
    "......",  //
    "....#.",  //
    "..o.o.",  //
    "......",  //
    "o.....",  //
    "......",  //
    "...o..",
};

class Input : public ::testing::Test {
protected:
    BoardScene& Start(const std::vector<TileLevelData>& levels, int id = 0) {
        scene.reset();
        scene = std::make_unique<BoardScene>(levels);
        scene->Play(id);
        return *scene;
    }
    static Vector2 Offset(Cell cell, float dx, float dy) {
        const Vector2 p = BoardScene::Pixel(cell);
        return {p.x + dx, p.y + dy};
    }

    std::unique_ptr<BoardScene> scene;
};

TEST_F(Input, ATapSelectsABallOnlyWhenItBeginsAndEndsOnItOnTheBoard) {
    struct Case {
        const char* what;
        Vector2 press;
        Vector2 release;
        Cell selected;
    };
    const Cell other{2, 4, 0};
    const Cell current{4, 4, 0};
    const std::vector<Case> cases = {
        {"a tap on another ball", BoardScene::Pixel(other), BoardScene::Pixel(other), other},
        {"a tap on the selected ball", BoardScene::Pixel(current), BoardScene::Pixel(current),
         current},
        // Short drags across a cell border: taps, not swipes.
        {"released on another cell", Offset(other, 0, 30), Offset({2, 5, 0}, 0, -30), current},
        {"pressed beside, released on the ball", Offset({1, 4, 0}, 30, 0), Offset(other, -30, 0),
         current},
        {"a ball in column 0",
         BoardScene::Pixel({0, 2, 0}),
         BoardScene::Pixel({0, 2, 0}),
         {0, 2, 0}},
        {"a ball in row 0", BoardScene::Pixel({3, 0, 0}), BoardScene::Pixel({3, 0, 0}), {3, 0, 0}},
        {"an empty cell", BoardScene::Pixel({1, 1, 0}), BoardScene::Pixel({1, 1, 0}), current},
        {"a short drag within the ball", Offset(other, -20, -20), Offset(other, 20, 20), other},
    };
    for (const Case& c : cases) {
        auto& s = Start({Level(taps, 5)});
        ASSERT_EQ(s.rules->currentSelected, current);
        s.rules->SetTypeControl(1);  // swipes on too: none of these is a swipe
        s.rules->SelectBubble(current);
        s.Drag(c.press, c.release);
        EXPECT_EQ(s.rules->currentSelected, c.selected) << c.what;
        EXPECT_EQ(s.balls->GetTile(c.selected), s.selected) << c.what;
        EXPECT_EQ(s.game->currentBubbles(), 5) << c.what << ": no move";
    }
}

// A tap is one press and its release: a press that begins off a ball, or that the board does
// not hear, leaves nothing of an earlier press on a ball for its release to select.
TEST_F(Input, EveryPressStartsTheTapAfresh) {
    const Cell ball{2, 4, 0};
    const Cell current{4, 4, 0};
    for (const bool overInterface : {false, true}) {
        auto& s = Start({Level(taps, 5)});
        auto& cover = s.rig.scene().CreateObject("Cover", &s.canvas->gameObject());
        Platform::RectTransform::On(cover).sizeDelta({100000, 100000});
        cover.AddComponent<Platform::Image>();
        cover.SetActive(false);
        s.rig.Step();

        s.Drag(Offset(ball, 0, 30), Offset({2, 5, 0}, 0, -30));  // pressed on it, released off
        ASSERT_EQ(s.rules->currentSelected, current);
        if (overInterface) {
            cover.SetActive(true);
            s.rig.backend().SetPointer(BoardScene::Pixel({1, 1, 0}));
            s.rig.backend().PressPointer();
            s.rig.Step();
            cover.SetActive(false);
            s.rig.backend().SetPointer(BoardScene::Pixel(ball));
            s.rig.backend().ReleasePointer();
            s.rig.Step();
        } else {
            s.Drag(Offset({1, 4, 0}, 30, 0), Offset(ball, -30, 0));  // pressed beside it
        }
        EXPECT_EQ(s.rules->currentSelected, current) << "over the interface: " << overInterface;
        EXPECT_EQ(s.balls->GetTile(ball), s.ball) << "over the interface: " << overInterface;

        s.Tap(ball);
        EXPECT_EQ(s.rules->currentSelected, ball) << "a tap of its own still selects it";
    }
}

TEST_F(Input, WithSwipesASwipeAnywhereMovesTheSelectedBall) {
    struct Case {
        Vector2 drag;
        Cell direction;
    };
    const std::vector<Case> cases = {
        {{-170, 10}, Cell::left()},
        {{170, -40}, Cell::right()},
        {{20, -170}, Cell::down()},
        {{120, 120}, Cell::up()},  // a tie goes to the vertical axis
    };
    for (const Case& c : cases) {
        auto& s = Start({Level({"......", "......", "......", "..o...", "......", "......"}, 5)});
        s.rules->SetTypeControl(1);
        const Vector2 from{600, 100};  // far from the ball
        s.Drag(from, {from.x + c.drag.x, from.y + c.drag.y});
        EXPECT_EQ(s.rules->currentSelected, (Cell{2, 2, 0} + c.direction))
            << c.direction.x << "," << c.direction.y;
        EXPECT_EQ(s.game->currentBubbles(), 4);
    }
}

TEST_F(Input, WithMoveButtonsSwipesAreIgnoredAndTheButtonsMove) {
    auto& s = Start({Level(taps, 5)});
    s.rules->SetTypeControl(0);
    EXPECT_TRUE(s.Shown(leftButton) && s.Shown(rightButton));
    EXPECT_FALSE(s.Shown(upButton) || s.Shown(downButton)) << "the vertical axis is blocked";
    EXPECT_EQ(s.buttons[leftButton]->transform().position(), (Vector3{3.5f, 4.5f, 0}));
    EXPECT_EQ(s.buttons[rightButton]->transform().position(), (Vector3{5.5f, 4.5f, 0}));

    s.Drag({100, 100}, {400, 100});
    EXPECT_EQ(s.game->currentBubbles(), 5) << "a swipe is no move with buttons";

    s.Press({3, 4, 0});  // the left button
    EXPECT_EQ(s.rules->currentSelected, (Cell{3, 4, 0}));
    EXPECT_EQ(s.game->currentBubbles(), 4);
    // The buttons follow the new selection; both axes are free there, but the left cell holds
    // the ball at (2, 4).
    EXPECT_FALSE(s.Shown(leftButton));
    for (int b : {rightButton, upButton, downButton})
        EXPECT_TRUE(s.Shown(b)) << b;
    EXPECT_EQ(s.buttons[upButton]->transform().position(), (Vector3{3.5f, 5.5f, 0}));
    EXPECT_EQ(s.buttons[downButton]->transform().position(), (Vector3{3.5f, 3.5f, 0}));

    s.Press({3, 5, 0});  // the up button
    EXPECT_EQ(s.rules->currentSelected, (Cell{3, 5, 0}));
    EXPECT_EQ(s.game->currentBubbles(), 3);
}

// An arrow over a ball would catch the tap meant to select that ball and make the move onto it,
// losing the level. No arrow stands on a ball: the tap selects it, and the other arrow of the
// axis still offers the move the rules allow.
TEST_F(Input, NoArrowStandsOnABallSoATapThereSelectsIt) {
    const Cell selection{3, 3, 0};
    const Cell directions[] = {Cell::left(), Cell::right(), Cell::up(), Cell::down()};
    for (int side : {leftButton, rightButton, upButton, downButton}) {
        const Cell neighbour = selection + directions[side];
        Rows rows(7, ".......");
        for (Cell ball : {selection, neighbour})
            rows[static_cast<size_t>(6 - ball.y)][static_cast<size_t>(ball.x)] = 'o';
        auto& s = Start({Level(rows, 5)});
        s.rules->SetTypeControl(0);
        s.rules->SelectBubble(selection);
        for (int b : {leftButton, rightButton, upButton, downButton})
            EXPECT_EQ(s.Shown(b), b != side) << "side " << side << ", button " << b;

        s.Tap(neighbour);
        s.rig.StepSeconds(1.5);
        EXPECT_EQ(s.rules->currentSelected, neighbour) << "side " << side;
        EXPECT_EQ(s.balls->GetTile(neighbour), s.selected) << "side " << side;
        EXPECT_EQ(s.game->currentBubbles(), 5) << "side " << side << ": no move";
        EXPECT_TRUE(s.Results().empty()) << "side " << side;
        // Beside the new selection, the arrow towards the old one is left out in its turn.
        EXPECT_FALSE(s.Shown(side ^ 1)) << "side " << side;
        EXPECT_TRUE(s.Shown(side)) << "side " << side;
    }
}

// The arrows offer the moves the rules allow: at the edge of the board only those along it,
// so no arrow is drawn off the board, where no tap could reach it.
TEST_F(Input, AtTheBoardsEdgeNoArrowIsShownOffTheBoard) {
    struct Case {
        const char* what;
        Cell ball;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"left column", {0, 2, 0}, {upButton, downButton}},
        {"top row", {2, 4, 0}, {leftButton, rightButton}},
        {"right column", {4, 1, 0}, {upButton, downButton}},
        {"the origin", {0, 0, 0}, {}},
        {"inside", {2, 2, 0}, {leftButton, rightButton, upButton, downButton}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows(5, ".....");
        rows[static_cast<size_t>(4 - c.ball.y)][static_cast<size_t>(c.ball.x)] = 'o';
        auto& s = Start({Level(rows, 5)});
        s.rules->SetTypeControl(0);
        ASSERT_EQ(s.rules->currentSelected, c.ball);
        for (int b : {leftButton, rightButton, upButton, downButton}) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), b) != c.shown.end();
            EXPECT_EQ(s.Shown(b), expected) << "button " << b;
            if (!s.Shown(b))
                continue;
            const Vector3 at = s.buttons[static_cast<size_t>(b)]->transform().position();
            EXPECT_TRUE(s.rules->checkContains({static_cast<int32_t>(std::floor(at.x)),
                                                static_cast<int32_t>(std::floor(at.y)), 0}))
                << "button " << b << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(Input, SwitchingControlTypesReportsItAndReselects) {
    auto& s = Start({Level(taps, 5)});
    s.Tap({2, 4, 0});
    ASSERT_EQ(s.rules->currentSelected, (Cell{2, 4, 0}));

    s.rules->SetTypeControl(1);
    EXPECT_EQ(s.rules->currentSelected, (Cell{2, 4, 0})) << "the player's selection stays";
    EXPECT_EQ(s.balls->GetTile({2, 4, 0}), s.selected);
    EXPECT_TRUE(s.swipes->check);
    for (int b : {leftButton, rightButton, upButton, downButton})
        EXPECT_FALSE(s.Shown(b)) << b;
    s.Tap({4, 4, 0});
    for (int b : {leftButton, rightButton, upButton, downButton})
        EXPECT_FALSE(s.Shown(b)) << "never shown with swipes: " << b;

    s.rules->SetTypeControl(0);
    EXPECT_FALSE(s.swipes->check);
    EXPECT_TRUE(s.swipes->onSwipe.empty());
    EXPECT_EQ(s.rules->currentSelected, (Cell{4, 4, 0}));
    EXPECT_TRUE(s.Shown(leftButton)) << "shown beside the selection again";

    s.rules->SetTypeControl(7);
    EXPECT_EQ(s.rules->currentControlType, 7);
    EXPECT_TRUE(s.rules->useMoveButtons) << "an unknown type changes nothing else";

    EXPECT_EQ(s.Events("ChangeControlType"),
              (Rows{"ChangeControlType ControlType=1", "ChangeControlType ControlType=0",
                    "ChangeControlType ControlType=7"}));

    // Swipes are registered once, however often the type is chosen.
    s.rules->SetTypeControl(1);
    s.rules->SetTypeControl(1);
    EXPECT_EQ(s.swipes->onSwipe.count(), 1);
}

// Only with no selection at all does a switch of control type pick one: the first listed ball.
TEST_F(Input, SwitchingControlTypesWithNoSelectionSelectsTheFirstListedBall) {
    for (int type : {0, 1}) {
        auto& s = Start({Level(taps, 5)});
        s.rules->SetTypeControl(1 - type);
        s.rules->SelectBubble({1, 1, 0});  // an empty cell: no selection
        ASSERT_FALSE(s.rules->hasSelection());
        s.rules->SetTypeControl(type);
        EXPECT_EQ(s.rules->currentSelected, (Cell{3, 0, 0})) << "type " << type;
        EXPECT_EQ(s.balls->GetTile({3, 0, 0}), s.selected) << "type " << type;
        EXPECT_EQ(s.Shown(leftButton), type == 0) << "type " << type;
    }
}

// A switch while the halves travel finds the selection's cell still empty; the half that lands
// there is the selection, shown the way the new control type shows it.
TEST_F(Input, SwitchingControlTypesWhileAMoveTravelsKeepsTheLandingHalfSelected) {
    for (int type : {0, 1}) {
        auto& s = Start({Level({"......", "......", "......", "..o...", "......", "......"}, 5)});
        s.rules->SetTypeControl(1 - type);
        s.rules->useAnimationMove = true;
        s.rules->Swipe(Cell::up());
        s.rig.Step();
        ASSERT_FALSE(s.rules->canSwipe) << "type " << type << ": the halves are on their way";
        s.rules->SetTypeControl(type);
        const auto land = [&s] {
            for (int frame = 0; frame < 60 && !s.rules->canSwipe; ++frame)
                s.rig.Step();
        };
        land();
        ASSERT_TRUE(s.rules->canSwipe) << "type " << type;
        EXPECT_EQ(s.rules->currentSelected, (Cell{2, 3, 0})) << "type " << type;
        EXPECT_EQ(s.Balls(), (Rows{"......", "......", "..@...", "......", "..o...", "......"}))
            << "type " << type;
        for (int b : {leftButton, rightButton, upButton, downButton})
            EXPECT_EQ(s.Shown(b), type == 0) << "type " << type << ", button " << b;
        s.rules->Swipe(Cell::right());
        land();
        EXPECT_EQ(s.game->currentBubbles(), 3) << "type " << type << ": the selection moves";
    }
}

TEST_F(Input, NothingOnTheBoardHearsThePointerOverTheInterface) {
    for (int type : {0, 1}) {
        auto& s = Start({Level(taps, 5)});
        s.rules->SetTypeControl(type);
        s.CoverScreenWithUI();
        s.rig.Step();
        s.rig.backend().SetPointer(BoardScene::Pixel({2, 4, 0}));
        s.rig.Step();
        ASSERT_TRUE(EventSystemEx::IsPointerOverUI());
        const Cell selection = s.rules->currentSelected;
        const Rows board = s.Balls();

        s.Tap({2, 4, 0});
        s.Drag({100, 100}, {400, 100});
        s.Press({3, 4, 0});  // where the left button is with type 0
        EXPECT_EQ(s.rules->currentSelected, selection) << "type " << type;
        EXPECT_EQ(s.Balls(), board) << "type " << type;
        EXPECT_EQ(s.game->currentBubbles(), 5) << "type " << type;
    }
}

// ---- The first level's tutorial

class Tutorial : public Input {
protected:
    Vector3 FingerBeside(int button) const {
        const Vector3 screen = scene->camera->WorldToScreenPoint(
            scene->buttons[static_cast<size_t>(button)]->transform().position());
        return {screen.x + 0.5f, screen.y, 0};
    }
    const std::vector<TileLevelData> levels = {
        Level({"......", "......", "......", "..o...", "......", "......"}, 9),
        Level({"......", "......", "......", "..o...", "......", "......"}, 9),
    };
};

TEST_F(Tutorial, MovesWithTheStepsControlAdvanceItByButtonOrBySwipe) {
    auto& s = Start(levels);
    s.rules->SetTypeControl(0);
    s.rules->StartTutorial();
    EXPECT_TRUE(s.tutorialPanel->activeSelf());
    EXPECT_EQ(s.tutorial->currentStep, 0);
    EXPECT_EQ(s.tutorialFinger->transform().position(), FingerBeside(leftButton));

    s.Press({2, 3, 0});  // the up button: not this step's control
    s.rig.StepSeconds(1);
    EXPECT_EQ(s.tutorial->currentStep, 0);
    EXPECT_EQ(s.game->currentBubbles(), 8) << "the move itself is made";

    const Vector3 stepZero = s.tutorialFinger->transform().position();
    s.Press({1, 3, 0});  // the left button, which the step points at
    s.rig.StepSeconds(0.4);
    EXPECT_EQ(s.tutorialFinger->transform().position(), stepZero)
        << "the step stays during the pause";
    s.rig.StepSeconds(0.2);
    EXPECT_EQ(s.tutorial->currentStep, 1);
    EXPECT_EQ(s.tutorialFinger->transform().position(), FingerBeside(upButton));

    s.rules->SetTypeControl(1);
    s.Drag({600, 100}, {600, 300});  // a swipe up counts as the up button
    s.rig.StepSeconds(0.6);
    EXPECT_EQ(s.tutorial->currentStep, 2);

    s.rules->Swipe(Cell::right());  // the last step
    EXPECT_FALSE(s.tutorialPanel->activeSelf()) << "the tutorial ends at once";
    s.rules->Swipe(Cell::left());
    s.rig.StepSeconds(1);
    EXPECT_FALSE(s.tutorialPanel->activeSelf());
}

TEST_F(Tutorial, ItStartsOnlyOnTheFirstLevelAndSwitchesToButtons) {
    {
        auto& s = Start(levels, 1);
        s.rules->StartTutorial();
        EXPECT_FALSE(s.tutorialPanel->activeSelf()) << "level 1";
        s.rules->Swipe(Cell::left());
        s.rig.StepSeconds(1);
        EXPECT_FALSE(s.tutorialPanel->activeSelf()) << "moves on level 1 never reach it";
    }
    {
        auto& s = Start(levels, 0);
        s.rules->skipTutorial = true;
        s.rules->StartTutorial();
        s.rules->Swipe(Cell::left());
        s.rig.StepSeconds(1);
        EXPECT_FALSE(s.tutorialPanel->activeSelf()) << "skipped";
    }
    {
        auto& s = Start(levels, 0);
        s.rules->SetTypeControl(1);
        s.rules->StartTutorial();
        EXPECT_EQ(s.rules->currentControlType, 0) << "the control button's click ran";
        EXPECT_TRUE(s.Shown(leftButton));
        EXPECT_TRUE(s.tutorialPanel->activeSelf());
    }
}

TEST_F(Tutorial, ItsPendingStepAndOverlayEndWithTheLevel) {
    {
        auto& s = Start(levels, 0);
        s.rules->StartTutorial();
        s.rules->Swipe(Cell::left());  // step 1 is due in half a second
        s.rig.StepSeconds(0.2);
        s.game->NextLevel();
        EXPECT_FALSE(s.tutorialPanel->activeSelf());
        s.rig.StepSeconds(1);
        EXPECT_FALSE(s.tutorialPanel->activeSelf()) << "the old step never shows";
    }
    {
        auto& s = Start({Level({"......", "......", "......", "..o...", "......", "......"}, 1)});
        s.rules->StartTutorial();
        s.rules->Swipe(Cell::up());  // wins the level
        ASSERT_EQ(s.Results(), (Rows{"FirstWinLevel"}));
        EXPECT_FALSE(s.tutorialPanel->activeSelf());
    }
}

}  // namespace
