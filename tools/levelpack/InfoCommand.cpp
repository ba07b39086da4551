/*
 * Prints a summary line for each level of a level-list file. Run loads the whole file through
 * LevelFile before it writes anything, so a bad file gives one message and no partial output. Ids
 * are places in the list, from 0.
 */
#include "tools/levelpack/InfoCommand.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>

#include "tools/levelpack/LevelFile.h"
#include "tools/levelpack/LevelPackTool.h"

namespace Vorn::Tools {

int InfoCommand::Run(const std::string& path, std::ostream& out, std::ostream& err) {
    LevelFile file;
    if (!file.Read(path)) {
        err << "twinslide-levels: " << file.message() << '\n';
        return LevelPackTool::kBadFile;
    }
    int id = 0;
    for (const TileLevelData& level : file.levels()) {
        out << FormatLine(id++, level) << '\n';
    }
    return out ? LevelPackTool::kOk : LevelPackTool::kBadFile;
}

std::string InfoCommand::FormatLine(int id, const TileLevelData& level) {
    // The ordered map makes the ids come out rising whatever their order in the level: tiles 2, 0,
    // 1, 0 give " 0:2 1:1 2:1".
    std::map<int32_t, int> counts;
    for (int32_t tile : level.tiles) {
        ++counts[tile];
    }
    std::string line = fmt::format("{}  {}x{}  tiles", id, level.size.x, level.size.y);
    if (counts.empty()) {
        line += " -";
    }
    for (const auto& [tile, count] : counts) {
        line += fmt::format(" {}:{}", tile, count);
    }
    line += fmt::format("  floor {}  moves {}", level.backTiles.size(), level.score);
    return line;
}

}  // namespace Vorn::Tools
