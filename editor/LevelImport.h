// Brings levels from a level-list file (one the editor shared, or one the level-pack tool
// tidied) into the level store: they go after the levels the store holds, nothing there is
// replaced, and the list is saved at once.
//
// The file is read with the same reader as the level-pack tool (JsonHelper), so a bad file
// gets the same message, naming the file and the place: "FILE: level 2, score: expected an
// integer, found string". A file that cannot be read, is not a level list, holds no levels or
// is far larger than any level list changes nothing in the store or in what is stored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Vorn {

class LevelManagerDatas;

struct LevelImportResult {
    bool ok = false;
    int firstLevelID = -1;  // the id of the first level added
    int count = 0;          // how many levels were added
    std::string error;      // why nothing was added
    explicit operator bool() const { return ok; }
};

class LevelImport {
public:
    LevelImport() = delete;

    // Files larger than this are refused unread: level lists are a few kilobytes, and a file
    // dropped on the window by mistake may be anything.
    static constexpr std::uintmax_t maxFileBytes = 16u << 20;

    // Adds the levels of `file` (a relative path is taken from the working directory) to the
    // store's list and saves it.
    static LevelImportResult ImportLevels(LevelManagerDatas& store,
                                          const std::filesystem::path& file);
};

}  // namespace Vorn
