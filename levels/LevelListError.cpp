#include "levels/LevelListError.h"

#include <utility>

namespace Vorn {

std::string LevelListError::ToString() const {
    switch (kind) {
        case Kind::none:
            return {};
        case Kind::syntax:
            return "byte " + std::to_string(offset) + ": " + message;
        default:
            break;
    }
    std::string where;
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

LevelListError LevelListError::Syntax(std::size_t offset, std::string message) {
    LevelListError error;
    error.kind = Kind::syntax;
    error.offset = offset;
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
