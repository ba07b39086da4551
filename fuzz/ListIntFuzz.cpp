// The player data's lists of integers: the first byte is the separator, the rest the stored
// text. The list holds exactly the pieces of the text that are decimal 32-bit integers; encoding
// the list and decoding it gives it back whenever the separator is neither a digit nor '-'.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "levels/PlayerData.h"
#include "platform/core/Context.h"
#include "platform/storage/MemoryPreferences.h"

using Vorn::PlayerData;
using Vorn::Fuzz::Check;

namespace {

// The decoding written out plainly: split at every separator, keep each piece that is an
// optional '-' and then digits, with a value within 32 bits.
std::vector<int> Pieces(std::string_view text, char separator) {
    std::vector<int> out;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(text.find(separator, start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        const bool negative = !piece.empty() && piece[0] == '-';
        const std::string_view digits = piece.substr(negative ? 1 : 0);
        int64_t value = 0;
        bool ok = !digits.empty();
        for (char c : digits) {
            ok = ok && c >= '0' && c <= '9';
            if (ok) {
                value = value * 10 + (c - '0');
                ok = value <= int64_t{1} << 31;
            }
        }
        value = negative ? -value : value;
        if (ok && value >= INT32_MIN && value <= INT32_MAX) {
            out.push_back(static_cast<int>(value));
        }
        if (end == text.size()) {
            return out;
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = static_cast<char>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Vorn::Platform::Context context;
    context.preferences = std::make_unique<Vorn::Platform::MemoryPreferences>();
    Vorn::Platform::ContextScope scope(context);
    context.preferences->SetString("list", text);

    const std::vector<int> list = PlayerData::GetListInt("list", "", separator);
    Check(list == Pieces(text, separator), "the list holds exactly the decimal pieces");
    const bool separates = !(separator >= '0' && separator <= '9') && separator != '-';
    if (separates) {
        const std::string encoded = PlayerData::GetStringByListInt(list, separator);
        PlayerData::SetString("again", encoded);
        Check(PlayerData::GetListInt("again", "", separator) == list,
              "an encoded list decodes to itself", encoded);
    }
    return 0;
}
