/*
 * Reads and writes the level list by way of a complete JSON tree. Write builds the tree from the
 * records and dumps it. Read turns away empty text and NUL bytes, parses the rest, and lets a
 * Reader walk from the root through levels and fields down to single integers, stopping at the
 * first problem with its kind, level index and field path. Levels gather in a local vector that
 * reaches the caller only when the whole text is good, and standard exceptions end as an error
 * value instead of leaving the function.
 */
#include "levels/LevelListTree.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;
using Vorn::Cell;
using Vorn::LevelListError;
using Vorn::Size2;
using Vorn::TileLevelData;
using Kind = LevelListError::Kind;

// The ordered JSON type keeps keys in the order they are first assigned, so the order of these
// lines is the order in the text.
Json CellToJson(const Cell& c) {
    Json j = Json::object();
    j["x"] = c.x;
    j["y"] = c.y;
    j["z"] = c.z;
    return j;
}

Json CellsToJson(const std::vector<Cell>& cells) {
    // Made an array from the start, because a default JSON value with nothing pushed would dump as
    // null and not as [].
    Json j = Json::array();
    for (const Cell& c : cells) {
        j.push_back(CellToJson(c));
    }
    return j;
}

// Gives the same key order as JsonHelper::ToJson; moving a line here changes the text.
Json LevelToJson(const TileLevelData& level) {
    Json j = Json::object();
    Json size = Json::object();
    size["x"] = level.size.x;
    size["y"] = level.size.y;
    j["size"] = std::move(size);
    j["positions"] = CellsToJson(level.positions);
    Json tiles = Json::array();
    for (int32_t id : level.tiles) {
        tiles.push_back(id);
    }
    j["tiles"] = std::move(tiles);
    j["backTiles"] = CellsToJson(level.backTiles);
    j["score"] = level.score;
    return j;
}

// Keeps only printable ASCII of a library message, so that it is safe on any terminal.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char ch : text) {
        // Where char is signed, a byte from 0x80 up is negative, and shifting it would index
        // outside kHex. As unsigned, byte 0x0a comes out as \x0a.
        auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7f) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

// The reason of a parse_error without the library's prefix ("[json.exception...] parse error
// at line 1, column 2: ") and without the echo of the last token, which may be long.
std::string SyntaxReason(const std::string& what) {
    std::string reason = what;
    // Cuts through the first ": " after the column number. A message without this pattern is kept
    // whole.
    if (auto column = reason.find(", column "); column != std::string::npos) {
        if (auto colon = reason.find(": ", column); colon != std::string::npos) {
            reason.erase(0, colon + 2);
        }
    }
    static constexpr std::string_view kLastRead = "; last read: '";
    if (auto start = reason.find(kLastRead); start != std::string::npos) {
        // The search runs from the back because the echoed token may itself contain the closing
        // pattern.
        auto end = reason.rfind("'; ");
        if (end != std::string::npos && end >= start + kLastRead.size()) {
            // Removes the echo up to its closing quote and leaves what follows: "bad; last read:
            // 'x'; expected y" becomes "bad; expected y".
            reason.erase(start, end + 1 - start);
        } else {
            // Nothing follows the echo, so the message ends where it began.
            reason.erase(start);
        }
    }
    return Printable(reason);
}

// A number is quoted as it is, such as 3.5, while other values give just their type name, which
// keeps a long string or a large object out of the message.
std::string Found(const Json& value) {
    if (value.is_number()) {
        return value.dump();
    }
    return value.type_name();
}

// Reads one parsed level list; the first problem found stops it.
class Reader {
public:
    // Filled by Fail and left empty after a successful read.
    std::optional<LevelListError> error;

    // Appends to `out`, which is expected to be empty, and leaves the levels read so far in it on
    // failure.
    bool Read(const Json& root, std::vector<TileLevelData>& out) {
        if (!root.is_object()) {
            return Fail(Kind::notAList, -1, "", "expected an object, found " + Found(root));
        }
        auto items = root.find("Items");
        if (items == root.end()) {
            return Fail(Kind::notAList, -1, "Items", "missing");
        }
        if (!items->is_array()) {
            return Fail(Kind::notAList, -1, "Items", "expected an array, found " + Found(*items));
        }
        out.reserve(items->size());
        int index = 0;
        for (const Json& levelJson : *items) {
            // Set before the level is read, so that the shorter Fail can stamp errors with the
            // right index.
            level_ = index;
            TileLevelData level;
            if (!ReadLevel(levelJson, level)) {
                return false;
            }
            out.push_back(std::move(level));
            ++index;
        }
        return true;
    }

private:
    int level_ = -1;

    // Returns false so that a check can record its error and leave in one statement.
    bool Fail(Kind kind, int level, std::string field, std::string message) {
        error = LevelListError::At(kind, level, std::move(field), std::move(message));
        return false;
    }
    bool Fail(Kind kind, std::string field, std::string message) {
        return Fail(kind, level_, std::move(field), std::move(message));
    }

    // An absent field keeps the value the level was created with. Types are checked first, then
    // cell ranges, then lengths, and that order decides which of several faults is reported.
    bool ReadLevel(const Json& j, TileLevelData& level) {
        if (!j.is_object()) {
            return Fail(Kind::wrongType, "", "expected an object, found " + Found(j));
        }
        if (auto it = j.find("size"); it != j.end()) {
            if (!ReadSize(*it, "size", level.size)) {
                return false;
            }
        }
        if (auto it = j.find("positions"); it != j.end()) {
            if (!ReadCells(*it, "positions", level.positions)) {
                return false;
            }
        }
        if (auto it = j.find("tiles"); it != j.end()) {
            if (!ReadInts(*it, "tiles", level.tiles)) {
                return false;
            }
        }
        if (auto it = j.find("backTiles"); it != j.end()) {
            if (!ReadCells(*it, "backTiles", level.backTiles)) {
                return false;
            }
        }
        if (auto it = j.find("score"); it != j.end()) {
            if (!ReadInt(*it, "score", level.score)) {
                return false;
            }
        }
        if (!CheckCells(level.positions, "positions") ||
            !CheckCells(level.backTiles, "backTiles")) {
            return false;
        }
        // A missing list counts as empty: two positions without "tiles" give "0 tile ids for 2
        // positions", reported on "tiles".
        if (level.positions.size() != level.tiles.size()) {
            return Fail(Kind::lengthMismatch, "tiles",
                        std::to_string(level.tiles.size()) + " tile ids for " +
                            std::to_string(level.positions.size()) + " positions");
        }
        return true;
    }

    bool ReadInt(const Json& j, const std::string& field, int32_t& out) {
        constexpr auto kMin = std::numeric_limits<int32_t>::min();
        constexpr auto kMax = std::numeric_limits<int32_t>::max();
        // This test must come before is_number_integer, which is true for unsigned values as well.
        // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
        if (j.is_number_unsigned()) {
            auto value = j.get<uint64_t>();
            if (value > static_cast<uint64_t>(kMax)) {
                return Fail(Kind::notInt32, field, "not a 32-bit integer: " + j.dump());
            }
            out = static_cast<int32_t>(value);
            return true;
        }
        if (j.is_number_integer()) {
            // What is left here is signed: -2147483648 is accepted and -2147483649 is not.
            auto value = j.get<int64_t>();
            if (value < kMin || value > kMax) {
                return Fail(Kind::notInt32, field, "not a 32-bit integer: " + j.dump());
            }
            out = static_cast<int32_t>(value);
            return true;
        }
        // Floating-point values: 3.0 is refused like 3.5, and so is an integer too long for 64
        // bits, which the parser stores as a double.
        if (j.is_number()) {
            return Fail(Kind::notInt32, field, "not a 32-bit integer: " + j.dump());
        }
        return Fail(Kind::wrongType, field, "expected an integer, found " + Found(j));
    }

    // An object's integer member; a missing member leaves `out` as it is (0).
    bool ReadMember(const Json& object, const char* key, const std::string& field, int32_t& out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        // The path grows on the way down: "positions[1]" with key "x" is reported as
        // "positions[1].x".
        return ReadInt(*it, field + "." + key, out);
    }

    bool ReadSize(const Json& j, const std::string& field, Size2& out) {
        if (!j.is_object()) {
            return Fail(Kind::wrongType, field, "expected an object, found " + Found(j));
        }
        // Stops at the first bad member, so a later one cannot replace the recorded error.
        return ReadMember(j, "x", field, out.x) && ReadMember(j, "y", field, out.y);
    }

    // Checks types and the 32-bit range; the tighter cell limit waits for CheckCells.
    bool ReadCell(const Json& j, const std::string& field, Cell& out) {
        if (!j.is_object()) {
            return Fail(Kind::wrongType, field, "expected an object, found " + Found(j));
        }
        return ReadMember(j, "x", field, out.x) && ReadMember(j, "y", field, out.y) &&
               ReadMember(j, "z", field, out.z);
    }

    bool ReadCells(const Json& j, const std::string& field, std::vector<Cell>& out) {
        if (!j.is_array()) {
            return Fail(Kind::wrongType, field, "expected an array, found " + Found(j));
        }
        out.reserve(j.size());
        std::size_t i = 0;
        for (const Json& element : j) {
            // A fresh cell for each element, so a missing coordinate does not take over the one
            // before it.
            Cell cell;
            if (!ReadCell(element, field + "[" + std::to_string(i) + "]", cell)) {
                return false;
            }
            out.push_back(cell);
            ++i;
        }
        return true;
    }

    // Checked after the whole level is read, so that a wrong type anywhere in it is reported
    // first, as it always was.
    bool CheckCells(const std::vector<Cell>& cells, const std::string& field) {
        constexpr int32_t kLimit = TileLevelData::kCellLimit;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell& c = cells[i];
            for (auto [axis, value] :
                 {std::pair{"x", c.x}, std::pair{"y", c.y}, std::pair{"z", c.z}}) {
                // Both limits are themselves allowed. Axes are tried in the order x, y, z, so a
                // cell with several bad ones is reported for the first.
                if (value < -kLimit || value > kLimit) {
                    return Fail(Kind::outOfRange, field + "[" + std::to_string(i) + "]." + axis,
                                "a cell coordinate outside -" + std::to_string(kLimit) + " .. " +
                                    std::to_string(kLimit) + ": " + std::to_string(value));
                }
            }
        }
        return true;
    }

    // The index goes into the path, so a bad fourth tile is reported as "tiles[3]".
    bool ReadInts(const Json& j, const std::string& field, std::vector<int32_t>& out) {
        if (!j.is_array()) {
            return Fail(Kind::wrongType, field, "expected an array, found " + Found(j));
        }
        out.reserve(j.size());
        std::size_t i = 0;
        for (const Json& element : j) {
            int32_t value = 0;
            if (!ReadInt(element, field + "[" + std::to_string(i) + "]", value)) {
                return false;
            }
            out.push_back(value);
            ++i;
        }
        return true;
    }
};

}  // namespace

// An empty list gives {"Items":[]}, since the wrapper's value is an array before anything is
// added.
std::string LevelListTree::Write(const std::vector<Vorn::TileLevelData>& items) {
    Json levels = Json::array();
    for (const TileLevelData& level : items) {
        levels.push_back(LevelToJson(level));
    }
    Json wrapper = Json::object();
    wrapper["Items"] = std::move(levels);
    return wrapper.dump();  // compact: no indent, no spaces, ASCII-only content
}

bool LevelListTree::Read(std::string_view text, std::vector<Vorn::TileLevelData>& out,
                         Vorn::LevelListError& error) {
    out.clear();
    error = LevelListError{};
    try {
        if (text.empty()) {
            error = LevelListError::Syntax(text, 0, "empty text");
            return false;
        }
        // The JSON reader takes a NUL byte for the end of the text and would pass whatever
        // follows it unread.
        if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
            error = LevelListError::Syntax(text, nul, "a NUL byte, which no level list holds");
            return false;
        }
        // The inner try handles parse errors alone; anything else thrown while parsing, such as a
        // failed allocation, goes on to the outer handler.
        Json root;
        try {
            root = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& e) {
            // The library counts bytes from 1 and uses 0 for an unknown place, so 5 becomes offset
            // 4 and 0 stays 0.
            std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
            // Keeps the offset within the text, which Syntax needs for its substr.
            if (offset > text.size()) {
                offset = text.size();
            }
            error = LevelListError::Syntax(text, offset, SyntaxReason(e.what()));
            return false;
        }
        Reader reader;
        std::vector<TileLevelData> levels;
        if (!reader.Read(root, levels)) {
            // The ways Reader::Read returns false go through Fail, so its recorded error is what
            // is used; the fallback just keeps an empty optional from being read.
            error = reader.error.value_or(
                LevelListError::At(LevelListError::Kind::notAList, -1, "", "not a level list"));
            return false;
        }
        // `out` was emptied at the start and is not touched before this move, so a refused text
        // leaves no partial list behind.
        out = std::move(levels);
        return true;
    } catch (const std::exception& e) {
        // Only resource exhaustion can get here; keep the boundary exception-free.
        out.clear();
        error = LevelListError::At(LevelListError::Kind::notAList, -1, "",
                                   std::string("cannot be read: ") + Printable(e.what()));
        return false;
    }
}
