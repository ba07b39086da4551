#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "board/Move.h"
#include "levels/JsonHelper.h"
#include "levels/TileIds.h"
#include "tests/ReadFile.h"
#include "tools/levelpack/LevelPackTool.h"
#include "tools/levelpack/Solver.h"

using namespace Vorn;
using Vorn::Game::Twinslide::Move;
using Vorn::Tools::Solver;

namespace {

// A level from rows of text, top row first: '#' obstacle, 'o' ball, '*' star, '.' empty.
TileLevelData Level(std::vector<std::string> rows, int moves) {
    TileLevelData level;
    level.size = {static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
    level.score = moves;
    for (int y = 0; y < level.size.y; ++y) {
        const std::string& row = rows[static_cast<size_t>(level.size.y - 1 - y)];
        for (int x = 0; x < level.size.x; ++x) {
            const char c = row[static_cast<size_t>(x)];
            const int id = c == '#'   ? TileIds::obstacle
                           : c == 'o' ? TileIds::marker
                           : c == '*' ? TileIds::tileStar
                                      : -1;
            if (id < 0)
                continue;
            level.positions.push_back({x, y, 0});
            level.tiles.push_back(id);
        }
    }
    return level;
}

TEST(Solver, FindsTheBestWinAndMeasuresTheSearch) {
    // The ball can only split sideways; splitting covers both stars at once.
    const auto s = Solver::Solve(Level({"....", ".#..", "*o*.", ".#.."}, 1));
    EXPECT_TRUE(s.winnable);
    EXPECT_EQ(s.maxStars, 2);
    EXPECT_EQ(s.coverableStars, 2);
    ASSERT_EQ(s.line.size(), 1u);
    EXPECT_EQ(s.line[0].ball, (Cell{1, 1, 0}));
    EXPECT_TRUE(s.line[0].direction == Cell::left() || s.line[0].direction == Cell::right());
    EXPECT_EQ(s.lines, 2);
    EXPECT_EQ(s.winningLines, 2);
}

TEST(Solver, LossesAndStuckLinesAreNotWins) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int moves;
        bool winnable;
    };
    const std::vector<Case> cases = {
        {"every split lands a half on a ball", {".###.", ".ooo.", ".###."}, 1, false},
        {"no ball can move with moves left", {"#####", "#...#", "#.o.#", "#####"}, 2, false},
        {"no ball at all", {"....", "....", "....", "...."}, 1, false},
        {"the last move may leave every ball stuck", {"#####", "#.o.#", "#####"}, 1, true},
        {"a move count of zero", {"....", ".o..", "....", "...."}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Solver::Solve(Level(c.rows, c.moves)).winnable, c.winnable) << c.what;
    }
}

TEST(Solver, OnlyBallsATapCanSelectAreMoved) {
    // The ball at (1, 2) can be tapped and its split covers the star; the selected ball's
    // splits cannot.
    const auto tap = Solver::Solve(Level({".*...", ".o.o.", ".....", "....."}, 1));
    ASSERT_TRUE(tap.winnable);
    EXPECT_EQ(tap.maxStars, 1);
    EXPECT_EQ(tap.line.front().ball, (Cell{1, 2, 0}));

    // Column 0 cannot be tapped, so the ball there never moves and its star stays uncovered.
    const auto column0 = Solver::Solve(Level({"*....", "o..o.", ".....", "....."}, 1));
    ASSERT_TRUE(column0.winnable);
    EXPECT_EQ(column0.maxStars, 0);
    EXPECT_EQ(column0.coverableStars, 0);
}

TEST(Solver, GivesUpOnALevelWithMorePositionsThanItsLimit) {
    const TileLevelData level =
        Level({"#######", "#.....#", "#..*..#", "#.*o*.#", "#.....#", "#######"}, 3);
    const auto full = Solver::Solve(level);
    ASSERT_TRUE(full.complete);
    ASSERT_TRUE(full.winnable);
    ASSERT_GT(full.positions, 2);

    const auto enough = Solver::Solve(level, false, full.positions);
    EXPECT_TRUE(enough.complete);
    EXPECT_TRUE(enough.winnable);
    EXPECT_EQ(enough.positions, full.positions);
    EXPECT_EQ(enough.maxStars, full.maxStars);
    EXPECT_EQ(enough.coverableStars, full.coverableStars);
    EXPECT_EQ(enough.line, full.line);
    EXPECT_EQ(enough.lines, full.lines);
    EXPECT_EQ(enough.winningLines, full.winningLines);

    const auto cut = Solver::Solve(level, false, full.positions - 1);
    EXPECT_FALSE(cut.complete);
    EXPECT_FALSE(cut.winnable);
    EXPECT_TRUE(cut.line.empty());
    EXPECT_EQ(cut.lines, 0);
}

TEST(Move, PrintsAndParsesOneFormat) {
    const std::vector<Move> line = {{{3, 2, 0}, Cell::right()}, {{-1, 12, 0}, Cell::down()}};
    EXPECT_EQ(Move::Join(line), "3,2 right; -1,12 down");
    EXPECT_EQ(Move::ParseLine("3,2 right; -1,12 down"), line);
    for (const char* bad : {"3,2", "3 right", "x,2 up", "3,2 sideways", "3,2 up;"}) {
        EXPECT_FALSE(Move::ParseLine(bad)) << bad;
    }
}

TEST(SolveCommand, ShippedLevelsCanAllBeWonWithEveryStar) {
    const auto levels = JsonHelper::FromJson(Vorn::Testing::ShippedLevelsText());
    ASSERT_FALSE(levels.empty());
    for (size_t id = 0; id < levels.size(); ++id) {
        const auto s = Solver::Solve(levels[id]);
        EXPECT_TRUE(s.winnable) << "level " << id;
        EXPECT_EQ(s.coverableStars, s.starCells) << "level " << id;
    }

    std::ostringstream out;
    std::ostringstream err;
    const std::string path = std::string(TWINSLIDE_SOURCE_DIR) + "/assets/levels.json";
    EXPECT_EQ(Tools::LevelPackTool::Run({"solve", path, "--level", "0"}, out, err), 0);
    EXPECT_EQ(out.str().rfind("level 0: winnable, stars ", 0), 0u) << out.str();
    EXPECT_EQ(Tools::LevelPackTool::Run({"solve", path, "--level", "999"}, out, err), 1);
}

}  // namespace
