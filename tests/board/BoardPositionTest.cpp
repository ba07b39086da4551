// The start of play as a value: what the game makes of odd records, and that the position the
// solver and the hints start from is, field for field, the board the game itself builds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/BoardPosition.h"
#include "tests/board/BoardScene.h"
#include "tests/board/OddLevels.h"

using namespace Vorn;
using namespace Vorn::Testing;
using Vorn::Game::Twinslide::BoardPosition;
using Vorn::Game::Twinslide::LevelReading;

namespace {

using Cells = std::vector<Cell>;

// Each record is built from an empty 6 by 6 board and read without a scene. The lists are compared
// as vectors, so the order of the cells counts as well as which cells are there.
TEST(BoardPosition, StartReadsOddRecordsAsTheGameDoes) {
    const TileLevelData empty =
        Level({"......", "......", "......", "......", "......", "......"}, 2);
    struct Case {
        const char* what;
        TileLevelData level;
        // The size after clamping: a width of 2 becomes 4, while 30 by 30 becomes 20 by 20.
        Size2 size;
        // In scan order: y upwards, then x within a row, so (0, 1) and (4, 1) come before (1, 2)
        // however the record lists them.
        Cells balls;
        // The last ball in scan order. An optional keeps "no ball" apart from a ball at the
        // origin, whose cell is all zeros.
        std::optional<Cell> selected;
        Cells stars;
        // Tiles that are walls, or that lie outside the clamped size or off z 0. Layers are
        // scanned before rows, so (3, 3, 1) precedes (1, 1, 2).
        Cells obstacles;
    };
    // Whether a tile is on the board is judged by the clamped size, not the recorded one. With
    // width 2 grown to 4, the star at x 3 counts as a star and the one at x 4 as an obstacle; the
    // marker at (22, 22) lies inside the recorded 30 by 30 but beyond 20 by 20.
    const std::vector<Case> cases = {
        {"markers and stars off the board stay as obstacles",
         With(empty, {{{2, 2, 0}, markerId}, {{-1, 3, 0}, markerId}, {{6, 2, 0}, starId}}),
         {6, 6},
         {{2, 2, 0}},
         Cell{2, 2, 0},
         {},
         {{6, 2, 0}, {-1, 3, 0}}},
        {"tiles at z other than 0 are never balls or stars",
         With(empty, {{{2, 2, 0}, markerId}, {{1, 1, 2}, starId}, {{3, 3, 1}, markerId}}),
         {6, 6},
         {{2, 2, 0}},
         Cell{2, 2, 0},
         {},
         {{3, 3, 1}, {1, 1, 2}}},
        {"the last tile listed for a cell stays",
         With(empty, {{{2, 2, 0}, markerId},
                      {{2, 2, 0}, wallId},
                      {{3, 3, 0}, wallId},
                      {{3, 3, 0}, markerId},
                      {{1, 4, 0}, starId},
                      {{1, 4, 0}, starBallId}}),
         {6, 6},
         {{3, 3, 0}},
         Cell{3, 3, 0},
         {{1, 4, 0}},
         {{2, 2, 0}}},
        {"an id with no kind empties its cell",
         With(empty, {{{2, 2, 0}, markerId},
                      {{2, 2, 0}, 7},
                      {{4, 4, 0}, 9},
                      {{3, 3, 0}, -1},
                      {{1, 1, 0}, markerId}}),
         {6, 6},
         {{1, 1, 0}},
         Cell{1, 1, 0},
         {},
         {}},
        {"markers in scan order, the last selected",
         With(empty, {{{4, 1, 0}, markerId}, {{1, 2, 0}, markerId}, {{0, 1, 0}, markerId}}),
         {6, 6},
         {{0, 1, 0}, {4, 1, 0}, {1, 2, 0}},
         Cell{1, 2, 0},
         {},
         {}},
        {"a small board grows to the smallest size",
         Sized(With(empty, {{{1, 1, 0}, markerId}, {{3, 1, 0}, starId}, {{4, 1, 0}, starId}}),
               {2, 9}),
         {4, 9},
         {{1, 1, 0}},
         Cell{1, 1, 0},
         {{3, 1, 0}},
         {{4, 1, 0}}},
        {"a large board shrinks to the largest size; what lies beyond stays",
         Sized(With(empty, {{{5, 5, 0}, markerId}, {{22, 22, 0}, markerId}}), {30, 30}),
         {20, 20},
         {{5, 5, 0}},
         Cell{5, 5, 0},
         {},
         {{22, 22, 0}}},
        {"no marker, no selection", empty, {6, 6}, {}, std::nullopt, {}, {}},
        {"a marker at the origin is selected",
         With(empty, {{{0, 0, 0}, markerId}}),
         {6, 6},
         {{0, 0, 0}},
         Cell{0, 0, 0},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardPosition start = BoardPosition::Start(c.level, LevelReading::Shipped());
        EXPECT_EQ(start.size, c.size);
        EXPECT_EQ(start.balls, c.balls);
        EXPECT_EQ(start.selected, c.selected);
        EXPECT_EQ(start.stars, c.stars);
        EXPECT_EQ(start.obstacles, c.obstacles);
        // The move limit given to the empty level, which none of the changes to tiles or size may
        // touch.
        EXPECT_EQ(start.movesLeft, 2);
    }

    TileLevelData uneven = With(empty, {{{2, 2, 0}, markerId}});
    uneven.positions.push_back({3, 3, 0});  // a cell with no id is not placed
    EXPECT_EQ(BoardPosition::Start(uneven, LevelReading::Shipped()).obstacles, Cells{});
}

TEST(BoardPosition, TheSolversStartIsTheBoardTheGameBuilds) {
    // Played one after another in one scene, so a level that left something on the board
    // would show in the next.
    const std::vector<OddLevel> odd = OddPuzzles();
    const std::vector<TileLevelData> levels = Records(odd);
    BoardScene scene(levels);
    for (size_t id = 0; id < odd.size(); ++id) {
        SCOPED_TRACE(odd[id].what);
        LevelManager::SetLastOpenLevel(0, static_cast<int>(id));
        scene.Play(static_cast<int>(id));
        scene.rig.Step();
        const auto played = BoardPosition::OfPlay(*scene.rules);
        // Stops the test here, since the comparisons below dereference the optional.
        ASSERT_TRUE(played);
        // Compared first with the kinds read from this scene, then with the shipped ones, so a
        // difference in placing tiles can be told from a difference in what the ids mean.
        EXPECT_EQ(*played, BoardPosition::Start(levels[id], LevelReading::Of(*scene.rules)));
        EXPECT_EQ(*played, BoardPosition::Start(levels[id], LevelReading::Shipped()))
            << "the test scene's kinds are the shipped order";
    }
}

TEST(BoardPosition, ALevelLeavesNothingOnTheBoardForTheNext) {
    const TileLevelData plain = Level({".....", ".....", "..o..", ".....", "....."}, 1);
    // One tile left of the board, one on another layer and one far to the right: places that
    // clearing only the board's own cells would miss.
    const TileLevelData strewn =
        With(plain, {{{-3, 2, 0}, wallId}, {{2, 2, 1}, wallId}, {{40, 1, 0}, starId}});
    BoardScene scene({strewn, plain});
    scene.Play(0);
    scene.rig.Step();
    // Shows that an off-board tile really was placed; without this the final count of zero would
    // prove nothing.
    EXPECT_EQ(scene.field->GetTile({-3, 2, 0}), scene.wall);
    LevelManager::SetLastOpenLevel(0, 1);
    scene.Play(1);
    scene.rig.Step();
    // The second level has a ball but no walls, so any tile counted here is left over from the
    // first.
    EXPECT_EQ(scene.field->tileCount(), 0) << "the first level's off-board tiles stayed";
}

// Follows one attempt from before play to its end: a position can be read only in between, and it
// tracks the moves left, the balls and the selection.
TEST(BoardPosition, OfPlayOnlyReadsABoardThatTakesAMove) {
    BoardScene scene({Level({".....", ".....", "..o..", ".....", "....."}, 2)});
    EXPECT_FALSE(BoardPosition::OfPlay(*scene.rules)) << "before play";
    scene.Play(0);
    scene.rig.Step();
    ASSERT_TRUE(BoardPosition::OfPlay(*scene.rules));
    EXPECT_EQ(BoardPosition::OfPlay(*scene.rules)->movesLeft, 2);

    // The ball at (2, 2) splits into halves at (2, 3) and (2, 1), and the selection goes with the
    // upper one.
    scene.rules->Swipe(Cell::up());
    scene.rig.StepSeconds(0.5);
    const auto after = BoardPosition::OfPlay(*scene.rules);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->movesLeft, 1);
    EXPECT_EQ(after->selected, (Cell{2, 3, 0}));
    // Not scan order: after a move the half that is selected comes first, ahead of the lower one.
    EXPECT_EQ(after->balls, (Cells{{2, 3, 0}, {2, 1, 0}}));
    scene.rules->SelectBubble({0, 0, 0});  // an empty cell
    EXPECT_EQ(BoardPosition::OfPlay(*scene.rules)->selected, std::nullopt) << "no selection";
    // The swipe below moves the selected ball, so the selection cleared above has to be restored.
    scene.rules->SelectBubble({2, 3, 0});

    // The ball at (2, 3) splits into the free cells (2, 2) and (2, 4), which uses up the limit of
    // 2.
    scene.rules->Swipe(Cell::down());  // the last move wins the level
    scene.rig.StepSeconds(0.5);
    EXPECT_FALSE(BoardPosition::OfPlay(*scene.rules)) << "after the end of the attempt";
}

}  // namespace
