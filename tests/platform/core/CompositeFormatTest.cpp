#include "platform/core/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Vorn::Platform::CompositeFormat;
using Vorn::Platform::FormatArgument;

namespace {

struct Case {
    const char* format;
    FormatArgument argument;
    const char* expected;
};

TEST(CompositeFormat, WritesOneArgumentAsAskedWithTheTextAroundIt) {
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"{0}", 33, "33"},
        {"{0}", -7, "-7"},
        {"{0}", 0.5f, "0.5"},
        {"{0}", 0.337f, "0.337"},  // the float's own shortest digits, not the double's
        {"{0}", 1.0f, "1"},
        {"{0}", 0.0001f, "0.0001"},
        {"{0}", 0.00001f, "1E-05"},
        {"{0}", 123456789.0f, "123456790"},  // shortest digits, padded to the point
        {"{0}", 1e9f, "1E+09"},
        {"{0}", 11.504, "11.504"},
        {"{0}", std::nanf(""), "NaN"},
        {"{0}", -inf, "-Infinity"},
        {"{0:0.00}", 11.5, "11.50"},
        {"{0:0.00}", 11.504, "11.50"},
        {"{0:0.00}", 11.505f, "11.51"},  // 11.5050001...: past the tie
        {"{0:0.00}", 7, "7.00"},
        {"{0:0.00}", -0.001, "0.00"},
        {"{0:0.00}", -2.5, "-2.50"},
        {"{0:0}", 2.7f, "3"},
        {"{0:000}", 5, "005"},
        {"{0:000.0}", 3.14159, "003.1"},
        {"{0:.00}", 0.5, ".50"},
        {"{0:.00}", 12.5, "12.50"},
        {"{0:0.00}", inf, "Infinity"},
        {"Volume: {0}%", 50, "Volume: 50%"},
        {"{0} and {0:0.0}", 2.25, "2.25 and 2.2"},  // an exact tie goes to the even digit
        {"{{0}} {0}", 1, "{0} 1"},
        {"no placeholder", 1, "no placeholder"},
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat(c.format, {c.argument}), c.expected) << c.format;
}

TEST(CompositeFormat, NumberedPlaceholdersPickTheirArguments) {
    EXPECT_EQ(CompositeFormat("{1}/{0}", {3, 10}), "10/3");
    EXPECT_EQ(CompositeFormat("{0:0.0} of {1}", {0.25f, 4}), "0.2 of 4");
}

TEST(CompositeFormat, AMalformedPlaceholderIsShownAsWritten) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"{1}", "{1}"},              // no such argument
        {"{}", "{}"},                // no index
        {"{x}", "{x}"},              // not a number
        {"{-1}", "{-1}"},            // not an index
        {"{0 }", "{0 }"},            // not only digits
        {"{0:F2}", "{0:F2}"},        // another kind of pattern
        {"{0:0.0.0}", "{0:0.0.0}"},  // two points
        {"{0:#.##}", "{0:#.##}"},    // digit placeholders other than zero
        {"{0", "{0"},                // never closed
        {"value {0:0.00", "value {0:0.00"},
        {"a } b", "a } b"},  // a lone closing brace is text
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{0{0}", "{0{0}"},
        {"{0}{", "1{"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompositeFormat(c.format, {1}), c.expected) << c.format;
    EXPECT_EQ(CompositeFormat("{0}", {}), "{0}");
}

TEST(CompositeFormat, LongPatternsAndExtremeValuesStayWhole) {
    const std::string pattern = "{0:0." + std::string(40, '0') + "}";
    const std::string shown = CompositeFormat(pattern, {0.5});
    EXPECT_EQ(shown, "0.5" + std::string(39, '0'));
    const std::string huge = CompositeFormat("{0:0.0}", {std::numeric_limits<double>::max()});
    EXPECT_EQ(huge.size(), 311u);  // 309 whole digits, the point and one decimal
    EXPECT_EQ(huge.substr(0, 5), "17976");
}

}  // namespace
