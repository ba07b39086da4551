// twinslide-levels: checks, normalizes and describes level-list files. See
// tools/levelpack/LevelPackTool.h for the commands, the output formats and the exit status.
#include <iostream>

#include "tools/levelpack/LevelPackTool.h"

int main(int argc, char** argv) {
    return Vorn::Tools::LevelPackTool::Run(argc, argv, std::cout, std::cerr);
}
