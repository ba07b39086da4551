// The level-pack commands solve levels with the game's own solver (board/LevelSolver), which
// the editor and the in-play hints use too; the commands keep calling it Solver.
#pragma once

#include "board/LevelSolver.h"

namespace Vorn::Tools {

using Solver = Game::Twinslide::LevelSolver;

}  // namespace Vorn::Tools
