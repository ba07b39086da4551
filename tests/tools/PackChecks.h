// Checks a level pack must pass, shared by the tests of the shipped pack and of `generate`,
// and the in-process run of the tool they use.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "levels/TileIds.h"
#include "levels/TileLevelData.h"
#include "tools/levelpack/GenerateCommand.h"
#include "tools/levelpack/LevelPackTool.h"
#include "tools/levelpack/Solver.h"

namespace Vorn::Testing {

// One in-process run of the level-pack tool: its exit status and what it printed.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

inline Result RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.status = Tools::LevelPackTool::Run(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

inline std::vector<Cell> Checkerboard(Size2 size) {
    std::vector<Cell> floor;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if ((x + y) % 2 == 1)
                floor.push_back({x, y, 0});
    return floor;
}

inline int CountTiles(const TileLevelData& level, int32_t id) {
    return static_cast<int>(std::count(level.tiles.begin(), level.tiles.end(), id));
}

// Tiles inside the board, one per cell, in board scan order, ids 0 to 2 only; the floor is
// the checkerboard of cells with x + y odd.
inline void ExpectCapturedForm(const TileLevelData& level) {
    ASSERT_EQ(level.positions.size(), level.tiles.size());
    for (size_t i = 0; i < level.positions.size(); ++i) {
        const Cell c = level.positions[i];
        EXPECT_TRUE(c.x >= 0 && c.x < level.size.x && c.y >= 0 && c.y < level.size.y && c.z == 0)
            << "tile " << i << " at " << c.x << "," << c.y << "," << c.z;
        EXPECT_TRUE(level.tiles[i] == TileIds::obstacle || level.tiles[i] == TileIds::marker ||
                    level.tiles[i] == TileIds::tileStar)
            << "tile " << i << " has id " << level.tiles[i];
        if (i > 0) {
            const Cell p = level.positions[i - 1];
            EXPECT_TRUE(p.y < c.y || (p.y == c.y && p.x < c.x)) << "scan order at tile " << i;
        }
    }
    EXPECT_EQ(level.backTiles, Checkerboard(level.size));
}

// What every level after the tutorial looks like: one to three balls, one to five star cells,
// and obstacles walling the play in, so that no ball can ever reach the edge of the board
// (from where a split could carry a half off it).
inline void ExpectDesignedLevel(const TileLevelData& level) {
    ExpectCapturedForm(level);
    EXPECT_GE(level.score, 1);
    const int balls = CountTiles(level, TileIds::marker);
    const int stars = CountTiles(level, TileIds::tileStar);
    EXPECT_TRUE(balls >= 1 && balls <= 3) << balls << " balls";
    EXPECT_TRUE(stars >= 1 && stars <= 5) << stars << " star cells";

    const auto obstacle = [&](Cell c) {
        for (size_t i = 0; i < level.positions.size(); ++i)
            if (level.positions[i] == c && level.tiles[i] == TileIds::obstacle)
                return true;
        return false;
    };
    std::vector<Cell> reached;
    for (size_t i = 0; i < level.positions.size(); ++i)
        if (level.tiles[i] == TileIds::marker)
            reached.push_back(level.positions[i]);
    for (size_t next = 0; next < reached.size(); ++next) {
        const Cell c = reached[next];
        ASSERT_TRUE(c.x > 0 && c.y > 0 && c.x < level.size.x - 1 && c.y < level.size.y - 1)
            << "the play reaches the edge at " << c.x << "," << c.y;
        for (Cell d : {Cell::left(), Cell::right(), Cell::up(), Cell::down()}) {
            const Cell n = c + d;
            if (!obstacle(n) && std::find(reached.begin(), reached.end(), n) == reached.end())
                reached.push_back(n);
        }
    }
}

// The tutorial: the one ball can only split sideways, in its single move.
inline void ExpectTutorial(const TileLevelData& level) {
    ExpectCapturedForm(level);
    EXPECT_EQ(level.size, (Size2{4, 4}));
    EXPECT_EQ(level.score, 1);
    ASSERT_EQ(CountTiles(level, TileIds::marker), 1);
    const auto at = [&](Cell c) {
        for (size_t i = 0; i < level.positions.size(); ++i)
            if (level.positions[i] == c)
                return level.tiles[i];
        return int32_t{-1};
    };
    Cell ball;
    for (size_t i = 0; i < level.tiles.size(); ++i)
        if (level.tiles[i] == TileIds::marker)
            ball = level.positions[i];
    EXPECT_EQ(at(ball + Cell::up()), TileIds::obstacle);
    EXPECT_EQ(at(ball + Cell::down()), TileIds::obstacle);
    EXPECT_NE(at(ball + Cell::left()), TileIds::obstacle);
    EXPECT_NE(at(ball + Cell::right()), TileIds::obstacle);
    EXPECT_EQ(level, Tools::GenerateCommand::Tutorial());
}

// Solves every level: each can be won, has a star cell and has every star cell covered by
// some win; from level 1 on no level has a larger share of winning lines than the one before.
inline void ExpectWinnableAndRising(const std::vector<TileLevelData>& levels) {
    double previous = 1;
    for (size_t id = 0; id < levels.size(); ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const Tools::Solver::Solution s = Tools::Solver::Solve(levels[id]);
        EXPECT_TRUE(s.winnable);
        EXPECT_GE(s.starCells, 1);
        EXPECT_EQ(s.coverableStars, s.starCells);
        EXPECT_EQ(s.maxStars, s.starCells) << "one win covers every star";
        if (id >= 2) {
            EXPECT_LE(s.winShare(), previous) << "easier than level " << id - 1;
        }
        previous = s.winShare();
    }
}

}  // namespace Vorn::Testing
