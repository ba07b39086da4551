// The whole content of a file, as bytes; empty when it cannot be read.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Vorn::Testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The level list that ships with the game.
inline std::string ShippedLevelsText() {
    return ReadFile(std::filesystem::path(TWINSLIDE_SOURCE_DIR) / "assets" / "levels.json");
}

}  // namespace Vorn::Testing
