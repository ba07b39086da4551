// "generate --seed S": makes a level pack from a seed. The same seed and options give the
// same pack, byte for byte: nothing in it depends on the clock, on the order of a hash table or
// on the standard library's random distributions (which differ between libraries).
//
// Level 0 is the tutorial (one ball, one move, obstacles above and below it so that only a
// sideways split is possible). Levels 1 to 4 are the lessons, fixed records on 5 x 5 boards,
// one thing each: tapping another ball, a star, a line that needs both axes, and a first move
// that loses. They are solved like every other level, and the solver must win each lesson
// with every star.
//
// Every further level is picked from candidates made for its slot: board size, move count and
// the most start balls grow evenly from the first generated level (`minSize`, the moves of the
// last lesson, two balls) to the last level (`maxSize`, `maxMoves`, three balls). A candidate is
// a play area carved from the board (a room with bites taken out of its edges and a few
// pillars, with a mirror or point symmetry) walled in by obstacles, so no ball ever leaves the
// board; its start balls are random cells of the area where a ball can split either way, and
// its star cells (at most five) are cells that the balls end on in one random winning line of
// play, so one win covers them all. The solver then keeps only candidates that it solves
// within `maxPositions`, that can be won, whose every star cell some win covers and that are no
// easier (by win share) than the last lesson.
//
// From those, one candidate per slot is chosen (ChooseRising) so that the solver's win share
// never rises from level 1 on (difficulty never falls), staying as close as it can to an even
// fall, in log scale, from the easiest candidate of the first slot to the hardest of the last.
// No puzzle is in a pack twice, mirrored, turned or moved on its board (Symmetry's canonical
// form): a candidate that repeats the tutorial, a lesson or another candidate is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "levels/TileLevelData.h"
#include "tools/levelpack/Solver.h"

namespace Vorn::Tools {

class GenerateCommand {
public:
    // The smallest board a walled play area fits on with room for a split.
    static constexpr int kMinSide = 5;
    static constexpr int kMaxSide = 32;

    struct Options {
        uint64_t seed = 0;
        int count = 30;               // levels, the tutorial included
        Size2 minSize{5, 6};          // of the first generated level (5 x 5 is the lessons')
        Size2 maxSize{8, 12};         // of the last level
        int maxMoves = 7;             // of the last level; at least the last lesson's
        int candidates = 40;          // candidates kept per level to choose from
        int64_t maxPositions = 1000;  // the solver effort one level may take
    };

    struct Level {
        TileLevelData data;
        Solver::Solution solution;
    };

    // The pack, or false with `error` saying why not (bad options, a level for which no
    // candidate was found, or no choice whose difficulty never falls). A pack of n levels
    // holds the tutorial and the first n - 1 lessons before any generated level.
    static bool Generate(const Options& options, std::vector<Level>& pack, std::string& error);

    // Writes the pack's level-list text: to `output` (atomically, exactly the bytes
    // JsonHelper::ToJson gives) with the pack's table on `out`, or, when `output` is empty,
    // the text itself on `out`, with no newline after it. Returns the exit status (0 or 1).
    static int Run(const Options& options, const std::string& output, std::ostream& out,
                   std::ostream& err);

    static TileLevelData Tutorial();
    // Levels 1 to 4: tapping another ball, a star, both axes, a first move that loses.
    static std::vector<TileLevelData> Lessons();

    // The pick: for each slot, the index of one of its candidates (given by their win shares,
    // all above 0) such that no share is above the one before, and that of all such picks
    // keeps closest (least sum of squares of the log of the share) to an even fall from the
    // largest share of the first slot to the smallest of the last. Ties go to the candidate
    // listed first. Empty when no such pick exists or a slot has no candidates.
    static std::vector<size_t> ChooseRising(const std::vector<std::vector<double>>& shares);

    // A row of the pack's table: "| 3 | 5x6 | 2 | 3 | 0.4286 |" (id, size, moves, star
    // cells, win share); kTableHeader is the table's first two lines.
    static std::string FormatRow(int id, const Level& level);
    static constexpr const char* kTableHeader =
        "| id | size | moves | stars | win share |\n|---|---|---|---|---|\n";

    // "8x12" as a board size; empty for anything else or a side outside kMinSide..kMaxSide.
    static std::optional<Size2> ParseSize(std::string_view text);
};

}  // namespace Vorn::Tools
