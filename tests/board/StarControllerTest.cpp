/*
 * Plays small levels in a BoardScene and checks how star cells are collected from the markers,
 * redrawn after a move and counted. Start builds the scene and enters a level, a swipe splits a
 * ball, and the tests then read the star layer, the count and what the win reports. Whether a star
 * is covered depends on the ball standing on it at that moment, so a cell can become covered and
 * then uncovered again.
 */
#include "board/StarController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelManager.h"
#include "tests/board/BoardScene.h"

using namespace Vorn;
using namespace Vorn::Testing;
using Platform::Color;
using Rows = std::vector<std::string>;

namespace {

class Stars : public ::testing::Test {
protected:
    BoardScene& Start(const std::vector<TileLevelData>& levels, int id = 0) {
        // The old scene is destroyed before the new one is built, so two never exist at once; the
        // assignment alone would build first. The returned reference is valid until the next Start
        // or reset.
        scene.reset();
        scene = std::make_unique<BoardScene>(levels);
        scene->Play(id);
        return *scene;
    }
    std::unique_ptr<BoardScene> scene;
};

// A ball between two star markers, one of them drawn covered in the level.
const Rows between = {
    "......",  //
    "......",  //
    "......",  //
    ".*o+..",  //
    "......",  //
    "......",
};

TEST_F(Stars, StarMarkersOfBothKindsStartUncoveredAndCountWhenBallsEndOnThem) {
    auto& s = Start({Level(between, 1)});
    // The drawing's fourth row is y = 2, with '*' at x = 1 and '+' at x = 3 on either side of the
    // ball at (2, 2).
    EXPECT_EQ(s.stars->stars, (std::vector<Cell>{{1, 2, 0}, {3, 2, 0}}));
    for (Cell c : s.stars->stars) {
        EXPECT_EQ(s.starLayer->GetTile(c), s.star);
        EXPECT_EQ(s.starLayer->GetColor(c), Color::white());
        EXPECT_FALSE(s.field->HasTile(c)) << "the marker left the field layer";
    }
    EXPECT_EQ(s.stars->GetCountStars(), 0);

    s.rules->Swipe(Cell::left());  // both halves end on stars and win the level
    ASSERT_EQ(s.Results(), (Rows{"FirstWinLevel"}));
    EXPECT_EQ(s.Events("FirstWinLevel"),
              (Rows{"FirstWinLevel Pack=0 Level=0 Time=1 Stars=2 Attemps=1"}))
        << "counted before the board was cleared";
    EXPECT_EQ(LevelManager::GetLevelStars(0, 0), 2);
    EXPECT_EQ(s.starLayer->tileCount(), 0) << "the finish removes the star cells";

    EXPECT_EQ(s.finishStars->count(), 0);
    // The panel still shows 0 after 1.5 seconds and has reached 2 by 2.1.
    s.rig.StepSeconds(1.5);
    EXPECT_EQ(s.finishStars->count(), 0) << "the win panel counts up after a second";
    s.rig.StepSeconds(0.6);
    EXPECT_EQ(s.finishStars->count(), 2);
}

TEST_F(Stars, OnlyWhereABallEndsCounts) {
    // The star is at (2, 3) and the ball at (2, 2), so the upper half ends on the star. With five
    // moves allowed, this swipe does not win and clear the board.
    auto& s = Start({Level({"......", "......", "..*...", "..o...", "......", "......"}, 5)});
    s.rules->Swipe(Cell::up());
    EXPECT_EQ(s.starLayer->GetTile({2, 3, 0}), s.starBall);
    EXPECT_EQ(s.starLayer->GetColor({2, 3, 0}), BoardScene::coveredTint);
    EXPECT_EQ(s.stars->GetCountStars(), 1);

    // Its halves go to (1, 3) and (3, 3), and the count falls from 1 to 0: having been covered
    // once earns nothing.
    s.rules->Swipe(Cell::left());  // the covering ball splits away
    EXPECT_EQ(s.starLayer->GetTile({2, 3, 0}), s.star);
    EXPECT_EQ(s.starLayer->GetColor({2, 3, 0}), Color::white());
    EXPECT_EQ(s.stars->GetCountStars(), 0);
}

TEST_F(Stars, ALevelWithoutStarsWinsWithNoneOnThePanel) {
    auto& s = Start({Level({"......", "......", "......", "..o...", "......", "......"}, 1)});
    s.rules->Swipe(Cell::up());
    EXPECT_EQ(s.Events("FirstWinLevel"),
              (Rows{"FirstWinLevel Pack=0 Level=0 Time=1 Stars=0 Attemps=1"}));
    s.rig.StepSeconds(3);
    EXPECT_EQ(s.finishStars->count(), 0);
}

TEST_F(Stars, EachStarCellIsDrawnByItsState) {
    struct Case {
        const char* what;
        bool ballThere;
        bool failedBall;
        bool floorThere;
        StarController::State state;
    };
    // The first case has both a ball and floor, and the ball decides. A failed ball covers a star
    // just as a good one does.
    const std::vector<Case> cases = {
        {"a ball", true, false, true, StarController::covered},
        {"a failed ball", true, true, false, StarController::covered},
        {"bare floor", false, false, true, StarController::onFloor},
        {"nothing", false, false, false, StarController::plain},
    };
    // Indexed by the value of the state. The three colours differ from each other and from white,
    // so a wrong index or an ignored changeColor shows up.
    const std::array<Color, 3> stateColours = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1},
                                               Color{0, 0, 1, 1}};
    for (bool changeColor : {false, true}) {
        for (const Case& c : cases) {
            scene.reset();
            scene = std::make_unique<BoardScene>(std::vector<TileLevelData>{});
            auto& s = *scene;
            s.stars->changeColor = changeColor;
            s.stars->colors = stateColours;
            const Cell cell{2, 2, 0};
            if (c.ballThere)
                s.balls->SetTile(cell, c.failedBall ? s.failed : s.ball);
            if (c.floorThere)
                s.floor->SetTile(cell, s.floorTile);
            s.stars->SetStar(cell);

            const std::string what = std::string(c.what) + (changeColor ? ", state colours" : "");
            EXPECT_EQ(s.stars->GetState(cell), c.state) << what;
            EXPECT_EQ(s.starLayer->GetTile(cell),
                      c.state == StarController::covered ? s.starBall : s.star)
                << what;
            // Without state colours, onFloor and plain look the same, both an uncovered star in
            // white; only GetState tells them apart.
            const Color plainTint =
                c.state == StarController::covered ? BoardScene::coveredTint : Color::white();
            EXPECT_EQ(s.starLayer->GetColor(cell),
                      changeColor ? stateColours[static_cast<size_t>(c.state)] : plainTint)
                << what;
            EXPECT_EQ(s.stars->GetCountStars(), c.state == StarController::covered ? 1 : 0) << what;
        }
    }
}

TEST_F(Stars, ClearRemovesEveryStarCell) {
    auto& s = Start({Level(between, 5)});
    s.rules->Swipe(Cell::left());
    // Both stars are covered first, so the zeros below can only come from Clear.
    ASSERT_EQ(s.stars->GetCountStars(), 2);
    s.stars->Clear();
    EXPECT_EQ(s.starLayer->tileCount(), 0);
    EXPECT_TRUE(s.stars->stars.empty());
    EXPECT_EQ(s.stars->GetCountStars(), 0);
}

}  // namespace
