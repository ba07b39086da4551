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
        keys->onBack.Add([this] { ++backs; });
        scene.Play(0);
        scene.rig.Step();
    }
    void Press(Key key) {
        scene.rig.backend().PressKey(key);
        scene.rig.Step();
    }

    // Two balls: (2, 2) can be tapped, (4, 4) starts selected.
    BoardScene scene{
        {Level({"#######", "#...o.#", "#.....#", "#.o...#", "#.....#", "#######"}, 2)}};
    KeyboardControl* keys = nullptr;
    int backs = 0;
};

TEST_F(Keyboard, ArrowsSplitTheSelectedBallAndTabStepsTheSelection) {
    ASSERT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0}));
    Press(Key::Tab);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{2, 2, 0}));
    Press(Key::Tab);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0})) << "Tab wraps round";

    Press(Key::Left);
    scene.rig.StepSeconds(0.5);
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

TEST_F(Keyboard, TheBackKeyClosesTheOpenPanelFirst) {
    auto& panel = scene.rig.scene().CreateObjectWith<AnimatedPanel>("Panel");
    panel.gameObject().SetActive(false);
    keys->panels = {panel};
    panel.Show();
    Press(Key::Escape);
    scene.rig.StepSeconds(1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(backs, 0);
    Press(Key::Escape);
    EXPECT_EQ(backs, 1);
}

TEST_F(Keyboard, NoKeyReachesTheBoardUnderAnOpenPanelOrAQuestion) {
    auto& panel = scene.rig.scene().CreateObjectWith<AnimatedPanel>("Panel");
    panel.gameObject().SetActive(false);
    auto& question = scene.rig.scene().CreateObject("Question");
    keys->panels = {panel};
    keys->questions = {question};

    panel.Show();
    for (Key key : {Key::Tab, Key::Left})
        Press(key);
    scene.rig.StepSeconds(0.5);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0}));
    EXPECT_EQ(scene.game->currentBubbles(), 2);
    Press(Key::Escape);
    scene.rig.StepSeconds(1);

    // The question takes R too, but not the back key.
    for (Key key : {Key::Tab, Key::Left, Key::R})
        Press(key);
    scene.rig.StepSeconds(0.5);
    EXPECT_EQ(scene.rules->currentSelected, (Cell{4, 4, 0}));
    EXPECT_EQ(LevelManager::GetLevelAttempts(0, 0), 0);
    Press(Key::Escape);
    EXPECT_EQ(backs, 1);

    question.SetActive(false);
    Press(Key::Left);
    scene.rig.StepSeconds(0.5);
    EXPECT_EQ(scene.game->currentBubbles(), 1);
}

}  // namespace
