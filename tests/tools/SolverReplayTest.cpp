// The solver's winning lines, played through the real board rules and game flow: each must
// win its level with exactly the stars the solver promised. This is what keeps the solver's
// rules and the game's from drifting apart.
#include <gtest/gtest.h>

#include "tests/ReadFile.h"
#include "tests/board/BoardScene.h"
#include "tools/levelpack/Solver.h"

using namespace Vorn;
using namespace Vorn::Testing;

namespace {

std::vector<TileLevelData> ShippedLevels() {
    return JsonHelper::FromJson(Vorn::Testing::ShippedLevelsText());
}

TEST(SolverReplay, EveryShippedWinningLineWinsWithThePromisedStars) {
    const auto levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    BoardScene scene(levels);
    for (int id = 0; id < static_cast<int>(levels.size()); ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const auto solution = Tools::Solver::Solve(levels[static_cast<size_t>(id)]);
        ASSERT_TRUE(solution.winnable);
        LevelManager::SetLastOpenLevel(0, id);
        scene.Play(id);
        scene.rig.Step();
        for (const auto& move : solution.line) {
            SCOPED_TRACE(move.ToString());
            // Choosing the ball is the tap's operation; the move is the swipe's.
            if (scene.rules->currentSelected != move.ball)
                scene.rules->SelectBubble(move.ball);
            ASSERT_EQ(scene.rules->currentSelected, move.ball);
            const int before = scene.game->currentBubbles();
            scene.rules->Swipe(move.direction);
            scene.rig.StepSeconds(0.5);
            ASSERT_EQ(scene.game->currentBubbles(), before - 1) << "the move was not made";
        }
        EXPECT_EQ(LevelManager::GetLastOpenLevel(0), id + 1) << "the line did not win";
        EXPECT_EQ(LevelManager::GetLevelStars(0, id),
                  solution.maxStars > 0 ? solution.maxStars : -1);
    }
}

}  // namespace
