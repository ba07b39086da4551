// "solve FILE [--level N]": for each level (or level N), whether it can be won, the most
// stars a win earns, one winning line that earns them, the search effort and the share of
// lines of play that win (the pack's difficulty measure: lower is harder).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "tools/levelpack/Solver.h"

namespace Vorn::Tools {

class SolveCommand {
public:
    // Exit status 0, or 1 for a file that does not read cleanly or a level that is not in it.
    static int Run(const std::string& path, std::optional<int> level, std::ostream& out,
                   std::ostream& err);

    // "level 3: winnable, stars 2 of 3, line: 2,2 right; 3,2 up | positions 41, moves tried
    // 96, win share 0.0625 (2 of 32 lines)", or "level 3: cannot be won | ...".
    static std::string FormatLine(int id, const Solver::Solution& solution);
};

}  // namespace Vorn::Tools
