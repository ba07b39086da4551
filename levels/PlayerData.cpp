/*
 * Reads and writes typed values by key in the preferences store of the current context. Reads go
 * through Store and fall back on the default; writes go through StoreForWrite, which logs a
 * dropped write, and flush after setting the value. Booleans and integer lists have no stored type
 * of their own: they are turned into an integer or a text before they reach the store.
 */
#include "levels/PlayerData.h"

#include <charconv>
#include <cstdint>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

// Values of type int go to the store as they are, and ParsePiece takes its range from int, so the
// promised 32-bit range depends on this.
static_assert(sizeof(int) == sizeof(int32_t), "stored integers are 32-bit");

namespace Vorn {

namespace {

// Looked up on each call and never kept, so a context installed later is used from the next read
// or write on.
Platform::Preferences* Store() {
    Platform::Context* context = Platform::Context::current();
    return context ? context->preferences.get() : nullptr;
}

// The store to write to, or nullptr after saying that the write is dropped.
Platform::Preferences* StoreForWrite(std::string_view operation, std::string_view key) {
    Platform::Preferences* store = Store();
    if (!store) {
        std::string line = "PlayerData: no preferences store; ";
        line += operation;
        // Save has no key and passes an empty one, so its line reads Save() dropped, while a
        // setter's line names the key in quotes.
        if (key.empty()) {
            line += "()";
        } else {
            line += "(\"";
            line += key;
            line += "\")";
        }
        line += " dropped";
        Platform::Log::Warning(line);
    }
    return store;
}

bool ParsePiece(std::string_view piece, int& value) {
    if (piece.empty() || piece.front() == '+') {
        return false;
    }
    const char* end = piece.data() + piece.size();
    auto [stop, error] = std::from_chars(piece.data(), end, value, 10);
    // Both tests are needed: "12a" reads as 12 without an error but stops before the end, while
    // "3000000000" is read to the end but reports a value out of range. On false, the caller must
    // not use the value.
    return error == std::errc() && stop == end;
}

}  // namespace

// Without a store the optional stays empty, and the destructor then has nothing to end.
PlayerData::Batch::Batch() {
    if (Platform::Preferences* store = Store())
        batch_.emplace(*store);
}

PlayerData::Batch::~Batch() = default;

int PlayerData::GetInt(std::string_view key, int defaultValue) {
    Platform::Preferences* store = Store();
    return store ? store->GetInt(key).value_or(defaultValue) : defaultValue;
}

void PlayerData::SetInt(std::string_view key, int value) {
    if (Platform::Preferences* store = StoreForWrite("SetInt", key)) {
        store->SetInt(key, value);
        store->Flush();
    }
}

float PlayerData::GetFloat(std::string_view key, float defaultValue) {
    Platform::Preferences* store = Store();
    return store ? store->GetFloat(key).value_or(defaultValue) : defaultValue;
}

void PlayerData::SetFloat(std::string_view key, float value) {
    if (Platform::Preferences* store = StoreForWrite("SetFloat", key)) {
        store->SetFloat(key, value);
        store->Flush();
    }
}

std::string PlayerData::GetString(std::string_view key, std::string_view defaultValue) {
    if (Platform::Preferences* store = Store()) {
        if (auto value = store->GetString(key)) {
            return std::move(*value);
        }
    }
    return std::string(defaultValue);
}

void PlayerData::SetString(std::string_view key, std::string_view value) {
    if (Platform::Preferences* store = StoreForWrite("SetString", key)) {
        store->SetString(key, value);
        store->Flush();
    }
}

bool PlayerData::GetBool(std::string_view name, bool defaultValue) {
    // The default travels as 1 or 0 too, so a missing key passes the same test as a stored one. A
    // stored 2 reads as false, even when the default is true.
    return GetInt(name, defaultValue ? 1 : 0) == 1;
}

void PlayerData::SetBool(std::string_view name, bool value) {
    // Writes to the store directly and not through SetInt, so that a dropped write is logged under
    // the name SetBool.
    if (Platform::Preferences* store = StoreForWrite("SetBool", name)) {
        store->SetInt(name, value ? 1 : 0);
        store->Flush();
    }
}

std::vector<int> PlayerData::GetListInt(std::string_view key, std::string_view defaultValue,
                                        char separator) {
    // Must outlive the loop: the pieces are views into this text, not copies.
    const std::string text = GetString(key, defaultValue);
    std::vector<int> list;
    std::string_view rest = text;
    for (;;) {
        const size_t at = rest.find(separator);
        int value = 0;
        // For the last piece the position is npos, and substr then takes all that is left, so that
        // piece is parsed before the loop ends. "4:5:" leaves an empty rest after its second
        // separator, which is tried and skipped.
        if (ParsePiece(rest.substr(0, at), value)) {
            list.push_back(value);
        }
        if (at == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(at + 1);
    }
    return list;
}

void PlayerData::SetListInt(std::string_view key, const std::vector<int>& list, char separator) {
    if (Platform::Preferences* store = StoreForWrite("SetListInt", key)) {
        store->SetString(key, GetStringByListInt(list, separator));
        store->Flush();
    }
}

std::string PlayerData::GetStringByListInt(const std::vector<int>& list, char separator) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        text += std::to_string(list[i]);
        // The separator goes only between elements, so the text has no trailing one: 3 and 0 give
        // "3:0".
        if (i + 1 < list.size()) {
            text += separator;
        }
    }
    return text;
}

void PlayerData::Save() {
    if (Platform::Preferences* store = StoreForWrite("Save", "")) {
        store->Flush();
    }
}

}  // namespace Vorn
