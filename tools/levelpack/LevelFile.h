// A level-list file read whole and checked: its bytes and records, or one message that names
// the file and says what is wrong and where.
#pragma once

#include <string>
#include <vector>

#include "levels/LevelListError.h"
#include "levels/TileLevelData.h"

namespace Vorn::Tools {

class LevelFile {
public:
    // Reads `path` (as given; relative paths are taken from the working directory). False
    // when the file is missing or unreadable or is not a level list; message() then says so.
    bool Read(const std::string& path);

    const std::string& path() const { return path_; }
    const std::string& bytes() const { return bytes_; }
    const std::vector<TileLevelData>& levels() const { return levels_; }
    const LevelListError& error() const { return error_; }
    // "FILE: what is wrong", e.g. "levels.json: level 2, score: expected an integer, found
    // string", "levels.json: byte 11: syntax error ...", "x.json: cannot read: no such file".
    const std::string& message() const { return message_; }

private:
    std::string path_;
    std::string bytes_;
    std::vector<TileLevelData> levels_;
    LevelListError error_;
    std::string message_;
};

}  // namespace Vorn::Tools
