// The solve command over the game's solver: the shipped pack, and what it prints for a level
// it cannot decide within its bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "levels/JsonHelper.h"
#include "tests/ReadFile.h"
#include "tests/board/BoardScene.h"
#include "tools/levelpack/LevelPackTool.h"
#include "tools/levelpack/SolveCommand.h"
#include "tools/levelpack/Solver.h"

using namespace Vorn;
using Vorn::Tools::Solver;

namespace {

TEST(SolveCommand, ShippedLevelsCanAllBeWonWithEveryStar) {
    const auto levels = JsonHelper::FromJson(Vorn::Testing::ShippedLevelsText());
    ASSERT_FALSE(levels.empty());
    for (size_t id = 0; id < levels.size(); ++id) {
        const auto s = Solver::Solve(levels[id]);
        EXPECT_TRUE(s.winnable) << "level " << id;
        // coverableStars counts the star cells that some win covers, so different stars may need
        // different wins; a single win covering them all is what maxStars would tell.
        EXPECT_EQ(s.coverableStars, s.starCells) << "level " << id;
    }

    std::ostringstream out;
    std::ostringstream err;
    const std::string path = std::string(TWINSLIDE_SOURCE_DIR) + "/assets/levels.json";
    EXPECT_EQ(Tools::LevelPackTool::Run({"solve", path, "--level", "0"}, out, err), 0);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the line free.
    EXPECT_EQ(out.str().rfind("level 0: winnable, stars ", 0), 0u) << out.str();
    EXPECT_EQ(Tools::LevelPackTool::Run({"solve", path, "--level", "999"}, out, err), 1);
}

TEST(SolveCommand, PrintsWhatItCouldNotDecideAndWhatCannotFit) {
    const auto open = Testing::Level({"......", "......", "..o...", "......"}, 9);
    // A split turns one ball into two, so three moves need four cells, but the walls leave the
    // ball three; the open row lies out of reach. The open board has room for its ten balls, so it
    // has to be searched.
    const auto walled = Testing::Level({"#####", "#.o.#", "#####", "....."}, 3);
    const std::filesystem::path path =
        std::filesystem::path(TWINSLIDE_BINARY_DIR) / "solve-command-bound.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it.
    std::ofstream(path, std::ios::binary) << JsonHelper::ToJson({open, walled});

    std::ostringstream out;
    std::ostringstream err;
    // A level left undecided or found unwinnable is still a successful run, with status 0.
    ASSERT_EQ(
        Tools::LevelPackTool::Run({"solve", path.string(), "--max-positions", "50"}, out, err), 0)
        << err.str();
    std::istringstream lines(out.str());
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    // The search stops at the first position past the bound.
    EXPECT_EQ(first.rfind("level 0: not decided within the bound | positions 51, moves tried ", 0),
              0u)
        << first;
    EXPECT_EQ(second, "level 1: cannot be won: more moves than its balls have cells for");

    std::ostringstream usage;
    // A bound of zero is refused as a usage error.
    EXPECT_EQ(
        Tools::LevelPackTool::Run({"solve", path.string(), "--max-positions", "0"}, usage, usage),
        Tools::LevelPackTool::kUsage);
    std::filesystem::remove(path);
}

}  // namespace
