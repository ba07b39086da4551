#include "tools/levelpack/LevelPackTool.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <optional>

#include "tools/levelpack/InfoCommand.h"
#include "tools/levelpack/NormalizeCommand.h"
#include "tools/levelpack/SolveCommand.h"

namespace Vorn::Tools {

int LevelPackTool::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Checks, normalizes and describes Twinslide level-list files.",
                 "twinslide-levels"};
    app.require_subcommand(1);
    app.footer(
        "Exit status: 0 the file reads cleanly, 1 it does not (message on standard error), "
        "2 usage error.");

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
    int solveLevel = -1;
    CLI::App* solve = app.add_subcommand(
        "solve", "Solve each level: can it be won, the most stars, a winning line, the effort.");
    solve->add_option("FILE", solveFile, "the level-list file")->required();
    CLI::Option* levelOption =
        solve->add_option("--level", solveLevel, "only this level id (from 0)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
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
            return SolveCommand::Run(solveFile, only, out, err);
        }
    } catch (const std::exception& e) {
        err << "twinslide-levels: " << e.what() << '\n';
        return kBadFile;
    }
    err << "twinslide-levels: a command is required\n";
    return kUsage;
}

int LevelPackTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<const char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back("twinslide-levels");
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);
    return Run(static_cast<int>(args.size() + 1), argv.data(), out, err);
}

}  // namespace Vorn::Tools
