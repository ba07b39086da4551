/*
 * Turns level records into compact JSON text and back. Reading first lets the JSON library stream
 * its events into a StreamReader, which fills the caller's vector through a small stack of open
 * containers and a slot saying what the next value is for. When that reader declines, the vector
 * is emptied and the same text goes to LevelListTree::Read, whose answer and error then stand. The
 * streaming reader may therefore decline a good text at the cost of time, but must not accept one
 * the tree reader would refuse or read differently.
 */
#include "levels/JsonHelper.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "levels/LevelListTree.h"

namespace {

using Json = nlohmann::json;
using Vorn::Cell;
using Vorn::TileLevelData;

// Reads the common text (every value of the right type and range, no key twice) straight into
// records as the JSON reader streams it. Anything else makes it decline, and the caller hands
// the text to LevelListTree, which finds and words the fault: this reader never has to.
class StreamReader {
public:
    // Records go straight into the caller's vector, so after a refusal it holds a partial list
    // that the caller has to clear.
    explicit StreamReader(std::vector<TileLevelData>& out) : levels_(out) {}

    // Becomes true when the outermost object closes with "Items" seen.
    bool finished() const { return finished_; }

    // nlohmann's SAX interface: return false to stop reading.
    bool null() { return Scalar(); }
    bool boolean(bool) { return Scalar(); }
    // A number with a fraction or an exponent arrives here, so 3.0 is declined for an integer
    // field even though its value is whole.
    bool number_float(Json::number_float_t, const Json::string_t&) { return Scalar(); }
    bool string(Json::string_t&) { return Scalar(); }
    bool binary(Json::binary_t&) { return Scalar(); }
    bool number_unsigned(Json::number_unsigned_t value) {
        // Compared before the cast, which would change a larger value. 4294967296 is treated like
        // any other unfit scalar: declined in a field, passed over under an unknown key.
        if (value > static_cast<Json::number_unsigned_t>(kMax)) {
            return Scalar();
        }
        return Integer(static_cast<int32_t>(value));
    }
    // The library sends integers written with a minus sign here and the rest to number_unsigned,
    // so both ends of the range need a test.
    bool number_integer(Json::number_integer_t value) {
        if (value < kMin || value > kMax) {
            return Scalar();
        }
        return Integer(static_cast<int32_t>(value));
    }

    // Inside an ignored value just the nesting is counted. For "note":{"a":[1]} skip_ goes 1, 2,
    // 1, 0, and the frame stack is not touched.
    bool start_object(std::size_t) {
        if (skip_ > 0) {
            ++skip_;
            return true;
        }
        // A slot that wants an array or an integer falls to the default and declines the text.
        switch (Take()) {
            case Slot::root:
                return Enter(Frame::top);
            case Slot::ignored:
                skip_ = 1;
                return true;
            case Slot::level:
                // Growing the vector may move the earlier levels, so level_ is taken again here.
                // It stays good while this level is open, because nothing is appended to levels_
                // until the next one starts.
                levels_.emplace_back();
                level_ = &levels_.back();
                seen_ = 0;
                return Enter(Frame::level);
            case Slot::size:
                seenAxes_ = 0;
                return Enter(Frame::size);
            case Slot::cell:
                // The pointer holds until the next cell is appended, and by then this cell has
                // been closed and checked.
                cell_ = &cells_->emplace_back();
                seenAxes_ = 0;
                return Enter(Frame::cell);
            default:
                return false;
        }
    }

    bool start_array(std::size_t) {
        if (skip_ > 0) {
            ++skip_;
            return true;
        }
        switch (Take()) {
            case Slot::ignored:
                skip_ = 1;
                return true;
            case Slot::items:
                return Enter(Frame::items);
            case Slot::positions:
                // Both cell lists share one frame kind; cells_ is what tells them apart.
                cells_ = &level_->positions;
                return Enter(Frame::cells);
            case Slot::backTiles:
                cells_ = &level_->backTiles;
                return Enter(Frame::cells);
            case Slot::tiles:
                return Enter(Frame::tiles);
            default:
                return false;
        }
    }

    bool key(Json::string_t& name) {
        if (skip_ > 0) {
            return true;
        }
        // The default for a key that is not recognised: its value, of whatever type, is accepted
        // and dropped.
        slot_ = Slot::ignored;
        switch (frame()) {
            case Frame::top:
                if (name == "Items") {
                    if (seenItems_) {
                        return false;
                    }
                    seenItems_ = true;
                    slot_ = Slot::items;
                }
                return true;
            case Frame::level:
                return LevelKey(name);
            case Frame::size:
                // With no place for a z, a "z" inside "size" counts as an unknown key.
                return Axis(name, level_->size.x, level_->size.y, nullptr);
            case Frame::cell:
                return Axis(name, cell_->x, cell_->y, &cell_->z);
            default:
                return false;
        }
    }

    bool end_object() {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        const Frame left = Leave();
        if (left == Frame::level) {
            // Compared when the level closes, since its keys may come in any order. A list that
            // was not given counts as empty.
            return level_->positions.size() == level_->tiles.size();
        }
        if (left == Frame::cell) {
            constexpr int32_t kLimit = TileLevelData::kCellLimit;
            // Testing against both limits also works for -2147483648, whose absolute value does
            // not fit in an int32_t.
            const auto near = [](int32_t v) { return v >= -kLimit && v <= kLimit; };
            return near(cell_->x) && near(cell_->y) && near(cell_->z);
        }
        if (left == Frame::top) {
            finished_ = seenItems_;
            return finished_;
        }
        return true;
    }

    bool end_array() {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        Leave();
        return true;
    }

    // The position and wording are dropped here, as the tree reader parses the text again and
    // reports them itself.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    static constexpr auto kMin = std::numeric_limits<int32_t>::min();
    static constexpr auto kMax = std::numeric_limits<int32_t>::max();
    // Fields of the current level seen so far.
    static constexpr unsigned kSize = 1, kPositions = 2, kTiles = 4, kBackTiles = 8, kScore = 16;

    // The containers that can be open, apart from ignored ones; `none` stands for an empty stack.
    enum class Frame : uint8_t { none, top, items, level, size, cells, cell, tiles };
    // What the next value is for.
    enum class Slot : uint8_t {
        root,
        ignored,
        items,
        level,
        size,
        positions,
        tiles,
        backTiles,
        cell,
        integer,  // *target_
        tile,     // appended to the level's tiles
        none,
    };

    Frame frame() const { return depth_ == 0 ? Frame::none : stack_[depth_ - 1]; }

    // The slot of the value now arriving: an object's member slot is set by its key, and used
    // once; an array gives each of its elements the same slot.
    Slot Take() {
        switch (frame()) {
            case Frame::none:
                // slot_ starts as root, so the first value of the text gets that slot, and a
                // second would get none.
                return std::exchange(slot_, Slot::none);
            case Frame::items:
                return Slot::level;
            case Frame::cells:
                return Slot::cell;
            case Frame::tiles:
                return Slot::tile;
            default:
                // Clearing the slot as it is used means a value is accepted only after its own key
                // has set it.
                return std::exchange(slot_, Slot::none);
        }
    }

    bool Enter(Frame f) {
        if (depth_ == kDepth) {
            return false;
        }
        stack_[depth_++] = f;
        return true;
    }
    Frame Leave() { return depth_ == 0 ? Frame::none : stack_[--depth_]; }

    bool Scalar() {
        if (skip_ > 0) {
            return true;
        }
        // Known fields take no such scalar, so the text passes only when the value belongs to an
        // unknown key.
        return Take() == Slot::ignored;
    }

    // The destination was chosen earlier: by the last key for a single field, or by the enclosing
    // array for a tile. An integer where a container belongs declines the text.
    bool Integer(int32_t value) {
        if (skip_ > 0) {
            return true;
        }
        switch (Take()) {
            case Slot::ignored:
                return true;
            case Slot::integer:
                *target_ = value;
                return true;
            case Slot::tile:
                level_->tiles.push_back(value);
                return true;
            default:
                return false;
        }
    }

    // The first "tiles" takes seen_ from 0 to 4; a second one finds that bit set and stops the
    // reader.
    bool Once(unsigned bit, Slot slot) {
        if (seen_ & bit) {
            return false;  // a repeated key: the last one wins, which the tree reader knows
        }
        seen_ |= bit;
        slot_ = slot;
        return true;
    }

    bool LevelKey(const std::string& name) {
        if (name == "size") {
            return Once(kSize, Slot::size);
        }
        if (name == "positions") {
            return Once(kPositions, Slot::positions);
        }
        if (name == "tiles") {
            return Once(kTiles, Slot::tiles);
        }
        if (name == "backTiles") {
            return Once(kBackTiles, Slot::backTiles);
        }
        if (name == "score") {
            target_ = &level_->score;
            return Once(kScore, Slot::integer);
        }
        // An unknown key passes with the slot still at ignored, as key() left it.
        return true;
    }

    // Points target_ at the coordinate to fill. Names that are not a known axis return true
    // without touching the slot, so their values are ignored.
    bool Axis(const std::string& name, int32_t& x, int32_t& y, int32_t* z) {
        if (name.size() != 1) {
            return true;
        }
        unsigned bit = 0;
        switch (name[0]) {
            case 'x':
                bit = 1;
                target_ = &x;
                break;
            case 'y':
                bit = 2;
                target_ = &y;
                break;
            case 'z':
                if (!z) {
                    return true;
                }
                bit = 4;
                target_ = z;
                break;
            default:
                return true;
        }
        // After "x" and "y" the mask is 3; another "x" meets its bit and declines the text.
        if (seenAxes_ & bit) {
            return false;
        }
        seenAxes_ |= bit;
        slot_ = Slot::integer;
        return true;
    }

    // top, items, level, cells, cell: the deepest the records go; deeper is skipped by count.
    static constexpr int kDepth = 8;
    Frame stack_[kDepth] = {};
    int depth_ = 0;
    // Containers open within an ignored value, its own included; 0 means events count.
    std::size_t skip_ = 0;
    Slot slot_ = Slot::root;
    bool seenItems_ = false;
    unsigned seen_ = 0;
    unsigned seenAxes_ = 0;
    // Points into the level or cell being read, and is set again by each key that expects an
    // integer.
    int32_t* target_ = nullptr;
    std::vector<TileLevelData>& levels_;
    TileLevelData* level_ = nullptr;
    std::vector<Cell>* cells_ = nullptr;
    Cell* cell_ = nullptr;
    bool finished_ = false;
};

void AppendInt(std::string& out, int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room. It
    // writes no terminator, hence the append up to result.ptr.
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Zero coordinates are written out too, and an empty list gives [].
void AppendCells(std::string& out, const std::vector<Cell>& cells) {
    out += '[';
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += R"({"x":)";
        AppendInt(out, cells[i].x);
        out += R"(,"y":)";
        AppendInt(out, cells[i].y);
        out += R"(,"z":)";
        AppendInt(out, cells[i].z);
        out += '}';
    }
    out += ']';
}

}  // namespace

// Records are written as they stand, with no check of ranges or lengths: a level whose positions
// and tiles differ in number gives text that TryFromJson refuses.
std::string JsonHelper::ToJson(const std::vector<Vorn::TileLevelData>& items) {
    // A cell writes at most 43 bytes ({"x":-2147483648,...}); sized from the counts, the text
    // grows at most once or twice.
    std::size_t cells = 0;
    for (const TileLevelData& level : items) {
        cells += level.positions.size() + level.backTiles.size();
    }
    std::string out;
    out.reserve(16 + items.size() * 96 + cells * 24);
    out += R"({"Items":[)";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TileLevelData& level = items[i];
        if (i > 0) {
            out += ',';
        }
        // The order of the keys is part of the stored text and agrees with LevelToJson in
        // LevelListTree.cpp, so the two must change together.
        out += R"({"size":{"x":)";
        AppendInt(out, level.size.x);
        out += R"(,"y":)";
        AppendInt(out, level.size.y);
        out += R"(},"positions":)";
        AppendCells(out, level.positions);
        out += R"(,"tiles":[)";
        for (std::size_t t = 0; t < level.tiles.size(); ++t) {
            if (t > 0) {
                out += ',';
            }
            AppendInt(out, level.tiles[t]);
        }
        out += R"(],"backTiles":)";
        AppendCells(out, level.backTiles);
        out += R"(,"score":)";
        AppendInt(out, level.score);
        out += '}';
    }
    out += "]}";
    return out;
}

// The error is dropped, so a list with no levels and a text that cannot be read look the same
// here; TryFromJson tells them apart.
std::vector<Vorn::TileLevelData> JsonHelper::FromJson(std::string_view text) {
    std::vector<TileLevelData> out;
    Vorn::LevelListError error;
    TryFromJson(text, out, error);
    return out;
}

bool JsonHelper::TryFromJson(std::string_view text, std::vector<Vorn::TileLevelData>& out,
                             Vorn::LevelListError& error) {
    out.clear();
    error = Vorn::LevelListError{};
    // Empty text and text with a NUL byte skip the fast reader, which would not see what follows
    // the NUL. Testing for empty first also keeps a null data pointer away from memchr.
    if (!text.empty() && std::memchr(text.data(), '\0', text.size()) == nullptr) {
        try {
            StreamReader reader(out);
            if (Json::sax_parse(text.begin(), text.end(), &reader) && reader.finished()) {
                return true;
            }
        } catch (const std::exception&) {
            // Resource exhaustion: the tree reader below says so in its own words.
        }
        // Removes the records that were read before the reader declined.
        out.clear();
    }
    return LevelListTree::Read(text, out, error);
}
