/*
 * Builds the result in one left-to-right pass: plain characters are copied, and the text between
 * two braces goes to FormatItem, which finds the argument and sends it to std::to_string, Shortest
 * or Patterned. These append to the same output string. FormatItem decides whether it can honour a
 * placeholder before it appends anything, so after a false the caller can still copy the
 * placeholder as written.
 */
#include "platform/core/CompositeFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <vector>

namespace Vorn::Platform {

namespace {

// Zeros before the point, zeros after it; false for anything but zeros and one point.
bool ParsePattern(std::string_view pattern, int& wholeDigits, int& decimals) {
    // "0.00" splits into "0" and "00". A second point ends up in the fraction and fails the zeros
    // test there.
    const size_t point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    const auto zeros = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
    };
    // all_of is true for an empty range, which lets ".0" and "000" through but means an empty
    // pattern has to be refused by itself.
    if (pattern.empty() || !zeros(whole) || !zeros(fraction))
        return false;
    wholeDigits = static_cast<int>(whole.size());
    decimals = static_cast<int>(fraction.size());
    return true;
}

// True means the text is already written and the caller must stop: the digit handling that follows
// expects a finite number.
bool NotFinite(double value, std::string& out) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
    } else {
        return false;
    }
    return true;
}

template <class T>
void Shortest(T value, std::string& out) {
    if (NotFinite(value, out))
        return;
    // Negative zero compares equal to zero, so it also comes out as "0", without a sign.
    if (value == 0) {
        out += '0';
        return;
    }
    // The shortest digits that read back, with their decimal exponent.
    char buffer[64];
    // T is still float for a float argument, so 0.1f gives "1e-01" and not the longer digits of
    // its double value. The longest double takes 24 characters, well within the buffer.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    // Drops the sign and the point: "-1.25e+02" leaves the digits "125", with exponent 2 and so
    // scale 3.
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.')
            digits += c;
    }
    // "e+09", "e-05": from_chars takes no '+'.
    const char* exponentEnd = text.data() + text.size();
    const char* exponentDigits = text.data() + e + 2;
    int exponent = 0;
    std::from_chars(exponentDigits, exponentEnd, exponent);
    if (text[e + 1] == '-')
        exponent = -exponent;
    const int typeDigits = std::is_same_v<T, float> ? 9 : 15;
    const int ndigits = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // digits before the point
    if (negative)
        out += '-';
    // 1e8f has scale 9 and stays fixed, while 1e9f has scale 10 and turns scientific. At the small
    // end 0.0001 has scale -3 and stays fixed, 0.00001 has -4. The max keeps a double such as
    // 1234567890123456 fixed, since its 16 digits fill all 16 places and no zeros have to be made
    // up.
    if (scale > std::max(ndigits, typeDigits) || scale < -3) {
        out += digits[0];
        if (ndigits > 1) {
            out += '.';
            out.append(digits, 1);
        }
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (scale <= 0) {
        // 0.05 has the digit "5" and scale -1, so one zero goes between the point and the digit.
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += digits;
    } else if (scale >= ndigits) {
        // 1500 has the digits "15" and scale 4, so two zeros fill the places up to the point.
        out += digits;
        out.append(static_cast<size_t>(scale - ndigits), '0');
    } else {
        // 12.5 has the digits "125" and scale 2, which puts the point after "12".
        out.append(digits, 0, static_cast<size_t>(scale));
        out += '.';
        out.append(digits, static_cast<size_t>(scale));
    }
}

// Formats the absolute value first and adds the sign afterwards, because whether a minus belongs
// there depends on the rounded digits.
void Patterned(double value, int wholeDigits, int decimals, std::string& out) {
    if (NotFinite(value, out))
        return;
    // Fixed notation of a double needs at most 309 whole digits, a sign and a point.
    std::vector<char> buffer(static_cast<size_t>(decimals) + 320);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                      std::chars_format::fixed, decimals);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    // With no decimals there is no point in the text; the min then makes all of it the whole part
    // and leaves the rest empty.
    const size_t point = std::min(text.find('.'), text.size());
    std::string_view whole = text.substr(0, point);
    const std::string_view rest = text.substr(point);
    // Tests the rounded text, not the value: -0.004 with two decimals reads "0.00" here and loses
    // its minus.
    const bool zero =
        std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.'; });
    if (value < 0 && !zero)
        out += '-';
    if (whole == "0" && wholeDigits == 0)
        whole = {};
    // Pads but never cuts: 7 through "000" becomes "007", and 1234 through "00" stays "1234".
    if (static_cast<int>(whole.size()) < wholeDigits)
        out.append(static_cast<size_t>(wholeDigits) - whole.size(), '0');
    out += whole;
    out += rest;
}

// Writes one placeholder's content ("0", "1:0.00"); false when it cannot be honoured.
bool FormatItem(std::string_view item, std::span<const FormatArgument> arguments,
                std::string& out) {
    const size_t colon = item.find(':');
    const std::string_view index = item.substr(0, colon);
    size_t n = 0;
    const auto parsed = std::from_chars(index.data(), index.data() + index.size(), n);
    // The end pointer check refuses an index with anything after the number, such as "1x". A minus
    // sign fails too, because n is unsigned.
    if (index.empty() || parsed.ec != std::errc() || parsed.ptr != index.data() + index.size() ||
        n >= arguments.size())
        return false;
    const FormatArgument& argument = arguments[n];
    const std::string_view pattern =
        colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    // "{0:}" has an empty pattern and is treated like "{0}".
    if (pattern.empty()) {
        std::visit(
            [&out](auto v) {
                if constexpr (std::is_same_v<decltype(v), int>) {
                    out += std::to_string(v);
                } else {
                    Shortest(v, out);
                }
            },
            argument);
        return true;
    }
    int wholeDigits = 0;
    int decimals = 0;
    if (!ParsePattern(pattern, wholeDigits, decimals))
        return false;
    Patterned(std::visit([](auto v) { return static_cast<double>(v); }, argument), wholeDigits,
              decimals, out);
    return true;
}

}  // namespace

std::string CompositeFormat(std::string_view format,
                            std::initializer_list<FormatArgument> arguments) {
    const std::span<const FormatArgument> args(arguments.begin(), arguments.size());
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Holds for any repeated character, so the branches below must also check that it is a
        // brace.
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '{' && !doubled) {
            // The first closing brace ends the placeholder, so "{a{0}" is one item, "a{0", and is
            // copied whole.
            const size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos) {
                out += format.substr(i);
                break;
            }
            if (!FormatItem(format.substr(i + 1, close - i - 1), args, out))
                out += format.substr(i, close - i + 1);
            i = close + 1;
        } else {
            out += c;
            // A doubled brace is written once and skipped twice: "{{0}}" gives "{0}". A lone "}"
            // is copied, and the "ll" of "all" still advances one character at a time.
            i += (c == '{' || c == '}') && doubled ? 2 : 1;
        }
    }
    return out;
}

}  // namespace Vorn::Platform
