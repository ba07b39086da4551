// "info FILE": one line per level, see FormatLine.
#pragma once

#include <ostream>
#include <string>

#include "levels/TileLevelData.h"

namespace Vorn::Tools {

class InfoCommand {
public:
    // Writes FormatLine of every level, each followed by a newline, on `out`. Returns the
    // exit status (0 or 1).
    static int Run(const std::string& path, std::ostream& out, std::ostream& err);

    // "{id}  {w}x{h}  tiles {tileId}:{count} ...  floor {backTiles}  moves {score}", fields
    // separated by two spaces, tile ids rising, only ids that occur; "tiles -" when there are
    // none. Example: "0  4x4  tiles 0:2 1:1 2:2  floor 8  moves 1".
    static std::string FormatLine(int id, const TileLevelData& level);
};

}  // namespace Vorn::Tools
