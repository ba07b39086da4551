// The level-pack tool's command line.
//
//   twinslide-levels normalize FILE       the list in the exact compact level-list text on
//                                         standard output, followed by one newline
//   twinslide-levels normalize -i FILE    rewrites FILE in place with the compact text (no
//                                         trailing newline, byte for byte what JsonHelper
//                                         writes), atomically; prints nothing. A file that
//                                         already holds exactly that text is not rewritten.
//                                         A file that does not read cleanly is never touched.
//   twinslide-levels info FILE            one line per level (InfoCommand::FormatLine):
//                                         "0  4x4  tiles 0:2 1:1 2:2  floor 8  moves 1"
//   twinslide-levels solve FILE [--level N]
//                                         per level: can it be won, the stars, a winning line,
//                                         the effort and the win share (SolveCommand)
//   twinslide-levels generate --seed S [-n N] [--min-size WxH] [--max-size WxH]
//                    [--max-moves M] [--candidates C] [--max-positions P] [-o FILE]
//                                         a pack of N levels made from the seed
//                                         (GenerateCommand): the level-list text on standard
//                                         output with no newline after it, or with -o written
//                                         to FILE atomically and the pack's table printed
//   --help on the tool and on each command.
//
// Exit status: 0 when the file reads cleanly (and, with -i, was written), 1 when it does not
// (missing, unreadable, not a level list, or the rewrite failed) with one line on standard
// error "twinslide-levels: FILE: what is wrong" naming the place (the byte offset, or the level
// and the field), 2 for a usage error (unknown option, missing command or FILE). `generate`
// gives 1, with "twinslide-levels: generate: why", when it cannot make the pack.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Vorn::Tools {

class LevelPackTool {
public:
    static constexpr int kOk = 0;
    static constexpr int kBadFile = 1;
    static constexpr int kUsage = 2;

    // argv as main() gets it (argv[0] is the program name).
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
    // The arguments after the program name, for in-process callers such as the tests.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Vorn::Tools
