// Checks a level pack must pass, shared by the tests of the shipped pack and of `generate`,
// and the in-process run of the tool they use.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/Move.h"
#include "board/MoveRules.h"
#include "levels/TileIds.h"
#include "levels/TileLevelData.h"
#include "tools/levelpack/GenerateCommand.h"
#include "tools/levelpack/LevelPackTool.h"
#include "tools/levelpack/Solver.h"
#include "tools/levelpack/Symmetry.h"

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

// No two levels are the same puzzle, mirrored, turned or moved on the board.
inline void ExpectNoRepeatedPuzzle(const std::vector<TileLevelData>& levels) {
    for (size_t a = 0; a < levels.size(); ++a)
        for (size_t b = a + 1; b < levels.size(); ++b)
            EXPECT_FALSE(Tools::Symmetry::SamePuzzle(levels[a], levels[b]))
                << "level " << b << " repeats level " << a;
}

// One line of play from the start of a level to its end, on the move rules, played as the
// board plays: before each move the player may tap any ball that a tap can select.
struct PlayedLine {
    std::vector<Game::Twinslide::Move> moves;
    bool tapped = false;  // a move was made by a ball other than the one selected before it
    bool horizontal = false;
    bool vertical = false;
    Game::Twinslide::MoveRules::Outcome end{};  // Continue: stuck with moves left
    int stars = 0;                              // star cells covered when it ended
};

// Every line of play of a small level. An oracle of its own for what the solver only counts:
// the lesson checks below read the lines, and agree with the solver on their number.
inline std::vector<PlayedLine> AllLines(const TileLevelData& level) {
    using Game::Twinslide::MoveRules;
    struct Board final : Game::Twinslide::BoardState {
        Size2 size;  // the board's edge blocks a split as an obstacle does
        std::vector<Cell> obstacles;
        std::vector<Cell> balls;
        bool HasObstacle(Cell c) const override {
            return Game::Twinslide::OffBoard(c, size) ||
                   std::find(obstacles.begin(), obstacles.end(), c) != obstacles.end();
        }
        bool HasBall(Cell c) const override {
            return std::find(balls.begin(), balls.end(), c) != balls.end();
        }
    };
    Board board;
    board.size = level.size;  // a pack's sizes are within the shipped bounds
    std::vector<Cell> stars;
    Cell selected;  // the last marker in scan order: positions are listed in scan order
    for (size_t i = 0; i < level.positions.size() && i < level.tiles.size(); ++i) {
        const int32_t id = level.tiles[i];
        if (id == TileIds::marker) {
            board.balls.push_back(level.positions[i]);
            selected = level.positions[i];
        } else if (TileIds::IsStar(id)) {
            stars.push_back(level.positions[i]);
        } else {
            board.obstacles.push_back(level.positions[i]);
        }
    }
    std::vector<PlayedLine> lines;
    std::function<void(Board&, Cell, int, PlayedLine)> play = [&](Board& at, Cell selection,
                                                                  int left, PlayedLine line) {
        std::vector<Cell> choices;
        if (selection != Cell::zero())
            choices.push_back(selection);
        for (Cell b : at.balls)
            if (b != selection && b.x >= 1 && b.y >= 1 && b.x < level.size.x && b.y < level.size.y)
                choices.push_back(b);
        bool moved = false;
        for (Cell from : choices) {
            for (Cell d : {Cell::left(), Cell::right(), Cell::up(), Cell::down()}) {
                if (!MoveRules::Allows(at, from, d, false))
                    continue;
                moved = true;
                PlayedLine next = line;
                next.moves.push_back({from, d});
                next.tapped = next.tapped || from != selection;
                next.horizontal = next.horizontal || MoveRules::IsHorizontal(d);
                next.vertical = next.vertical || MoveRules::IsVertical(d);
                Board after = at;
                after.balls.erase(std::find(after.balls.begin(), after.balls.end(), from));
                const MoveRules::Landing halves = MoveRules::Halves(from, d);
                const bool halfFailed = MoveRules::HalfFails(after, halves.first) ||
                                        MoveRules::HalfFails(after, halves.second);
                after.balls.push_back(halves.first);
                after.balls.push_back(halves.second);
                const bool canMove = MoveRules::CheckCanAll(after, after.balls, false);
                next.end = MoveRules::Decide(MoveRules::MoveFails(halfFailed, canMove, left), left);
                for (Cell s : stars)
                    next.stars += after.HasBall(s) ? 1 : 0;
                if (next.end == MoveRules::Outcome::Continue)
                    play(after, halves.first, left - 1, next);
                else
                    lines.push_back(next);
            }
        }
        if (!moved)
            lines.push_back(line);  // stuck: the line ends with its last move's outcome, Continue
    };
    if (level.score > 0)
        play(board, selected, level.score, PlayedLine{});
    return lines;
}

// What a lesson teaches, told by its lines of play. Each also asks the solver that the level
// can be won, and that the lines agree with the solver's count of them.
enum class Lesson { tap, star, bothAxes, loss };
inline const char* LessonName(Lesson lesson) {
    const char* names[] = {"tap another ball", "a star", "both axes", "a first move that loses"};
    return names[static_cast<int>(lesson)];
}

inline testing::AssertionResult Teaches(const TileLevelData& level, Lesson lesson) {
    using Game::Twinslide::MoveRules;
    const Tools::Solver::Solution s = Tools::Solver::Solve(level);
    const std::vector<PlayedLine> lines = AllLines(level);
    std::vector<PlayedLine> wins;
    for (const PlayedLine& line : lines)
        if (line.end == MoveRules::Outcome::Won)
            wins.push_back(line);
    if (!s.complete || !s.winnable)
        return testing::AssertionFailure() << "the level cannot be won";
    if (static_cast<double>(lines.size()) != s.lines ||
        static_cast<double>(wins.size()) != s.winningLines)
        return testing::AssertionFailure()
               << lines.size() << " lines, " << wins.size() << " winning; the solver counts "
               << s.lines << " and " << s.winningLines;
    const auto every = [&](const std::function<bool(const PlayedLine&)>& test) {
        return std::all_of(wins.begin(), wins.end(), test);
    };
    bool taught = false;
    switch (lesson) {
        case Lesson::tap:  // no win without tapping another ball
            taught = every([](const PlayedLine& l) { return l.tapped; });
            break;
        case Lesson::bothAxes:  // no win without a move on each axis
            taught = every([](const PlayedLine& l) { return l.horizontal && l.vertical; });
            break;
        case Lesson::star:  // a win earns a star, and a win can miss one
            taught = s.maxStars >= 1 &&
                     !every([&](const PlayedLine& l) { return l.stars == s.maxStars; });
            break;
        case Lesson::loss:  // the start selection has a first move that loses at once
            taught = std::any_of(lines.begin(), lines.end(), [](const PlayedLine& l) {
                return l.moves.size() == 1 && !l.tapped && l.end == MoveRules::Outcome::Lost;
            });
            break;
    }
    if (taught)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the level does not teach " << LessonName(lesson);
}

// Levels 1 to 4 of a pack, as many as it has: the generator's lessons, each teaching its own.
inline void ExpectLessons(const std::vector<TileLevelData>& levels) {
    const std::vector<TileLevelData> lessons = Tools::GenerateCommand::Lessons();
    const Lesson order[] = {Lesson::tap, Lesson::star, Lesson::bothAxes, Lesson::loss};
    ASSERT_EQ(lessons.size(), std::size(order));
    for (size_t i = 0; i < lessons.size() && i + 1 < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(levels[i + 1], lessons[i]);
        EXPECT_TRUE(Teaches(levels[i + 1], order[i]));
    }
}

}  // namespace Vorn::Testing
