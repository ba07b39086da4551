/*
 * Fixes the text form of a level list: what ToJson writes character for character, what the
 * readers accept, and which error a refused text gives. Good texts are read into records and
 * written back, while broken ones come from a table that names the expected kind and place of the
 * fault. TryFromJson reports through its result and an error object; FromJson is the short form,
 * which gives an empty list on failure. The same texts also go through the tree reader, and both
 * readers must agree on records and error texts. A last test covers copying one record into
 * another.
 */
#include "levels/JsonHelper.h"
#include "levels/LevelListTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::Cell;
using Vorn::LevelListError;
using Vorn::Size2;
using Vorn::TileLevelData;
using Kind = LevelListError::Kind;

// One 4 x 4 level: two tiles, one floor cell, three moves.
constexpr const char* kExample =
    R"({"Items":[{"size":{"x":4,"y":4},"positions":[{"x":3,"y":0,"z":0},{"x":1,"y":2,"z":0}],)"
    R"("tiles":[2,0],"backTiles":[{"x":0,"y":1,"z":0}],"score":3}]})";

// An empty record still writes out its five keys, in this fixed order. There is no list around it,
// so tests can join several copies with commas.
constexpr const char* kEmptyRecord =
    R"({"size":{"x":0,"y":0},"positions":[],"tiles":[],"backTiles":[],"score":0})";

// The record that kExample describes; tests compare the two in both directions, so they must
// change together. positions and tiles run in parallel: the tile at (3, 0) has id 2, the one at
// (1, 2) has id 0.
TileLevelData ExampleRecord() {
    TileLevelData level;
    level.size = {4, 4};
    level.positions = {{3, 0, 0}, {1, 2, 0}};
    level.tiles = {2, 0};
    level.backTiles = {{0, 1, 0}};
    level.score = 3;
    return level;
}

TEST(JsonHelperTest, WorkedExampleReadsAndWritesBackCharacterForCharacter) {
    LevelListError error;
    std::vector<TileLevelData> levels;
    ASSERT_TRUE(JsonHelper::TryFromJson(kExample, levels, error)) << error.ToString();
    EXPECT_TRUE(error.ok());
    // Asserted rather than expected, because levels[0] below would be undefined on an empty list.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], ExampleRecord());
    // An exact comparison, so key order and the absence of spaces are part of the written format.
    EXPECT_EQ(JsonHelper::ToJson(levels), kExample);
    EXPECT_EQ(JsonHelper::ToJson({ExampleRecord()}), kExample);
}

TEST(JsonHelperTest, EmptyRecordAndEmptyList) {
    EXPECT_EQ(JsonHelper::ToJson({TileLevelData{}}),
              std::string(R"({"Items":[)") + kEmptyRecord + "]}");
    EXPECT_EQ(JsonHelper::ToJson({TileLevelData{}, TileLevelData{}}),
              std::string(R"({"Items":[)") + kEmptyRecord + "," + kEmptyRecord + "]}");
    EXPECT_EQ(JsonHelper::ToJson({}), R"({"Items":[]})");
    // This result looks the same as a failed read; a caller that must tell the two apart needs
    // TryFromJson.
    EXPECT_TRUE(JsonHelper::FromJson(R"({"Items":[]})").empty());

    auto levels = JsonHelper::FromJson(std::string(R"({"Items":[)") + kEmptyRecord + "]}");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], TileLevelData{});
}

TEST(JsonHelperTest, IntegerLimitsRoundTrip) {
    TileLevelData level;
    // The minimum is written as a subtraction because 2147483648 by itself does not fit a 32-bit
    // int.
    level.size = {-2147483647 - 1, 2147483647};
    // Small values on purpose: size, tile ids and score may use the whole 32-bit range, but cell
    // coordinates are limited to -4096 .. 4096 and would be refused.
    level.positions = {{-1, -2, 7}};
    level.tiles = {-2147483647 - 1};
    level.score = 2147483647;
    const std::string text = JsonHelper::ToJson({level});
    EXPECT_EQ(
        text,
        R"({"Items":[{"size":{"x":-2147483648,"y":2147483647},"positions":[{"x":-1,"y":-2,"z":7}],)"
        R"("tiles":[-2147483648],"backTiles":[],"score":2147483647}]})");
    auto back = JsonHelper::FromJson(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], level);
}

TEST(JsonHelperTest, WhiteSpaceAndKeyOrderDoNotMatterOnReading) {
    const char* text = R"( { "Items" : [ { "score" : 3, "backTiles" : [ {"z":0,"y":1,"x":0} ],
        "tiles" : [2, 0], "positions" : [ {"x":3,"y":0,"z":0}, {"x":1,"y":2,"z":0} ],
        "size" : {"y":4,"x":4} } ] }
    )";
    auto levels = JsonHelper::FromJson(text);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], ExampleRecord());
    // The layout of the input is not kept: writing gives the compact text in the fixed key order
    // again.
    EXPECT_EQ(JsonHelper::ToJson(levels), kExample);
}

TEST(JsonHelperTest, UnknownKeysAreIgnoredAndMissingKeysGiveEmptyValues) {
    const char* text =
        R"({"version":2,"Items":[)"
        R"({"name":"a","size":{"x":5,"w":9},"positions":[{"x":1,"extra":[1,2]},{"y":2,"z":0}],)"
        R"("tiles":[1,0],"colour":null},)"
        R"({},)"
        R"({"score":4,"backTiles":[{}]})"
        R"(],"more":{"x":1}})";
    LevelListError error;
    std::vector<TileLevelData> levels;
    ASSERT_TRUE(JsonHelper::TryFromJson(text, levels, error)) << error.ToString();
    ASSERT_EQ(levels.size(), 3u);

    TileLevelData first;
    // Half a size is enough: y was absent and becomes 0, and the unknown w is dropped. The cells
    // {"x":1} and {"y":2,"z":0} fill up in the same way to (1, 0, 0) and (0, 2, 0).
    first.size = {5, 0};
    first.positions = {{1, 0, 0}, {0, 2, 0}};
    first.tiles = {1, 0};
    EXPECT_EQ(levels[0], first);

    EXPECT_EQ(levels[1], TileLevelData{});

    TileLevelData third;
    // An empty object in a cell list still counts as a cell and lands on the origin; it is not
    // skipped.
    third.backTiles = {{0, 0, 0}};
    third.score = 4;
    EXPECT_EQ(levels[2], third);

    // Reading {} and writing it back gives the full empty record, so missing keys come back with
    // their empty values.
    EXPECT_EQ(JsonHelper::ToJson({TileLevelData{}}),
              JsonHelper::ToJson(JsonHelper::FromJson(R"({"Items":[{}]})")));
}

// One broken text and the error it must give. The kind decides which members are compared: syntax
// errors use offset, the others use level and field, and the members not in use hold 0, -1 or an
// empty text.
struct Malformed {
    // Also becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    // A std::string and not a C string, since some rows contain NUL bytes, which would cut a C
    // string short.
    std::string text;
    Kind kind;
    // Counted in bytes from 0; for a text that ends too early it equals the length of the text.
    size_t offset;  // syntax errors
    // Index in the Items list, or -1 when the fault lies in the outer object and no level can be
    // named.
    int level;      // structural errors
    // A path within the level, such as positions[1].x, or Items for the list itself.
    const char* field;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Malformed.
// Failure reports then show the row's name in place of the raw members.
void PrintTo(const Malformed& m, std::ostream* os) {
    *os << m.name;
}

class JsonHelperMalformedTest : public testing::TestWithParam<Malformed> {};

TEST_P(JsonHelperMalformedTest, GivesNoRecordsAndAnErrorThatSaysWhere) {
    const Malformed& m = GetParam();
    std::vector<TileLevelData> levels = {TileLevelData{}};  // stale content is cleared
    LevelListError error;
    EXPECT_FALSE(JsonHelper::TryFromJson(m.text, levels, error));
    EXPECT_TRUE(levels.empty());
    // The short form has no error to return, so an empty list is its sole sign of failure.
    EXPECT_TRUE(JsonHelper::FromJson(m.text).empty());
    EXPECT_FALSE(error.ok());
    EXPECT_EQ(error.kind, m.kind) << error.ToString();
    EXPECT_FALSE(error.message.empty());
    if (m.kind == Kind::syntax) {
        EXPECT_EQ(error.offset, m.offset) << error.ToString();
        // The offset has to reach the readable text too, for example as "(byte 18): " for the text
        // cut short after "size":.
        EXPECT_NE(error.ToString().find("(byte " + std::to_string(m.offset) + "): "),
                  std::string::npos)
            << error.ToString();
    } else {
        EXPECT_EQ(error.level, m.level) << error.ToString();
        EXPECT_EQ(error.field, m.field) << error.ToString();
        if (m.level >= 0) {
            // rfind with position 0 can match only at the very start, so this checks that the text
            // begins with the level.
            EXPECT_EQ(error.ToString().rfind("level " + std::to_string(m.level), 0), 0u)
                << error.ToString();
        }
        // Rows without a field blame a whole level or the outer object, so there is no path to
        // look for.
        if (*m.field != '\0') {
            EXPECT_NE(error.ToString().find(m.field), std::string::npos) << error.ToString();
        }
    }
}

// A valid second level around which the broken first one sits, so that "level 1" is tested.
std::string Second(const std::string& level) {
    return std::string(R"({"Items":[)") + kEmptyRecord + "," + level + "]}";
}

// The rows go from unreadable text to a wrong outer shape, wrong types, numbers that are no 32-bit
// integer, unequal lengths, NUL bytes and cells out of range. Rows with a bad position or tile id
// keep both lists the same length, so that a length error can't hide the one being tested. An
// integer must also be written as one: 3.0 is refused just like 3.5. Offsets point at the
// offending byte: in {"Items":[],} the closing brace after the comma is byte 12. The limit rows
// use 4097 and -4097, the first values past it.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonHelperMalformedTest,
    testing::Values(
        Malformed{"empty", "", Kind::syntax, 0, -1, ""},
        Malformed{"spaces", "   ", Kind::syntax, 3, -1, ""},
        Malformed{"not_json", "levels", Kind::syntax, 0, -1, ""},
        Malformed{"cut_short", R"({"Items":[{"size":)", Kind::syntax, 18, -1, ""},
        Malformed{"bad_token", R"({"Items":[}]})", Kind::syntax, 10, -1, ""},
        Malformed{"trailing_comma", R"({"Items":[],})", Kind::syntax, 12, -1, ""},
        Malformed{"trailing_text", R"({"Items":[]}x)", Kind::syntax, 12, -1, ""},
        Malformed{"bad_utf8", "{\"Items\":[],\"\xff\":1}", Kind::syntax, 13, -1, ""},
        Malformed{"top_array", "[]", Kind::notAList, 0, -1, ""},
        Malformed{"top_number", "3", Kind::notAList, 0, -1, ""},
        Malformed{"no_items", R"({"items":[]})", Kind::notAList, 0, -1, "Items"},
        Malformed{"items_object", R"({"Items":{}})", Kind::notAList, 0, -1, "Items"},
        Malformed{"items_null", R"({"Items":null})", Kind::notAList, 0, -1, "Items"},
        Malformed{"level_array", Second("[]"), Kind::wrongType, 0, 1, ""},
        Malformed{"level_null", Second("null"), Kind::wrongType, 0, 1, ""},
        Malformed{"size_array", Second(R"({"size":[4,4]})"), Kind::wrongType, 0, 1, "size"},
        Malformed{"size_x_string", Second(R"({"size":{"x":"4"}})"), Kind::wrongType, 0, 1,
                  "size.x"},
        Malformed{"positions_object", Second(R"({"positions":{}})"), Kind::wrongType, 0, 1,
                  "positions"},
        Malformed{"position_number", Second(R"({"positions":[{"x":1},5],"tiles":[0,0]})"),
                  Kind::wrongType, 0, 1, "positions[1]"},
        Malformed{"position_y_bool", Second(R"({"positions":[{"y":true}],"tiles":[0]})"),
                  Kind::wrongType, 0, 1, "positions[0].y"},
        Malformed{"tiles_string", Second(R"({"tiles":"2,0"})"), Kind::wrongType, 0, 1, "tiles"},
        Malformed{"tile_null", Second(R"({"positions":[{}],"tiles":[null]})"), Kind::wrongType, 0,
                  1, "tiles[0]"},
        Malformed{"backtile_z_array", Second(R"({"backTiles":[{},{"z":[]}]})"), Kind::wrongType, 0,
                  1, "backTiles[1].z"},
        Malformed{"score_string", Second(R"({"score":"3"})"), Kind::wrongType, 0, 1, "score"},
        Malformed{"score_null", Second(R"({"score":null})"), Kind::wrongType, 0, 1, "score"},
        Malformed{"score_fraction", Second(R"({"score":3.5})"), Kind::notInt32, 0, 1, "score"},
        Malformed{"score_point_zero", Second(R"({"score":3.0})"), Kind::notInt32, 0, 1, "score"},
        Malformed{"score_exponent", Second(R"({"score":1e10})"), Kind::notInt32, 0, 1, "score"},
        Malformed{"score_2_pow_32", Second(R"({"score":4294967296})"), Kind::notInt32, 0, 1,
                  "score"},
        Malformed{"score_int32_max_plus_1", Second(R"({"score":2147483648})"), Kind::notInt32, 0, 1,
                  "score"},
        Malformed{"size_y_below_int32", Second(R"({"size":{"y":-2147483649}})"), Kind::notInt32, 0,
                  1, "size.y"},
        Malformed{"tile_beyond_uint64",
                  Second(R"({"positions":[{}],"tiles":[18446744073709551616]})"), Kind::notInt32, 0,
                  1, "tiles[0]"},
        Malformed{"position_x_fraction", Second(R"({"positions":[{"x":0.5}],"tiles":[0]})"),
                  Kind::notInt32, 0, 1, "positions[0].x"},
        Malformed{"more_tiles", Second(R"({"positions":[{}],"tiles":[0,1]})"), Kind::lengthMismatch,
                  0, 1, "tiles"},
        Malformed{"fewer_tiles", Second(R"({"positions":[{},{}]})"), Kind::lengthMismatch, 0, 1,
                  "tiles"},
        Malformed{"first_level_mismatch", R"({"Items":[{"tiles":[1]},{}]})", Kind::lengthMismatch,
                  0, 0, "tiles"},
        // The JSON reader stops at a NUL byte: what follows it would pass unread.
        Malformed{"nul_then_garbage", std::string(R"({"Items":[]})") + '\0' + "garbage",
                  Kind::syntax, 12, -1, ""},
        Malformed{"nul_first", std::string(1, '\0') + R"({"Items":[]})", Kind::syntax, 0, -1, ""},
        Malformed{"nul_in_key", std::string(R"({"Items":[],")") + '\0' + R"(":1})", Kind::syntax,
                  13, -1, ""},
        // Cells near the 32-bit limits would overflow as the rules step and the renderer
        // scales them.
        Malformed{"position_x_int32_max",
                  Second(R"({"positions":[{},{"x":2147483647}],"tiles":[0,0]})"), Kind::outOfRange,
                  0, 1, "positions[1].x"},
        Malformed{"backtile_y_int32_min", Second(R"({"backTiles":[{"y":-2147483648}]})"),
                  Kind::outOfRange, 0, 1, "backTiles[0].y"},
        Malformed{"position_z_past_limit", Second(R"({"positions":[{"z":4097}],"tiles":[0]})"),
                  Kind::outOfRange, 0, 1, "positions[0].z"},
        Malformed{"backtile_x_past_limit", Second(R"({"backTiles":[{"x":-4097}]})"),
                  Kind::outOfRange, 0, 1, "backTiles[0].x"}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// Compares whole messages where the wording is the reader's own, so a change of wording has to be
// made here as well. The same error object serves for all calls, which shows that one failure
// leaves nothing behind in the next.
TEST(JsonHelperTest, ErrorTextsSayWhatAndWhere) {
    LevelListError error;
    std::vector<TileLevelData> levels;
    EXPECT_FALSE(JsonHelper::TryFromJson(Second(R"({"score":3.5})"), levels, error));
    // The number appears as it stood in the text, which lets an author search for it.
    EXPECT_EQ(error.ToString(), "level 1, score: not a 32-bit integer: 3.5");

    EXPECT_FALSE(
        JsonHelper::TryFromJson(Second(R"({"positions":[{"x":"1"}],"tiles":[0]})"), levels, error));
    EXPECT_EQ(error.ToString(), "level 1, positions[0].x: expected an integer, found string");

    EXPECT_FALSE(JsonHelper::TryFromJson(Second(R"({"positions":[{}]})"), levels, error));
    // A length mismatch is put down to tiles, even when the list that is too short is the one left
    // out, as here.
    EXPECT_EQ(error.ToString(), "level 1, tiles: 0 tile ids for 1 positions");

    EXPECT_FALSE(JsonHelper::TryFromJson(Second("[]"), levels, error));
    EXPECT_EQ(error.ToString(), "level 1: expected an object, found array");

    EXPECT_FALSE(JsonHelper::TryFromJson(R"({"Item":[]})", levels, error));
    // The message names the key that was expected, not the similar one that was found.
    EXPECT_EQ(error.ToString(), "Items: missing");

    EXPECT_FALSE(JsonHelper::TryFromJson("[]", levels, error));
    EXPECT_EQ(error.ToString(), "top level: expected an object, found array");

    EXPECT_FALSE(JsonHelper::TryFromJson("", levels, error));
    EXPECT_EQ(error.ToString(), "line 1, column 1 (byte 0): empty text");

    EXPECT_FALSE(JsonHelper::TryFromJson(R"({"Items":[}]})", levels, error));
    // Columns count from 1 and bytes from 0, so byte 10 is column 11. Only the beginning is
    // compared, because the detail after it is not fixed here.
    EXPECT_EQ(error.ToString().rfind("line 1, column 11 (byte 10): syntax error", 0), 0u)
        << error.ToString();
    // The JSON library puts this prefix on its exception texts; it must be removed before the
    // message is shown.
    EXPECT_EQ(error.ToString().find("json.exception"), std::string::npos) << error.ToString();

    // Invalid bytes are not echoed raw.
    EXPECT_FALSE(JsonHelper::TryFromJson("{\"Items\":[],\"\xff\":1}", levels, error));
    // The error has to describe a text that is not valid UTF-8 without becoming invalid itself.
    EXPECT_EQ(error.ToString().find('\xff'), std::string::npos) << error.ToString();

    // A later success resets the error.
    EXPECT_TRUE(JsonHelper::TryFromJson(kExample, levels, error));
    EXPECT_TRUE(error.ok());
    EXPECT_EQ(error.ToString(), "");
}

TEST(JsonHelperTest, CellsAtTheLimitReadAndTheErrorNamesTheRange) {
    // The limits belong to the range, so -4096 and 4096 are read for positions and floor cells
    // alike, and z is held to the same range as x and y.
    const std::string atLimit =
        R"({"Items":[{"positions":[{"x":-4096,"y":4096,"z":0}],"tiles":[1],)"
        R"("backTiles":[{"x":4096,"y":-4096,"z":4096}]}]})";
    const auto levels = JsonHelper::FromJson(atLimit);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].positions, (std::vector<Cell>{{-4096, 4096, 0}}));
    EXPECT_EQ(levels[0].backTiles, (std::vector<Cell>{{4096, -4096, 4096}}));

    std::vector<TileLevelData> out;
    LevelListError error;
    EXPECT_FALSE(
        JsonHelper::TryFromJson(Second(R"({"backTiles":[{"x":2147483647}]})"), out, error));
    EXPECT_EQ(error.ToString(),
              "level 1, backTiles[0].x: a cell coordinate outside -4096 .. 4096: 2147483647");
}

// The streaming reader hands every text off its common path to the tree reader; these are the
// texts where the two could part: repeated keys (the last wins), unknown keys holding every
// kind of value, nesting, and a fault after a good start.
TEST(JsonHelperTest, StreamingReaderAgreesWithTheTreeReader) {
    // Some texts are about order. In "score":"x","score":4 the bad value is replaced by a good
    // one, so judging it on sight would refuse a text the tree reader takes. In
    // "tiles":[1],"tiles":[] the lengths match only after the second list. The text with x 5000
    // and score "bad" has two faults, and both readers must report the same one.
    const std::string texts[] = {
        kExample,
        R"({"Items":[],"Items":[{"score":2}]})",
        R"({"Items":[{"score":"x","score":4}]})",
        R"({"Items":[{"size":{"x":1,"x":7},"positions":[{"y":1,"y":2}],"tiles":[3]}]})",
        R"({"Items":[{"tiles":[1],"tiles":[]}]})",
        R"({"pad":[{"Items":5}],"Items":[{"u":{"a":[1,[2,{"b":null}]],"c":true},"score":1,)"
        R"("v":"s","w":1.5,"x":-9999999999,"y":18446744073709551616}],"z":{}})",
        R"({"Items":[{"size":{"x":4,"y":4,"z":"ignored","w":[1]},"positions":[{"x":1,"q":{}}],)"
        R"("tiles":[0]}]})",
        R"({"Items":[{"score":1},{"score":1.0}]})",
        R"({"Items":[{"score":1}]} [)",
        R"({"Items":[{"positions":[{"x":5000}],"tiles":[0],"score":"bad"}]})",
        R"({"Items":[[{"score":1}]]})",
        R"({"Items":[{"tiles":[[1]],"positions":[{}]}]})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::vector<TileLevelData> fast;
        std::vector<TileLevelData> tree;
        // Fresh lists and errors for each text, so that a result left from the text before can't
        // make the readers seem to agree.
        LevelListError fastError;
        LevelListError treeError;
        // The results are compared with each other and not with a fixed answer, so refused texts
        // test the agreement as much as accepted ones.
        EXPECT_EQ(JsonHelper::TryFromJson(text, fast, fastError),
                  LevelListTree::Read(text, tree, treeError));
        EXPECT_EQ(fast, tree);
        EXPECT_EQ(fastError.ToString(), treeError.ToString());
        // A refused text leaves no records worth writing, so the two writers are compared for
        // accepted texts only.
        if (fastError.ok()) {
            EXPECT_EQ(JsonHelper::ToJson(fast), LevelListTree::Write(tree));
        }
    }
}

TEST(TileLevelDataTest, SetDataCopiesEverythingButTheScore) {
    TileLevelData target;
    // The target starts with content of its own, so the test can tell replacing from appending:
    // one old cell must give way to the source's two.
    target.score = 7;
    target.tiles = {9};
    target.positions = {{5, 5, 0}};
    const TileLevelData source = ExampleRecord();
    target.SetData(source);
    EXPECT_EQ(target.size, (Size2{4, 4}));
    EXPECT_EQ(target.positions, source.positions);
    EXPECT_EQ(target.tiles, source.tiles);
    EXPECT_EQ(target.backTiles, source.backTiles);
    // The source's score is 3, yet the target keeps 7; a caller that wants the score as well has
    // to copy it separately.
    EXPECT_EQ(target.score, 7);

    // A value: later changes to the source do not show in the target.
    TileLevelData changed = source;
    target.SetData(changed);
    // The source copy now has three cells while the target must stay at two, which a shared list
    // would not do.
    changed.positions.push_back(Cell{1, 1, 0});
    EXPECT_EQ(target.positions.size(), 2u);
    // Giving a record to itself must keep its lists whole; clearing the target before copying
    // would empty both, as they are the same object.
    target.SetData(target);
    EXPECT_EQ(target.positions, source.positions);
}

}  // namespace
