// Level records the game reads in its own way: tiles off the board, at z other than 0, a cell
// listed twice, tile ids with no kind, board sizes outside the store's bounds. Shared by the
// tests of the start position and of the solver's lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/board/BoardScene.h"

namespace Vorn::Testing {

// `level` with further tiles listed after its own, in order.
inline TileLevelData With(TileLevelData level, const std::vector<std::pair<Cell, int32_t>>& tiles) {
    for (const auto& [cell, id] : tiles) {
        level.positions.push_back(cell);
        level.tiles.push_back(id);
    }
    return level;
}

inline TileLevelData Sized(TileLevelData level, Size2 size) {
    level.size = size;
    return level;
}

struct OddLevel {
    std::string what;
    TileLevelData level;
};

// A walled 7 x 7 puzzle, then the same with odd tiles that leave it winnable.
inline std::vector<OddLevel> OddPuzzles() {
    const TileLevelData base = Level({"#######",  // y = 6
                                      "#.....#",  //
                                      "#.*...#",  // y = 4
                                      "#..o..#",  // y = 3
                                      "#...*.#",  // y = 2
                                      "#.....#",  //
                                      "#######"},
                                     3);
    constexpr int32_t unknownId = 7;
    return {
        {"the plain puzzle", base},
        {"tiles off the board",
         With(base, {{{-2, 3, 0}, markerId}, {{8, 3, 0}, starId}, {{3, -1, 0}, wallId}})},
        {"tiles at z other than 0",
         With(base, {{{3, 4, 1}, markerId}, {{2, 2, 1}, starId}, {{4, 3, 2}, wallId}})},
        {"cells listed twice", With(base, {{{2, 4, 0}, wallId},
                                           {{5, 5, 0}, markerId},
                                           {{4, 4, 0}, wallId},
                                           {{4, 4, 0}, starId}})},
        {"tile ids with no kind", With(base, {{{3, 3, 0}, unknownId},
                                              {{4, 4, 0}, markerId},
                                              {{1, 3, 0}, unknownId},
                                              {{2, 3, 0}, -1}})},
        // Grown to the smallest board, 4 x 4, which holds the ball and both stars; on a board of
        // 2 x 2 the marker would not even be a ball.
        {"a board below the smallest size",
         Sized(Level({"....", "*o*.", "....", "...."}, 1), {2, 2})},
        {"a board above the largest size",
         With(Sized(base, {30, 30}), {{{22, 3, 0}, markerId}, {{25, 25, 0}, starId}})},
    };
}

inline std::vector<TileLevelData> Records(const std::vector<OddLevel>& odd) {
    std::vector<TileLevelData> records;
    for (const OddLevel& o : odd)
        records.push_back(o.level);
    return records;
}

}  // namespace Vorn::Testing
