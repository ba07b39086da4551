/*
 * Checks that the arrow keys, Tab and R reach the board rules and the game flow, and that they do
 * nothing under an open panel, a question or a failed move. Keys are pressed on the rig's backend,
 * and the control acts on them in the frame stepped afterwards. The tests run about half a second
 * more after a move before they look at the board.
 */
#include <gtest/gtest.h>

#include "play/KeyboardControl.h"
#include "tests/board/BoardScene.h"
#include "ui/AnimatedPanel.h"

using namespace Vorn;
using namespace Vorn::Testing;
using Vorn::Game::Twinslide::KeyboardControl;
using Vorn::Platform::Key;

namespace {

class Keyboard : public ::testing::Test {
protected:
    Keyboard() {
        keys = &scene.rig.scene().CreateObjectWith<KeyboardControl>("Keyboard");
        keys->bubblesController = scene.rules;
        keys->gameManager = scene.game;
        scene.Play(0);
        scene.rig.Step();
    }
    // A press takes effect only when a frame runs, so the two belong together.
    void Press(Key key) {
        scene.rig.backend().PressKey(key);
        scene.rig.Step();
    }

    // Two balls: (2, 2) can be tapped, (4, 4) starts selected.
    BoardScene scene{
        {Level({"#######", "#...o.#", "#.....#", "#.o...#", "#.....#", "#######"}, 2)}};
    KeyboardControl* keys = nullptr;
};

TEST_F(Keyboard, ArrowsSplitTheSelectedBallAndTabStepsTheSelection) {
    // The rows of the level's text run from the top, y = 5, down to y = 0. The ball in the second
    // row is therefore at (4, 4) and the one in the fourth row at (2, 2).
    ASSERT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0}));
    Press(Key::Tab);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{2, 2, 0}));
    Press(Key::Tab);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0})) << "Tab wraps round";

    Press(Key::Left);
    scene.rig.StepSeconds(0.5);
    // The split of (4, 4) puts halves on (3, 4) and (5, 4); the half in the direction of the key
    // becomes the selection.
    EXPECT_EQ(scene.rules->currentSelected, (Cell{3, 4, 0}));
    EXPECT_EQ(scene.game->currentBubbles(), 1);
}

TEST_F(Keyboard, RRestartsTheLevelAndCountsAnAttempt) {
    Press(Key::Left);
    scene.rig.StepSeconds(0.5);
    Press(Key::R);
    EXPECT_EQ(scene.game->currentBubbles(), 2);
    EXPECT_EQ(LevelManager::GetLevelAttempts(0, 0), 1);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0}));
}

TEST_F(Keyboard, NoKeyReachesTheBoardUnderAnOpenPanelOrAQuestion) {
    auto& panel = scene.rig.scene().CreateObjectWith<AnimatedPanel>("Panel");
    panel.gameObject().SetActive(false);
    auto& question = scene.rig.scene().CreateObject("Question");
    keys->panels = {panel};
    keys->questions = {question};

    panel.Show();
    // Had they come through, Tab would have selected (2, 2) and Left would have spent a move.
    for (Key key : {Key::Tab, Key::Left})
        Press(key);
    scene.rig.StepSeconds(0.5);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0}));
    EXPECT_EQ(scene.game->currentBubbles(), 2);
    panel.Hide(false);
    // Gives the panel time to close, so that from here on only the question holds the keys back.
    scene.rig.StepSeconds(1);

    // The question takes R too.
    for (Key key : {Key::Tab, Key::Left, Key::R})
        Press(key);
    scene.rig.StepSeconds(0.5);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0}));
    EXPECT_EQ(LevelManager::GetLevelAttempts(0, 0), 0);

    question.SetActive(false);
    // The same key now spends a move, so it was the question that blocked it.
    Press(Key::Left);
    scene.rig.StepSeconds(0.5);
    EXPECT_EQ(scene.game->currentBubbles(), 1);
}

}  // namespace

TEST(KeyboardOnAFailedMove, TabDuringTheFailureWaitLeavesTheFailedBallsAsTheyAre) {
    BoardScene scene{{Level({".......", ".......", "..oo...", ".......", "......."}, 5)}};
    auto& keys = scene.rig.scene().CreateObjectWith<KeyboardControl>("Keyboard");
    keys.bubblesController = scene.rules;
    keys.gameManager = scene.game;
    scene.Play(0);
    scene.rig.Step();
    scene.rig.backend().PressKey(Key::Left);  // a half lands on the other ball
    scene.rig.StepSeconds(0.4);
    // Taken while the failed balls are still showing. Both keys must leave exactly this picture.
    const auto failed = scene.Balls();
    ASSERT_NE(failed[2].find('x'), std::string::npos);
    for (Key key : {Key::Tab, Key::Right}) {
        scene.rig.backend().PressKey(key);
        scene.rig.Step();
        EXPECT_EQ(scene.Balls(), failed);
    }
}
