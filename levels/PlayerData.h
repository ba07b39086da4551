// The game's typed gateway to the preferences store. Every setter writes and then flushes, so
// what it wrote is on disk when it returns; a flush that fails is logged by the store and not
// reported here. A missing key (or one holding a value of another type) reads as the default.
//
// The store is the one of the installed context. With no context, or none of its store, reads
// give the default and each write is dropped with one warning line; nothing crashes.
//
// Booleans are the integers 1 and 0; a stored integer reads as true exactly when it is 1.
//
// Lists of integers are text: the decimal elements joined by the separator, "3:0:-12" for
// 3, 0, -12 with ':', "" for the empty list. Decoding splits at every separator, keeping empty
// pieces, and keeps each piece that is a decimal 32-bit integer: an optional '-', then one or
// more ASCII digits ("007" is 7), within -2147483648 .. 2147483647. Any other piece is skipped:
// empty pieces, blanks, a '+' sign, fractions, out-of-range numbers. So the empty string (the
// encoding of the empty list) decodes to an empty list, and "1,,2" to 1, 2. Encoding then
// decoding gives the list back whenever the separator is neither a digit nor '-'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Preferences.h"

namespace Vorn {

class PlayerData {
public:
    // The writes made while one lives are flushed together, in one durable commit, when the
    // outermost ends (see Preferences::Batch): a win's several values cost one commit. Does
    // nothing without a store.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::optional<Platform::Preferences::Batch> batch_;
    };

    PlayerData() = delete;

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view name, bool defaultValue);
    static void SetBool(std::string_view name, bool value);

    static std::vector<int> GetListInt(std::string_view key, std::string_view defaultValue,
                                       char separator);
    static void SetListInt(std::string_view key, const std::vector<int>& list, char separator);
    static std::string GetStringByListInt(const std::vector<int>& list, char separator);

    // Flushes the store.
    static void Save();
};

}  // namespace Vorn
