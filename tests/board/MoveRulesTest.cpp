/*
 * Checks the rules of a split on small boards: which axes are open to a ball, where the halves
 * land, whether a half fails, and what the finished move does to the level. Boards are drawn as
 * text and turned into cell sets by CellSets, or held as a LayerBoard over tile layers. The result
 * of MoveFails is fed to Decide, so those two are tested as one chain. The last test builds both
 * kinds of board from one drawing and expects equal answers.
 */
#include "board/MoveRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/LayerBoard.h"
#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/BoardLayer.h"

using Vorn::Cell;
using Vorn::Size2;
using Vorn::Game::Twinslide::BoardState;
using Vorn::Game::Twinslide::LayerBoard;
using Vorn::Game::Twinslide::MoveRules;
using Vorn::Game::Twinslide::OffBoard;
using Outcome = MoveRules::Outcome;

namespace {

// A compact board of the kind a solver keeps: plain cell sets, no layers, no engine.
class CellSets final : public BoardState {
public:
    // Drawn top row first: '#' obstacle, 'o' ball, '.' nothing; row 0 is the bottom one.
    explicit CellSets(const std::vector<std::string>& rows) {
        // The first string is the top row, so string r lies at y = height - 1 - r: of three
        // strings, the first is at y = 2 and the last at y = 0.
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r) {
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
                const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
                const Cell cell{x, height - 1 - r, 0};
                if (c == '#')
                    obstacles.insert(Key(cell));
                // The set answers lookups by cell, the list is what CheckCanAll takes. The list
                // keeps drawing order, top row first and left to right, which a test relies on
                // when it picks the front ball.
                if (c == 'o') {
                    ballCells.insert(Key(cell));
                    ballList.push_back(cell);
                }
            }
        }
    }
    // A cell outside the drawing was never inserted, so it holds neither obstacle nor ball, and
    // this board has no edge that blocks.
    bool HasObstacle(Cell cell) const override { return obstacles.count(Key(cell)) != 0; }
    bool HasBall(Cell cell) const override { return ballCells.count(Key(cell)) != 0; }

    std::vector<Cell> ballList;

private:
    static std::tuple<int, int, int> Key(Cell c) { return {c.x, c.y, c.z}; }
    std::set<std::tuple<int, int, int>> obstacles;
    std::set<std::tuple<int, int, int>> ballCells;
};

struct AxesCase {
    const char* what;
    std::vector<std::string> rows;  // the ball asked about is at (1, 1)
    bool checkOur;
    // Horizontal first, then vertical: an obstacle on the right gives {false, true}.
    MoveRules::Axes expect;
};

TEST(MoveRules, CheckCanNeedsBothSideCellsFreeOnTheAxis) {
    // The middle row is y = 1, so "..#" puts an obstacle at (2, 1): the horizontal axis closes,
    // while (1, 0) and (1, 2) leave the vertical one open. The drawings leave (1, 1) empty,
    // because the answer depends on its neighbours and not on a ball standing there.
    const std::vector<AxesCase> cases = {
        {"open board", {"...", "...", "..."}, false, {true, true}},
        {"obstacle on the right only", {"...", "..#", "..."}, false, {false, true}},
        {"obstacle on the left only", {"...", "#..", "..."}, false, {false, true}},
        {"obstacle below only", {"...", "...", ".#."}, false, {true, false}},
        {"obstacles on both axes", {".#.", "#..", "..."}, false, {false, false}},
        {"balls do not block without checkOur", {".o.", "o.o", ".o."}, false, {true, true}},
        {"with checkOur a ball on one side blocks", {"...", "o..", ".o."}, true, {false, false}},
        {"with checkOur free cells still allow", {"...", "...", "..."}, true, {true, true}},
        {"diagonals play no part", {"#.#", "...", "#.#"}, true, {true, true}},
    };
    for (const AxesCase& c : cases) {
        const CellSets board(c.rows);
        EXPECT_EQ(MoveRules::CheckCan(board, {1, 1, 0}, c.checkOur), c.expect) << c.what;
    }
}

TEST(MoveRules, OnlyTheFourUnitDirectionsAlongAnAllowedAxisAreMoves) {
    // The obstacle lies at (1, 0), right under the cell asked about, and refuses up as well as
    // down: one blocked side closes the whole axis. Left and right stay open, yet a longer step,
    // or one with a z part, is still refused.
    const CellSets horizontalOnly({"...", "...", ".#."});
    const std::vector<std::tuple<Cell, bool>> cases = {
        {Cell::left(), true},  {Cell::right(), true}, {Cell::up(), false}, {Cell::down(), false},
        {Cell::zero(), false}, {{2, 0, 0}, false},    {{1, 1, 0}, false},  {{-1, 0, 1}, false},
    };
    for (const auto& [direction, allowed] : cases) {
        EXPECT_EQ(MoveRules::Allows(horizontalOnly, {1, 1, 0}, direction, false), allowed)
            << direction.x << "," << direction.y << "," << direction.z;
    }
    EXPECT_FALSE(MoveRules::IsHorizontal({0, 0, 0}));
    EXPECT_FALSE(MoveRules::IsVertical({0, 2, 0}));
}

TEST(MoveRules, OffTheBoardIsOutsideItsSizeWhenTheSizeIsKnown) {
    // On a 4 x 3 board x runs from 0 to 3 and y from 0 to 2, so (3, 2) is on it and (4, 0) is off.
    // The z part is ignored, and one zero extent is enough to make the size count as unknown.
    const std::vector<std::tuple<Cell, Size2, bool>> cases = {
        {{0, 0, 0}, {4, 3}, false},
        {{3, 2, 0}, {4, 3}, false},
        {{2, 1, 5}, {4, 3}, false},
        {{-1, 0, 0}, {4, 3}, true},
        {{0, -1, 0}, {4, 3}, true},
        {{4, 0, 0}, {4, 3}, true},
        {{0, 3, 0}, {4, 3}, true},
        {{9, 9, 0}, {4, 3}, true},
        // A size of no cells names no board: nothing is off it.
        {{-1, -1, 0}, {0, 0}, false},
        {{7, 0, 0}, {0, 5}, false},
    };
    for (const auto& [cell, size, off] : cases) {
        EXPECT_EQ(OffBoard(cell, size), off)
            << cell.x << "," << cell.y << "," << cell.z << " on " << size.x << "x" << size.y;
    }
}

TEST(MoveRules, TheBoardsEdgeBlocksASplitAsAnObstacleDoes) {
    // Empty layers on a 4 x 3 board: only the edge stands in the way.
    const LayerBoard board(nullptr, nullptr, {4, 3});
    struct Case {
        const char* what;
        Cell cell;
        MoveRules::Axes expect;
    };
    // From (0, 1) the left half would land at (-1, 1), off the board, while (0, 0) and (0, 2) are
    // on it, so only the vertical axis stays open. From (-1, 1) the cells above and below are off
    // the board too, which closes both.
    const std::vector<Case> cases = {
        {"inside", {1, 1, 0}, {true, true}},
        {"left column", {0, 1, 0}, {false, true}},
        {"right column", {3, 1, 0}, {false, true}},
        {"bottom row", {2, 0, 0}, {true, false}},
        {"top row", {1, 2, 0}, {true, false}},
        {"the origin", {0, 0, 0}, {false, false}},
        {"the far corner", {3, 2, 0}, {false, false}},
        {"a ball off the board", {-1, 1, 0}, {false, false}},
        {"a ball just past the right column", {4, 1, 0}, {false, false}},
    };
    for (const Case& c : cases) {
        for (const bool checkOur : {false, true}) {
            EXPECT_EQ(MoveRules::CheckCan(board, c.cell, checkOur), c.expect) << c.what;
        }
    }
    // One ball with an open axis is enough: the corner ball is stuck, but (1, 1) can split.
    EXPECT_TRUE(MoveRules::CheckCanAll(board, std::vector<Cell>{{0, 0, 0}, {1, 1, 0}}, false));
    EXPECT_FALSE(MoveRules::CheckCanAll(board, std::vector<Cell>{{0, 0, 0}, {3, 2, 0}}, false))
        << "balls in the corners cannot move";

    // Without a size the cells past the layers hold nothing, as a board of no known size.
    EXPECT_EQ(MoveRules::CheckCan(LayerBoard(nullptr, nullptr), {0, 0, 0}, true),
              (MoveRules::Axes{true, true}));
    // The ball's own cell is not among those checked, so it does not block itself even with
    // checkOur.
    EXPECT_EQ(MoveRules::CheckCan(CellSets({"o"}), {0, 0, 0}, true), (MoveRules::Axes{true, true}));
}

TEST(MoveRules, HalvesLandOneCellEachWayAndFailOnABall) {
    // The first half goes the way of the direction and the second the opposite way, so swapping
    // them would break the comparison.
    EXPECT_EQ(MoveRules::Halves({4, 5, 0}, Cell::left()),
              (MoveRules::Landing{{3, 5, 0}, {5, 5, 0}}));
    EXPECT_EQ(MoveRules::Halves({4, 5, 0}, Cell::up()), (MoveRules::Landing{{4, 6, 0}, {4, 4, 0}}));

    const CellSets board({"o.#"});
    EXPECT_TRUE(MoveRules::HalfFails(board, {0, 0, 0}));
    EXPECT_FALSE(MoveRules::HalfFails(board, {1, 0, 0}));
    EXPECT_FALSE(MoveRules::HalfFails(board, {2, 0, 0})) << "an obstacle is not a ball";
}

TEST(MoveRules, CheckCanAllAsksEveryListedBall) {
    const CellSets stuck({"#####", "#o#o#", "#####"});
    EXPECT_FALSE(MoveRules::CheckCanAll(stuck, stuck.ballList, false));
    EXPECT_FALSE(MoveRules::CheckCanAll(stuck, {}, false)) << "no ball: nothing can move";

    // The movable ball is listed last, so the answer is right only if the search goes on past the
    // stuck one.
    const CellSets lastFree({"#####", "#o#.o", "#####"});
    EXPECT_TRUE(MoveRules::CheckCanAll(lastFree, lastFree.ballList, false));
    // The free ball's right neighbour is off the board, its left one holds nothing.
    EXPECT_FALSE(MoveRules::CheckCanAll(lastFree, {lastFree.ballList.front()}, false));
}

TEST(MoveRules, WhatAFinishedMoveDoesToTheLevel) {
    struct Case {
        bool halfFailed;
        bool anyCanMove;
        int movesLeft;
        bool fails;
        Outcome outcome;
    };
    // movesLeft still includes the move being finished, so 1 means it was the last. A move fails
    // when a half failed, or when no ball can move and the count is not 1: {false, false, 2} fails
    // and is Lost, while {false, false, 1} does not fail and is Won.
    const std::vector<Case> cases = {
        {false, true, 5, false, Outcome::Continue},
        {false, true, 1, false, Outcome::Won},
        {false, false, 1, false, Outcome::Won},  // the last move wins even when all are stuck
        {false, false, 2, true, Outcome::Lost},
        {false, false, 9, true, Outcome::Lost},
        {true, true, 4, true, Outcome::Lost},
        {true, false, 1, true, Outcome::Lost},  // a failed last move loses: one result
        // A spent count never wins by moving, so a stuck board there loses.
        {false, false, 0, true, Outcome::Lost},
        {false, false, -2, true, Outcome::Lost},
        {false, true, 0, false, Outcome::Continue},
        {false, true, -3, false, Outcome::Continue},
    };
    for (const Case& c : cases) {
        const bool fails = MoveRules::MoveFails(c.halfFailed, c.anyCanMove, c.movesLeft);
        EXPECT_EQ(fails, c.fails) << c.halfFailed << c.anyCanMove << " n=" << c.movesLeft;
        EXPECT_EQ(MoveRules::Decide(fails, c.movesLeft), c.outcome)
            << c.halfFailed << c.anyCanMove << " n=" << c.movesLeft;
    }
}

TEST(MoveRules, TheTileLayersAnswerAsTheCompactStateDoes) {
    Vorn::Platform::HeadlessRig rig;
    auto& field = rig.scene().CreateObjectWith<Vorn::Platform::BoardLayer>("field");
    auto& balls = rig.scene().CreateObjectWith<Vorn::Platform::BoardLayer>("balls");
    const auto wall = Vorn::Platform::TileRef::Make({"wall", {}, "wall"});
    const auto ball = Vorn::Platform::TileRef::Make({"ball", {}, "ball"});
    const std::vector<std::string> rows = {".o.", "#o.", "..o"};
    const CellSets sets(rows);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const char c = rows[static_cast<size_t>(2 - y)][static_cast<size_t>(x)];
            if (c == '#')
                field.SetTile({x, y, 0}, wall);
            if (c == 'o')
                balls.SetTile({x, y, 0}, ball);
        }
    }
    // No size is passed, because CellSets has no edge: with one, a ball in an outer column would
    // lose its horizontal axis here and the two boards would differ. The scan below goes one cell
    // past the drawing on each side to compare that too.
    const LayerBoard layers(&field, &balls);
    for (int y = -1; y < 4; ++y) {
        for (int x = -1; x < 4; ++x) {
            const Cell cell{x, y, 0};
            for (bool checkOur : {false, true}) {
                EXPECT_EQ(MoveRules::CheckCan(layers, cell, checkOur),
                          MoveRules::CheckCan(sets, cell, checkOur))
                    << x << "," << y << " checkOur " << checkOur;
            }
        }
    }
    const LayerBoard nothing(nullptr, nullptr);
    EXPECT_FALSE(nothing.HasObstacle({0, 0, 0}));
    EXPECT_FALSE(nothing.HasBall({0, 0, 0}));
}

}  // namespace
