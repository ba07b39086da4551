// What is wrong with a level-list text, and where (see JsonHelper::TryFromJson).
//
// Where: a syntax error has the byte offset in the text (0-based: the offending byte, or the
// text's length when the text ends too early), and the line and column of that byte (1-based,
// the column counted in bytes) for an author looking in an editor; a structural error has the level
// index (-1 when it is outside any level) and the path of the field, such as "Items", "size.x",
// "tiles[3]" or "positions[1].x" (the path is relative to the level when `level` >= 0).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Vorn {

struct LevelListError {
    enum class Kind {
        none,            // no error
        syntax,          // not JSON at all (this includes empty text and any NUL byte);
                         // `offset` says where
        notAList,        // the top level is not an object, or "Items" is missing or not an array
        wrongType,       // a level or a field has the wrong JSON type
        notInt32,        // a number that is not a 32-bit signed integer (3.5, 1e10, 4294967296)
        lengthMismatch,  // "positions" and "tiles" of one level differ in length
        outOfRange,      // a cell coordinate outside TileLevelData::kCellLimit
    };

    Kind kind = Kind::none;
    std::string message;     // what is wrong, in words, e.g. "expected an integer, found string"
    std::size_t offset = 0;  // syntax errors only
    std::size_t line = 1;    // syntax errors only
    std::size_t column = 1;  // syntax errors only
    int level = -1;          // structural errors: the level index, -1 outside a level
    std::string field;       // structural errors: the field path, "" for the whole text

    bool ok() const { return kind == Kind::none; }

    // One line, e.g. "line 2, column 4 (byte 11): syntax error while parsing value -
    // unexpected '}'",
    // "level 2, positions[1].x: not a 32-bit integer: 3.5", "Items: missing". "" when ok().
    std::string ToString() const;

    // At byte `offset` of `text`.
    static LevelListError Syntax(std::string_view text, std::size_t offset, std::string message);
    static LevelListError At(Kind kind, int level, std::string field, std::string message);
};

}  // namespace Vorn
