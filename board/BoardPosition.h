// A position of play as a value: the board size, the obstacles, the balls, the selection, the
// star cells and the moves left. The solver, the hints and the editor's verdict all reason
// about one of these, and each is made by the very steps the game takes on its layers, so
// what they decide is what the game will do.
//
// The start of a level is built in two steps, each one function shared with the game:
// - Placements: the level store writes a record's tiles into the field layer in record order,
//   so the last tile listed for a cell is the one that stays, and a tile id the store has no
//   kind for empties the cell (LevelManagerDatas::SetLevel applies exactly these writes). The
//   board size is the record's, clamped to the store's bounds (BoardSize).
// - StartMarkers: the start of play scans the board's cells (z = 0, inside the board size, rows
//   from the bottom, each left to right) and takes the start markers off the field as balls
//   and the star markers as star cells (BubblesController::ClearMarker applies exactly this
//   scan). The last marker in scan order is selected. Whatever the scan leaves on the field is
//   an obstacle, wherever it is: a marker outside the board, a star marker at z = 1.
// Start composes the two over a map instead of layers; OfPlay reads a running board back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "levels/TileLevelData.h"
#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

class BubblesController;

// What the start of play makes of a tile kind on the field.
enum class TileRole : uint8_t {
    none,      // no kind: the cell is empty
    obstacle,  // stays on the field
    marker,    // becomes a ball
    star,      // becomes a star cell
};

// How a scene reads a level record: the role of each tile id's kind and the store's bounds on
// the board size.
struct LevelReading {
    std::vector<TileRole> kinds;  // by tile id; an id past the end has no kind
    Size2 minSize{4, 4};
    Size2 maxSize{20, 20};

    TileRole RoleOf(int32_t id) const;

    // The shipped scene's reading: the tile ids of levels/TileIds with the store's default
    // bounds. What the level-pack tool solves by.
    static LevelReading Shipped();
    // The reading of a running scene: its store's kinds as its rules and stars see them, and
    // its store's bounds (the shipped bounds without a store).
    static LevelReading Of(const BubblesController& rules);
};

struct BoardPosition {
    // The board size: taps select balls in 0..size-1 only, and no half leaves the board (a size
    // of no cells bounds no move; see OffBoard).
    Size2 size;
    std::vector<Cell> obstacles;   // occupied field cells, any z, by z then rows then x
    std::vector<Cell> balls;       // in play order
    std::optional<Cell> selected;  // none: no ball is selected
    std::vector<Cell> stars;       // star cells, in the order they were made
    int movesLeft = 0;

    friend bool operator==(const BoardPosition&, const BoardPosition&) = default;

    struct Placement {
        Cell cell;
        int32_t id;  // the last tile id written to the cell
    };
    struct Found {
        Cell cell;
        TileRole role;  // marker or star
    };

    // The field writes of a record, one per cell in order of first appearance; tiles beyond the
    // shorter of the two lists are not placed.
    static std::vector<Placement> Placements(const TileLevelData& record);
    static Size2 BoardSize(Size2 recorded, Size2 minSize, Size2 maxSize);
    // The start markers and star markers of a board, in scan order.
    static std::vector<Found> StartMarkers(Size2 size, const std::function<TileRole(Cell)>& roleAt);

    // The position the game starts the level in.
    static BoardPosition Start(const TileLevelData& record, const LevelReading& reading);
    // The running board, when it takes a move now (not while halves travel, not after a failed
    // move or the end of the attempt); moves left as the game flow counts them.
    static std::optional<BoardPosition> OfPlay(const BubblesController& rules);
};

}  // namespace Vorn::Game::Twinslide
