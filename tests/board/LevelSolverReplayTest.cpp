// The solver's winning lines, played through the real board rules and game flow - a tap
// selects each ball, a swipe moves it - on the shipped pack and on levels the game reads in
// its own way: each must win its level with exactly the stars the solver promised. This is
// what keeps the solver's start and rules and the game's from drifting apart.
#include <gtest/gtest.h>

#include "board/BoardPosition.h"
#include "board/LevelSolver.h"
#include "levels/LevelManager.h"
#include "tests/ReadFile.h"
#include "tests/board/BoardScene.h"
#include "tests/board/OddLevels.h"

using namespace Vorn;
using namespace Vorn::Testing;
using Vorn::Game::Twinslide::BoardPosition;
using Vorn::Game::Twinslide::LevelReading;
using Vorn::Game::Twinslide::LevelSolver;

namespace {

// Solves level `id` from the board the scene builds and plays the line.
LevelSolver::Solution SolveAndReplay(BoardScene& scene, int id) {
    const TileLevelData& level = *scene.levels->GetLevelData(id);
    const LevelSolver::Solution solution = LevelSolver::Solve(
        BoardPosition::Start(level, LevelReading::Of(*scene.rules)), scene.rules->checkOur, {});
    if (!solution.winnable)
        return solution;
    LevelManager::SetLastOpenLevel(0, id);
    scene.Play(id);
    scene.rig.Step();
    for (const auto& move : solution.line) {
        SCOPED_TRACE(move.ToString());
        if (scene.rules->currentSelected != move.ball)
            scene.Tap(move.ball);
        EXPECT_EQ(scene.rules->currentSelected, move.ball) << "a tap does not select the ball";
        if (scene.rules->currentSelected != move.ball)
            return solution;
        const int before = scene.game->currentBubbles();
        scene.rules->Swipe(move.direction);
        scene.rig.StepSeconds(0.5);
        EXPECT_EQ(scene.game->currentBubbles(), before - 1) << "the move was not made";
    }
    EXPECT_EQ(LevelManager::GetLastOpenLevel(0), id + 1) << "the line did not win";
    EXPECT_EQ(LevelManager::GetLevelStars(0, id), solution.maxStars > 0 ? solution.maxStars : -1);
    return solution;
}

TEST(SolverReplay, EveryShippedWinningLineWinsWithThePromisedStars) {
    const auto levels = JsonHelper::FromJson(ShippedLevelsText());
    ASSERT_FALSE(levels.empty());
    BoardScene scene(levels);
    for (int id = 0; id < static_cast<int>(levels.size()); ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        EXPECT_TRUE(SolveAndReplay(scene, id).winnable);
    }
}

TEST(SolverReplay, LinesOnOddLevelsWinWithThePromisedStars) {
    const std::vector<OddLevel> odd = OddPuzzles();
    const std::vector<TileLevelData> levels = Records(odd);
    for (const bool checkOur : {false, true}) {
        BoardScene scene(levels);
        scene.rules->checkOur = checkOur;
        for (size_t id = 0; id < odd.size(); ++id) {
            SCOPED_TRACE(odd[id].what + (checkOur ? " (stricter rule)" : ""));
            const LevelSolver::Solution s = SolveAndReplay(scene, static_cast<int>(id));
            EXPECT_TRUE(s.winnable);
        }
    }
}

// Boards with no wall ring, where the winning line needs a ball in column 0, in row 0, in the
// last column or a half on the origin: the solver must count those balls as the game plays
// them, splitting along the board's edge and never off it.
TEST(SolverReplay, LinesAlongTheEdgesOfAnUnwalledBoardWin) {
    struct Case {
        const char* what;
        TileLevelData level;
    };
    const std::vector<Case> cases = {
        {"a half onto the origin", Level({".....", ".....", ".....", ".....", "*o..."}, 1)},
        {"a ball tapped in column 0", Level({".....", "*....", "o..o.", ".....", "....."}, 1)},
        {"a ball tapped in row 0", Level({".....", ".....", "...o.", ".....", ".o*.."}, 1)},
        {"a ball in the last column", Level({"....*", "....o", ".....", ".....", "....."}, 1)},
        {"two moves to a star in row 0", Level({".....", ".....", ".....", ".o...", "..*.."}, 2)},
    };
    std::vector<TileLevelData> levels;
    for (const Case& c : cases)
        levels.push_back(c.level);
    BoardScene scene(levels);
    for (size_t id = 0; id < cases.size(); ++id) {
        SCOPED_TRACE(cases[id].what);
        const LevelSolver::Solution s = SolveAndReplay(scene, static_cast<int>(id));
        EXPECT_TRUE(s.winnable);
        EXPECT_EQ(s.maxStars, 1);
    }
}

}  // namespace
