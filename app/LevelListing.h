// One line per level of the store: number, size, move count, best stars, best time,
// attempts, and whether it is open.
#pragma once

#include <string>
#include <vector>

#include "levels/LevelManagerDatas.h"

namespace Vorn::App {

std::vector<std::string> ListLevels(LevelManagerDatas& levels);

}  // namespace Vorn::App
