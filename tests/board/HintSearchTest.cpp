// The hint service on the headless scene: answers arrive on a later frame, never inside one;
// following its next moves wins the level with the most stars; a new question or Cancel drops
// the stale one; the editor's question lists the move counts that win.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "board/BoardPosition.h"
#include "board/HintSearch.h"
#include "board/LevelSolver.h"
#include "levels/LevelManager.h"
#include "tests/board/BoardScene.h"

using namespace Vorn;
using namespace Vorn::Testing;
using namespace std::chrono_literals;
using Vorn::Game::Twinslide::BoardPosition;
using Vorn::Game::Twinslide::HintSearch;
using Vorn::Game::Twinslide::LevelReading;
using Vorn::Game::Twinslide::LevelSolver;
using Verdict = LevelSolver::Verdict;

namespace {

// Far too many positions to visit: balls spread over an open board and off it.
TileLevelData Endless() {
    return Level({"......", "......", "..o...", "......", "......", "......"}, 14);
}

// A walled puzzle of a few moves with two star cells.
TileLevelData Puzzle() {
    return Level({"#######", "#.....#", "#.*...#", "#..o..#", "#...*.#", "#.....#", "#######"}, 3);
}

class Hints : public ::testing::Test {
protected:
    void Open(const std::vector<TileLevelData>& levels) {
        scene = std::make_unique<BoardScene>(levels);
        hints = &scene->rig.scene().CreateObjectWith<HintSearch>("Hints");
        hints->onAnswer.Add([this] { ++answers; });
        scene->rig.Step();
    }

    // Steps frames until the answer is delivered, waiting for the worker between frames; false
    // when none came within the time.
    bool StepUntilAnswered() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (hints->pending() && std::chrono::steady_clock::now() < deadline) {
            hints->WaitForWorker(50ms);
            scene->rig.Step();
        }
        return !hints->pending();
    }

    std::unique_ptr<BoardScene> scene;
    HintSearch* hints = nullptr;
    int answers = 0;
};

TEST_F(Hints, FollowingTheNextMovesWinsWithTheMostStars) {
    Open({Puzzle()});
    scene->Play(0);
    scene->rig.Step();
    const LevelSolver::Solution best =
        LevelSolver::Solve(*BoardPosition::OfPlay(*scene->rules), false, {});
    ASSERT_TRUE(best.winnable);

    for (int move = 0; move < Puzzle().score; ++move) {
        SCOPED_TRACE("move " + std::to_string(move));
        const uint64_t ticket = hints->AskAboutPlay(*scene->rules);
        ASSERT_NE(ticket, 0u);
        ASSERT_TRUE(hints->WaitForWorker(20s));
        EXPECT_TRUE(hints->pending()) << "delivered outside a frame";
        ASSERT_TRUE(StepUntilAnswered());
        ASSERT_TRUE(hints->answer());
        const HintSearch::Answer& a = *hints->answer();
        EXPECT_EQ(a.ticket, ticket);
        EXPECT_EQ(a.verdict, Verdict::winnable);
        EXPECT_EQ(a.maxStars, best.maxStars);
        EXPECT_EQ(a.starCells, 2);
        EXPECT_EQ(a.position, *BoardPosition::OfPlay(*scene->rules));
        ASSERT_TRUE(a.nextMove);
        if (scene->rules->currentSelected != a.nextMove->ball)
            scene->Tap(a.nextMove->ball);
        ASSERT_EQ(scene->rules->currentSelected, a.nextMove->ball);
        scene->rules->Swipe(a.nextMove->direction);
        scene->rig.StepSeconds(0.5);
    }
    EXPECT_EQ(answers, Puzzle().score);
    EXPECT_EQ(LevelManager::GetLastOpenLevel(0), 1) << "the hinted line did not win";
    EXPECT_EQ(LevelManager::GetLevelStars(0, 0), best.maxStars);
    EXPECT_EQ(hints->AskAboutPlay(*scene->rules), 0u) << "the finished board takes no move";
}

TEST_F(Hints, SaysWhenNoLineWinsFromTheBoard) {
    // One move in a row of three leaves two balls that can never split again.
    Open({Level({"#####", "#.o.#", "#####", "....."}, 2)});
    scene->Play(0);
    scene->rig.Step();
    hints->AskAboutPlay(*scene->rules);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(hints->answer()->verdict, Verdict::unwinnable);
    EXPECT_FALSE(hints->answer()->nextMove);
}

TEST_F(Hints, AFrameNeverWaitsAndTheBoundEndsAnEndlessSearch) {
    Open({Endless()});
    hints->maxSeconds = 1;
    hints->maxPositions = 2'000'000;
    scene->Play(0);
    scene->rig.Step();
    hints->AskAboutPlay(*scene->rules);
    const auto started = std::chrono::steady_clock::now();
    scene->rig.Step(10);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 500ms);
    EXPECT_TRUE(hints->pending());
    EXPECT_FALSE(hints->answer());

    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(hints->answer()->verdict, Verdict::undecided);
    EXPECT_FALSE(hints->answer()->nextMove);
    EXPECT_EQ(answers, 1);
}

TEST_F(Hints, ANewQuestionOrCancelDropsTheStaleOne) {
    Open({Endless(), Puzzle()});
    hints->maxSeconds = 20;
    hints->maxPositions = 2'000'000;
    const LevelReading reading = LevelReading::Of(*scene->rules);
    hints->Ask({BoardPosition::Start(Endless(), reading), false, 0});
    const uint64_t fresh = hints->Ask({BoardPosition::Start(Puzzle(), reading), false, 0});
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(hints->answer()->ticket, fresh);
    EXPECT_EQ(hints->answer()->verdict, Verdict::winnable);
    scene->rig.Step(5);
    EXPECT_EQ(answers, 1) << "the stale question was answered too";

    hints->Ask({BoardPosition::Start(Endless(), reading), false, 0});
    hints->Cancel();
    EXPECT_FALSE(hints->pending());
    EXPECT_TRUE(hints->WaitForWorker(5s)) << "the dropped search went on";
    scene->rig.Step(5);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(hints->answer()->ticket, fresh);

    // Going away with a search under way stops it at once.
    hints->Ask({BoardPosition::Start(Endless(), reading), false, 0});
    const auto started = std::chrono::steady_clock::now();
    scene->rig.scene().DestroyImmediate(hints->gameObject());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST_F(Hints, TheEditorsQuestionListsTheMoveCountsThatWin) {
    // In a row of five the middle ball splits once, then one half splits outwards onto a star.
    const TileLevelData row = Level({"#######", "#*.o.*#", "#######", "......."}, 2);
    Open({row});
    hints->AskAboutLevel(row, *scene->rules, 4);
    ASSERT_TRUE(StepUntilAnswered());
    const HintSearch::Answer& a = *hints->answer();
    EXPECT_EQ(a.verdict, Verdict::winnable);
    EXPECT_EQ(a.maxStars, 1);
    EXPECT_EQ(a.starCells, 2);
    EXPECT_EQ(a.starsByCount, (std::vector<int>{0, 1, -1, -1}));
    EXPECT_EQ(a.position, BoardPosition::Start(row, LevelReading::Shipped()));
}

}  // namespace
