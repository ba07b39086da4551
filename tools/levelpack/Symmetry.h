// The canonical form of a level: one value for a level and for every mirror image, quarter
// turn and placement of it on a board, so that two levels are the same puzzle exactly when
// their forms are equal.
//
// Why those images are the same puzzle: the move rules (board/MoveRules) read only the two
// cells beside a ball on the move's axis, both axes and both signs alike; a half lands one cell
// along the move either way; a half fails on any ball; the end of a move looks at every ball
// on both axes; winning and losing count moves; stars are the star cells covered at the end.
// A symmetry maps every move of a level onto a move of its image with the same result. The
// start selection (the last marker in board scan order) is not carried over, but it only says
// which ball is selected before the first tap: every ball can be tapped, as play never leaves
// the board, so the player has the same moves from every position either way.
//
// The form holds the move count and the tile cells with their ids, moved so that the least
// x and y are 0, under whichever of the eight symmetries gives the least form. It leaves out
// what play never reads:
// - obstacles beside no cell that a ball can stand on while a move is still to come (the
//   rules read obstacles only beside a ball that may move), so a wall drawn differently far
//   from the play does not make another puzzle;
// - the board size, but for its edge where play meets it: the rules count a cell off the board
//   as an obstacle, so each one beside a cell that a ball can stand on while a move is still
//   to come is held as an obstacle tile, and the rest of the size plays no part;
// - the floor: it is drawn only, and the pack's checkerboard floor changes colour under a
//   mirror of a board of even width, which would hide a mirrored repeat;
// - which of the two star marker ids a star cell has: both are one star cell in play.
// A cell listed twice keeps the id listed last, as building the level does.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "levels/TileLevelData.h"

namespace Vorn::Tools {

class Symmetry {
public:
    Symmetry() = delete;

    // The symmetries of the square about the origin: 0 to 3 are 0 to 3 quarter turns
    // anticlockwise, 4 to 7 the same after a mirror x -> -x.
    static constexpr int kCount = 8;
    static Cell Apply(int symmetry, Cell cell);

    // The level's image under `symmetry`, on a board that fits it (the sides swap under a
    // quarter turn), with its tiles and floor in board scan order; the move count is kept.
    static TileLevelData Transformed(const TileLevelData& level, int symmetry);

    struct Tile {
        int64_t x = 0;
        int64_t y = 0;
        int32_t id = 0;
        friend auto operator<=>(const Tile&, const Tile&) = default;
    };
    struct Form {
        int32_t moves = 0;
        std::vector<Tile> tiles;  // in board scan order: rows from y = 0, x rising
        friend auto operator<=>(const Form&, const Form&) = default;
    };

    static Form CanonicalForm(const TileLevelData& level);
    static bool SamePuzzle(const TileLevelData& a, const TileLevelData& b);
};

}  // namespace Vorn::Tools
