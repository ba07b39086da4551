// The level-list text: one JSON object whose only written key is "Items", an
// array of level objects in level order. Writing gives exactly the compact text the game has always
// stored, keys in field order, no white space, no trailing newline:
//
//   {"Items":[{"size":{"x":4,"y":4},"positions":[{"x":3,"y":0,"z":0},{"x":1,"y":2,"z":0}],
//   "tiles":[2,0],"backTiles":[{"x":0,"y":1,"z":0}],"score":3}]}      (one line in reality)
//
// Reading rules:
// - Unknown keys are ignored, at every level. A missing key gives the field's empty value:
//   (0, 0) for "size", 0 for a missing "x", "y", "z" or "score", an empty list for the lists.
// - Anything else that is off makes the whole text "not a level list": no records at all, and
//   an error that says what and where (LevelListError). That is: text that is not JSON (also
//   empty text), a top level that is not an object, "Items" missing or not an array, a level
//   that is not an object, a field of the wrong JSON type (null included), a number that is
//   not a 32-bit signed integer (any number written with a fraction or an exponent, such as
//   3.5, 3.0 or 1e10, and integers outside -2147483648 .. 2147483647), "positions" and
//   "tiles" of different lengths within one level, a cell coordinate (of "positions" or
//   "backTiles") outside -TileLevelData::kCellLimit .. kCellLimit, and a NUL byte anywhere
//   (the JSON library would stop at it and ignore what follows).
// - Duplicate keys: the last one wins (the JSON library's behaviour).
// Speed: the text is read in one pass into the records, with no JSON tree in between, and
// written straight from them; a text off the common path (any fault, a repeated key) is read
// again by LevelListTree, which words the error.
// Nothing throws out of JsonHelper.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelListError.h"
#include "levels/TileLevelData.h"

class JsonHelper {
public:
    JsonHelper() = delete;

    // The level-list text of `items`.
    static std::string ToJson(const std::vector<Vorn::TileLevelData>& items);

    // The records of `text`; an empty list when the text is not a level list.
    static std::vector<Vorn::TileLevelData> FromJson(std::string_view text);

    // The records of `text` into `out` and true; or false, `out` emptied and `error` set.
    // On success `error` is reset to Kind::none.
    static bool TryFromJson(std::string_view text, std::vector<Vorn::TileLevelData>& out,
                            Vorn::LevelListError& error);
};
