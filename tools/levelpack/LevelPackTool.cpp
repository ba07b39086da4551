/*
 * Turns a command line into one call of a command class and gives back an exit status. Run
 * declares the four subcommands with CLI11 and binds their options to local variables, lets the
 * parser fill and check these, then takes the branch of the subcommand that was parsed. Usage
 * errors return before a command runs, and standard exceptions from a command become a message and
 * status 1. The overload that takes a list of strings builds an argv and goes the same way.
 */
#include "tools/levelpack/LevelPackTool.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <optional>

#include "tools/levelpack/GenerateCommand.h"
#include "tools/levelpack/InfoCommand.h"
#include "tools/levelpack/NormalizeCommand.h"
#include "tools/levelpack/SolveCommand.h"

namespace Vorn::Tools {

int LevelPackTool::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Checks, normalizes, describes, solves and generates Twinslide level-list files.",
                 "twinslide-levels"};
    app.require_subcommand(1);
    app.footer(
        "Exit status: 0 the file reads cleanly, 1 it does not or generate cannot make the pack "
        "(message on standard error), 2 usage error.");

    // CLI11 keeps references to the variables bound below and writes to them in parse, so they
    // must stay alive and in place until then.
    std::string normalizeFile;
    bool inPlace = false;
    CLI::App* normalize = app.add_subcommand(
        "normalize", "Print the level list in the exact compact level-list text.");
    normalize->add_option("FILE", normalizeFile, "the level-list file")->required();
    normalize->add_flag("-i,--in-place", inPlace,
                        "rewrite FILE with the compact text (atomically) instead of printing it");

    std::string infoFile;
    CLI::App* info = app.add_subcommand(
        "info", "Print one line per level: id, size, tiles per tile id, floor cells, moves.");
    info->add_option("FILE", infoFile, "the level-list file")->required();

    std::string solveFile;
    // The -1 does not stand for "all levels": whether --level was given is taken from the option's
    // count, so --level=-1 reaches SolveCommand and is refused there.
    int solveLevel = -1;
    CLI::App* solve = app.add_subcommand(
        "solve", "Solve each level: can it be won, the most stars, a winning line, the effort.");
    solve->add_option("FILE", solveFile, "the level-list file")->required();
    CLI::Option* levelOption =
        solve->add_option("--level", solveLevel, "only this level id (from 0)");
    Solver::Bound solveBound = SolveCommand::DefaultBound();
    solve
        ->add_option("--max-positions", solveBound.maxPositions,
                     "the most positions one level may take; past it the level is not decided")
        ->check(CLI::Range(int64_t{1}, int64_t{100000000}))
        ->capture_default_str();
    solve
        ->add_option("--max-seconds", solveBound.maxSeconds,
                     "the longest one level may take; past it the level is not decided")
        ->check(CLI::Range(0.001, 86400.0))
        ->capture_default_str();

    GenerateCommand::Options generateOptions;
    const auto sizeText = [](Size2 size) {
        return std::to_string(size.x) + "x" + std::to_string(size.y);
    };
    // The sizes are bound as text, starting from the defaults of Options ("5x6" and "8x12") so
    // that the help shows them in the form the user types.
    std::string minSize = sizeText(generateOptions.minSize);
    std::string maxSize = sizeText(generateOptions.maxSize);
    std::string generateOutput;
    // A CLI11 validator returns an empty string to accept and a message to refuse. "4x6" is
    // refused because 4 is below kMinSide, and parse then throws, so a size given by the user is
    // well formed once parse returns.
    const CLI::Validator boardSize(
        [](std::string& text) {
            return GenerateCommand::ParseSize(text)
                       ? std::string()
                       : "expected WxH with sides " + std::to_string(GenerateCommand::kMinSide) +
                             " to " + std::to_string(GenerateCommand::kMaxSide) + ": " + text;
        },
        "WxH");
    CLI::App* generate = app.add_subcommand(
        "generate",
        "Make a pack from a seed: the tutorial, four lessons, then levels that can be won with "
        "every star, "
        "growing in size and moves, with a win share that never rises. The same seed and "
        "options always give the same pack.");
    generate->add_option("--seed", generateOptions.seed, "the seed")->required();
    generate->add_option("-n,--count", generateOptions.count, "levels, the tutorial included")
        ->check(CLI::Range(1, 500))
        ->capture_default_str();
    generate->add_option("--min-size", minSize, "board size of the first level after the lessons")
        ->check(boardSize)
        ->capture_default_str();
    generate->add_option("--max-size", maxSize, "board size of the last level")
        ->check(boardSize)
        ->capture_default_str();
    generate->add_option("--max-moves", generateOptions.maxMoves, "moves of the last level")
        ->check(CLI::Range(1, 12))
        ->capture_default_str();
    generate
        ->add_option("--candidates", generateOptions.candidates,
                     "candidates kept per level to choose from")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    generate
        ->add_option("--max-positions", generateOptions.maxPositions,
                     "the most positions the solver may explore for one level")
        ->check(CLI::Range(int64_t{1}, int64_t{100000000}))
        ->capture_default_str();
    generate
        ->add_option("-o,--output", generateOutput,
                     "write the level list to FILE (atomically) and print the pack's table; "
                     "without it the level list goes to standard output")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as a ParseError: exit prints the help on `out` and gives 0. The
        // nonzero codes of CLI11 are all folded into the one usage status.
        int code = app.exit(e, out, err);
        return code == 0 ? kOk : kUsage;
    }

    try {
        if (normalize->parsed()) {
            return NormalizeCommand::Run(normalizeFile, inPlace, out, err);
        }
        if (info->parsed()) {
            return InfoCommand::Run(infoFile, out, err);
        }
        if (solve->parsed()) {
            const std::optional<int> only =
                levelOption->count() > 0 ? std::optional<int>(solveLevel) : std::nullopt;
            return SolveCommand::Run(solveFile, only, out, err, solveBound);
        }
        if (generate->parsed()) {
            // Neither dereference can meet an empty optional: given text has passed boardSize, and
            // the defaults lie within kMinSide to kMaxSide.
            generateOptions.minSize = *GenerateCommand::ParseSize(minSize);
            generateOptions.maxSize = *GenerateCommand::ParseSize(maxSize);
            // Each side is compared by itself, so that neither has to shrink: 6x6 with 8x5 is
            // refused because 6 > 5, though 8x5 has more cells. Equal sizes pass.
            if (generateOptions.minSize.x > generateOptions.maxSize.x ||
                generateOptions.minSize.y > generateOptions.maxSize.y) {
                err << "twinslide-levels: generate: --min-size " << minSize
                    << " is larger than --max-size " << maxSize << '\n';
                return kUsage;
            }
            return GenerateCommand::Run(generateOptions, generateOutput, out, err);
        }
    } catch (const std::exception& e) {
        err << "twinslide-levels: " << e.what() << '\n';
        return kBadFile;
    }
    // parse already refuses a line without a subcommand, so only a subcommand that has no branch
    // above would get here.
    err << "twinslide-levels: a command is required\n";
    return kUsage;
}

int LevelPackTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<const char*> argv;
    // Two more than the arguments: the program name and the closing null. {"info", "a.json"} makes
    // four pointers but an argc of 3, since argc does not count the null. The pointers borrow from
    // `args`, which outlives the call.
    argv.reserve(args.size() + 2);
    argv.push_back("twinslide-levels");
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);
    return Run(static_cast<int>(args.size() + 1), argv.data(), out, err);
}

}  // namespace Vorn::Tools
