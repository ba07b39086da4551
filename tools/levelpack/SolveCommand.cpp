/*
 * Solves one level or all levels of a file and prints a line for each. Run checks the file and the
 * level id first, then builds each start position, solves it and hands the solution to FormatLine.
 * The status tells only whether the file and the id were good: a level that cannot be won or is
 * not decided still gives 0.
 */
#include "tools/levelpack/SolveCommand.h"

#include <fmt/format.h>

#include "tools/levelpack/LevelFile.h"
#include "tools/levelpack/LevelPackTool.h"

namespace Vorn::Tools {

std::string SolveCommand::FormatLine(int id, const Solver::Solution& s) {
    // Tested before `winnable`, because a search that stopped early has not shown that there is no
    // win.
    if (s.verdict() == Solver::Verdict::undecided) {
        return fmt::format("level {}: not decided within the bound | positions {}, moves tried {}",
                           id, s.positions, s.movesTried);
    }
    if (s.tooManyMoves)
        return fmt::format("level {}: cannot be won: more moves than its balls have cells for", id);
    const std::string effort =
        fmt::format("positions {}, moves tried {}, win share {:.4f} ({:.0f} of {:.0f} lines)",
                    s.positions, s.movesTried, s.winShare(), s.winningLines, s.lines);
    if (!s.winnable)
        return fmt::format("level {}: cannot be won | {}", id, effort);
    return fmt::format("level {}: winnable, stars {} of {} ({} coverable), line: {} | {}", id,
                       s.maxStars, s.starCells, s.coverableStars,
                       Game::Twinslide::Move::Join(s.line), effort);
}

int SolveCommand::Run(const std::string& path, std::optional<int> level, std::ostream& out,
                      std::ostream& err, const Solver::Bound& bound) {
    LevelFile file;
    if (!file.Read(path)) {
        err << "twinslide-levels: " << file.message() << '\n';
        return LevelPackTool::kBadFile;
    }
    const int count = static_cast<int>(file.levels().size());
    if (level && (*level < 0 || *level >= count)) {
        err << "twinslide-levels: " << path << ": no level " << *level << " (the file has " << count
            << ")\n";
        return LevelPackTool::kBadFile;
    }
    // Level 3 runs for id 3 only (from 3 to below 4); without a level the ids go from 0 to the
    // count, and an empty list prints nothing.
    for (int id = level.value_or(0); id < (level ? *level + 1 : count); ++id) {
        const auto start = Game::Twinslide::BoardPosition::Start(
            file.levels()[static_cast<size_t>(id)], Game::Twinslide::LevelReading::Shipped());
        out << FormatLine(id, Solver::Solve(start, false, bound)) << '\n';
    }
    return LevelPackTool::kOk;
}

}  // namespace Vorn::Tools
