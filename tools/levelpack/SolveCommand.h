// "solve FILE [--level N] [--max-positions P] [--max-seconds S]": for each level (or level N),
// whether it can be won, the most stars a win earns, one winning line that earns them, the
// search effort and the share of lines of play that win (the pack's difficulty measure: lower
// is harder). A level whose search passes the bound is reported as not decided.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "tools/levelpack/Solver.h"

namespace Vorn::Tools {

class SolveCommand {
public:
    // What one level may cost by default: enough for any shipped level many times over, and
    // little enough memory for a laptop.
    static constexpr int64_t kMaxPositions = 2'000'000;
    static constexpr double kMaxSeconds = 30;

    static Solver::Bound DefaultBound() { return {kMaxPositions, kMaxSeconds, {}}; }

    // Exit status 0, or 1 for a file that does not read cleanly or a level that is not in it.
    static int Run(const std::string& path, std::optional<int> level, std::ostream& out,
                   std::ostream& err, const Solver::Bound& bound = DefaultBound());

    // "level 3: winnable, stars 2 of 3 (3 coverable), line: 2,2 right; 3,2 up | positions 41,
    // moves tried 96, win share 0.0625 (2 of 32 lines)", "level 3: cannot be won | ...",
    // "level 3: cannot be won: more moves than its balls have cells for" or "level 3:
    // not decided within the bound | positions ..., moves tried ...".
    static std::string FormatLine(int id, const Solver::Solution& solution);
};

}  // namespace Vorn::Tools
