// The level-list text read into a whole JSON tree and checked field by field, and written from
// one. This is the plain form of JsonHelper's rules: JsonHelper reads the common text on a
// faster path of its own and hands everything else (every text with a fault, every text
// with a repeated key) to Read here, so the records and the errors of both are the same by
// construction; the fuzz harness and the tests hold the fast path to that. Write gives the
// same bytes as JsonHelper::ToJson.
//
// Nothing throws out of LevelListTree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelListError.h"
#include "levels/TileLevelData.h"

class LevelListTree {
public:
    LevelListTree() = delete;

    static std::string Write(const std::vector<Vorn::TileLevelData>& items);

    // The records of `text` into `out` and true; or false, `out` emptied and `error` set.
    static bool Read(std::string_view text, std::vector<Vorn::TileLevelData>& out,
                     Vorn::LevelListError& error);
};
