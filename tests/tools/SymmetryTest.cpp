#include "tools/levelpack/Symmetry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levels/JsonHelper.h"
#include "levels/TileIds.h"
#include "tests/ReadFile.h"
#include "tests/tools/PackChecks.h"
#include "tools/levelpack/Solver.h"

namespace {

using Vorn::Cell;
using Vorn::Size2;
using Vorn::TileLevelData;
using Vorn::Tools::Solver;
using Vorn::Tools::Symmetry;

std::vector<TileLevelData> ShippedLevels() {
    return JsonHelper::FromJson(Vorn::Testing::ShippedLevelsText());
}

// A small level with no symmetry of its own: an obstacle, two balls and a star on a 6x5 board.
TileLevelData Lopsided() {
    TileLevelData level;
    level.size = {6, 5};
    level.positions = {{1, 1, 0}, {2, 1, 0}, {4, 2, 0}, {3, 3, 0}};
    level.tiles = {Vorn::TileIds::obstacle, Vorn::TileIds::marker, Vorn::TileIds::tileStar,
                   Vorn::TileIds::marker};
    level.backTiles = Vorn::Testing::Checkerboard(level.size);
    level.score = 3;
    return level;
}

// A level drawn row by row, the top row (the highest y) first: '#' obstacle, 'B' start ball,
// 'S' star cell, anything else nothing.
TileLevelData Drawn(const std::vector<std::string>& rows, int moves) {
    TileLevelData level;
    level.size = {static_cast<int32_t>(rows.front().size()), static_cast<int32_t>(rows.size())};
    for (int y = 0; y < level.size.y; ++y) {
        const std::string& row = rows[rows.size() - 1 - static_cast<size_t>(y)];
        for (int x = 0; x < level.size.x; ++x) {
            const std::string ids = "#BS";
            const size_t id = ids.find(row[static_cast<size_t>(x)]);
            if (id == std::string::npos)
                continue;
            level.positions.push_back({x, y, 0});
            level.tiles.push_back(static_cast<int32_t>(id));
        }
    }
    level.backTiles = Vorn::Testing::Checkerboard(level.size);
    level.score = moves;
    return level;
}

TEST(Symmetry, TheEightSymmetriesAreTheTurnsAndMirrorsOfTheSquare) {
    const Cell cell{2, 1, 0};
    const std::vector<Cell> images = {{2, 1, 0},  {-1, 2, 0},  {-2, -1, 0}, {1, -2, 0},
                                      {-2, 1, 0}, {-1, -2, 0}, {2, -1, 0},  {1, 2, 0}};
    for (int s = 0; s < Symmetry::kCount; ++s) {
        EXPECT_EQ(Symmetry::Apply(s, cell), images[static_cast<size_t>(s)]) << "symmetry " << s;
        // The directions of play map onto directions of play.
        std::set<std::pair<int, int>> directions;
        for (Cell d : {Cell::left(), Cell::right(), Cell::up(), Cell::down()}) {
            const Cell m = Symmetry::Apply(s, d);
            directions.insert({m.x, m.y});
        }
        EXPECT_EQ(directions, (std::set<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}));
    }
}

TEST(Symmetry, AnImageKeepsItsBoardCapturedAndIsTheSamePuzzle) {
    const TileLevelData level = Lopsided();
    std::set<std::string> texts;
    for (int s = 0; s < Symmetry::kCount; ++s) {
        SCOPED_TRACE("symmetry " + std::to_string(s));
        const TileLevelData image = Symmetry::Transformed(level, s);
        EXPECT_EQ(image.size, (s % 2 ? Size2{5, 6} : Size2{6, 5}));
        EXPECT_EQ(image.score, level.score);
        EXPECT_EQ(image.backTiles.size(), level.backTiles.size());
        for (size_t i = 0; i < image.positions.size(); ++i) {
            const Cell c = image.positions[i];
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x < image.size.x && c.y < image.size.y);
            if (i > 0) {
                const Cell p = image.positions[i - 1];
                EXPECT_TRUE(p.y < c.y || (p.y == c.y && p.x < c.x)) << "scan order at " << i;
            }
        }
        EXPECT_TRUE(Symmetry::SamePuzzle(image, level));
        texts.insert(JsonHelper::ToJson({image}));
    }
    EXPECT_EQ(texts.size(), 8u) << "a lopsided level has eight different images";
    EXPECT_EQ(Symmetry::Transformed(level, 0), level);
}

// The reason images count as repeats: the rules play every image of a level alike. The solver
// finds the same lines of play, wins and stars on all eight images of every shipped level,
// although a mirror may start with another ball selected.
TEST(Symmetry, EveryImageOfAShippedLevelPlaysTheSame) {
    const std::vector<TileLevelData> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    for (size_t id = 0; id < levels.size(); ++id) {
        const Solver::Solution original = Solver::Solve(levels[id]);
        for (int s = 1; s < Symmetry::kCount; ++s) {
            SCOPED_TRACE("level " + std::to_string(id) + ", symmetry " + std::to_string(s));
            const TileLevelData image = Symmetry::Transformed(levels[id], s);
            const Solver::Solution solved = Solver::Solve(image);
            EXPECT_EQ(solved.winnable, original.winnable);
            EXPECT_EQ(solved.maxStars, original.maxStars);
            EXPECT_EQ(solved.coverableStars, original.coverableStars);
            EXPECT_EQ(solved.lines, original.lines);
            EXPECT_EQ(solved.winningLines, original.winningLines);
            EXPECT_EQ(Symmetry::CanonicalForm(image), Symmetry::CanonicalForm(levels[id]));
        }
    }
}

TEST(Symmetry, WhatMakesTwoLevelsTheSamePuzzleOrNot) {
    const TileLevelData level = Lopsided();
    const auto changed = [&](auto change) {
        TileLevelData other = level;
        change(other);
        return other;
    };
    struct Case {
        const char* what;
        TileLevelData other;
        bool same;
    };
    const std::vector<Case> cases = {
        // Play reaches the board's edge, which blocks a split as a wall does: on a larger board
        // the same tiles play alike only where walls stand in for the edge they left.
        {"moved on a larger board, walled where its edges were", changed([](TileLevelData& l) {
             l.size = {9, 8};
             for (Cell& c : l.positions)
                 c = c + Cell{2, 3, 0};
             for (int y = 2; y < 8; ++y) {
                 l.positions.push_back({1, y, 0});
                 l.positions.push_back({8, y, 0});
             }
             for (int x = 2; x < 8; ++x)
                 l.positions.push_back({x, 2, 0});
             l.tiles.resize(l.positions.size(), Vorn::TileIds::obstacle);
             l.backTiles = Vorn::Testing::Checkerboard(l.size);
         }),
         true},
        {"moved on a larger board, its edges further off", changed([](TileLevelData& l) {
             l.size = {9, 8};
             for (Cell& c : l.positions)
                 c = c + Cell{2, 3, 0};
             l.backTiles = Vorn::Testing::Checkerboard(l.size);
         }),
         false},
        // The pack draws its floor anew on every board; a mirror of a board of even width
        // turns the checkerboard's colours round.
        {"mirrored, with the floor drawn anew", changed([](TileLevelData& l) {
             l = Symmetry::Transformed(l, 4);
             l.backTiles = Vorn::Testing::Checkerboard(l.size);
         }),
         true},
        {"no floor", changed([](TileLevelData& l) { l.backTiles.clear(); }), true},
        {"the star drawn with a ball", changed([](TileLevelData& l) { l.tiles[2] = 3; }), true},
        {"tiles listed in another order", changed([](TileLevelData& l) {
             std::swap(l.positions[0], l.positions[3]);
             std::swap(l.tiles[0], l.tiles[3]);
         }),
         true},
        {"an obstacle far from the play", changed([](TileLevelData& l) {
             l.positions.push_back({20, 20, 0});
             l.tiles.push_back(0);
         }),
         true},
        {"one move more", changed([](TileLevelData& l) { l.score += 1; }), false},
        {"the star one cell over", changed([](TileLevelData& l) { l.positions[2].x += 1; }), false},
        {"a ball where the star was", changed([](TileLevelData& l) { l.tiles[2] = 1; }), false},
        {"one obstacle more", changed([](TileLevelData& l) {
             l.positions.push_back({5, 4, 0});
             l.tiles.push_back(0);
         }),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Symmetry::SamePuzzle(level, c.other), c.same) << c.what;
        EXPECT_EQ(Symmetry::SamePuzzle(c.other, level), c.same) << c.what;
    }
}

// Walls that no ball stands beside while it may still move are never read by the rules: three
// layouts of one split onto two stars in one move, an earlier pack's levels 2 to 4, are one
// puzzle; with a second move the walls beside the halves count.
TEST(Symmetry, WallsThatPlayNeverReadsMakeNoOtherPuzzle) {
    const std::vector<std::string> notched = {".####", "##S.#", "#.B.#", "##S.#", ".####"};
    const std::vector<std::string> cross = {".###.", "##S##", "#.B.#", "##S##", ".###."};
    const std::vector<std::string> room = {"#####", "#...#", "#.S.#", "#.B.#", "#.S.#", "#####"};
    EXPECT_TRUE(Symmetry::SamePuzzle(Drawn(notched, 1), Drawn(cross, 1)));
    EXPECT_TRUE(Symmetry::SamePuzzle(Drawn(notched, 1), Drawn(room, 1)));
    const Solver::Solution one = Solver::Solve(Drawn(notched, 1));
    for (const auto& rows : {cross, room}) {
        const Solver::Solution same = Solver::Solve(Drawn(rows, 1));
        EXPECT_EQ(same.lines, one.lines);
        EXPECT_EQ(same.winningLines, one.winningLines);
        EXPECT_EQ(same.maxStars, one.maxStars);
    }
    // After a vertical split the halves stand on the stars: walls beside them now matter.
    EXPECT_FALSE(Symmetry::SamePuzzle(Drawn(notched, 2), Drawn(cross, 2)));
    EXPECT_FALSE(Symmetry::SamePuzzle(Drawn(cross, 2), Drawn(room, 2)));
    // A wall beside the ball is read at once.
    EXPECT_FALSE(Symmetry::SamePuzzle(
        Drawn(room, 1), Drawn({"#####", "#...#", "#.S.#", "##B.#", "#.S.#", "#####"}, 1)));
}

// A cell listed twice is what building the level leaves there: the id listed last.
TEST(Symmetry, ACellListedTwiceKeepsItsLastId) {
    TileLevelData once = Lopsided();
    TileLevelData twice = once;
    twice.positions.insert(twice.positions.begin(), once.positions[1]);
    twice.tiles.insert(twice.tiles.begin(), Vorn::TileIds::obstacle);
    EXPECT_TRUE(Symmetry::SamePuzzle(once, twice));
    twice.positions.push_back(once.positions[1]);
    twice.tiles.push_back(Vorn::TileIds::obstacle);
    EXPECT_FALSE(Symmetry::SamePuzzle(once, twice));
}

}  // namespace
