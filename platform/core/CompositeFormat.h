// Composite format strings with numbered placeholders, the one formatter of numbers that
// labels show: "{0}" writes an argument as it is, "{0:0.00}" through a numeric pattern.
//
// - "{N}" writes argument N: a whole number in decimal, a floating-point number in the
//   shortest form that reads back to the same value, fixed-point unless the exponent is
//   below -5 or at least the type's digit count (9 for float, 15 for double), where it is
//   scientific ("1E-05", "1E+09"). NaN and the infinities are "NaN", "Infinity", "-Infinity".
// - "{N:pattern}" with a pattern of zeros and at most one point ("0", "000", "0.00", ".0")
//   rounds to as many decimals as there are zeros after the point (to the nearest; an exact
//   tie goes to the even digit) and pads the whole part with leading zeros to as many as
//   there are before it. With none before the point a zero whole part is left out (".50").
//   A result that rounds to zero carries no minus sign.
// - "{{" and "}}" are literal braces; every other character is copied.
// - The decimal point is always '.', whatever the machine's language.
//
// A placeholder that cannot be honoured (no closing brace, an index that is not a number or
// has no argument, a pattern of another kind) is copied to the result as written, so a
// mistyped label shows its mistake instead of failing. Nothing throws.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Vorn::Platform {

using FormatArgument = std::variant<int, float, double>;

std::string CompositeFormat(std::string_view format,
                            std::initializer_list<FormatArgument> arguments);

}  // namespace Vorn::Platform
