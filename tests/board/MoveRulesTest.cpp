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
using Vorn::Game::Twinslide::BoardState;
using Vorn::Game::Twinslide::LayerBoard;
using Vorn::Game::Twinslide::MoveRules;
using Outcome = MoveRules::Outcome;

namespace {

// A compact board of the kind a solver keeps: plain cell sets, no layers, no engine.
class CellSets final : public BoardState {
public:
    // Drawn top row first: '#' obstacle, 'o' ball, '.' nothing; row 0 is the bottom one.
    explicit CellSets(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r) {
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
                const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
                const Cell cell{x, height - 1 - r, 0};
                if (c == '#')
                    obstacles.insert(Key(cell));
                if (c == 'o') {
                    ballCells.insert(Key(cell));
                    ballList.push_back(cell);
                }
            }
        }
    }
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
    MoveRules::Axes expect;
};

TEST(MoveRules, CheckCanNeedsBothSideCellsFreeOnTheAxis) {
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

TEST(MoveRules, CellsOffTheBoardCountAsFree) {
    const CellSets board({"o"});
    EXPECT_EQ(MoveRules::CheckCan(board, {0, 0, 0}, true), (MoveRules::Axes{true, true}));
}

TEST(MoveRules, HalvesLandOneCellEachWayAndFailOnABall) {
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
