/*
 * Builds the two shapes of level-list error, one placed by byte and one by level and field, and
 * renders either as a single line; the kind decides which members are read.
 */
#include "levels/LevelListError.h"

#include <algorithm>
#include <utility>

namespace Vorn {

std::string LevelListError::ToString() const {
    switch (kind) {
        case Kind::none:
            return {};
        case Kind::syntax:
            return "line " + std::to_string(line) + ", column " + std::to_string(column) +
                   " (byte " + std::to_string(offset) + "): " + message;
        default:
            break;
    }
    std::string where;
    // Level 2 with field "size.x" gives "level 2, size.x"; a level of -1 leaves the field alone,
    // or "top level" when that is empty.
    if (level >= 0) {
        where = "level " + std::to_string(level);
        if (!field.empty()) {
            where += ", " + field;
        }
    } else {
        where = field.empty() ? std::string("top level") : field;
    }
    return where + ": " + message;
}

LevelListError LevelListError::Syntax(std::string_view text, std::size_t offset,
                                      std::string message) {
    LevelListError error;
    error.kind = Kind::syntax;
    error.offset = offset;
    // substr throws when `offset` is past the end, so callers must keep it at or below
    // text.size().
    const std::string_view before = text.substr(0, offset);
    error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    // With a newline at byte 1, offset 3 is column 1 + (3 - 1 - 1) = 2.
    error.column = 1 + (lineStart == std::string_view::npos ? offset : offset - lineStart - 1);
    error.message = std::move(message);
    return error;
}

LevelListError LevelListError::At(Kind kind, int level, std::string field, std::string message) {
    LevelListError error;
    error.kind = kind;
    error.level = level;
    error.field = std::move(field);
    error.message = std::move(message);
    return error;
}

}  // namespace Vorn
