// Breaking messages over one-line labels: where the breaks fall, long words, characters of
// more than one byte, and what does not fit.
#include "app/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct WrapCase {
    const char* name;
    std::string text;
    size_t width;
    size_t count;
    Lines lines;
};

TEST(WrapText, BreaksAtSpacesSeparatorsAndNewlinesCutsLongWordsAndMarksWhatIsLeftOut) {
    const WrapCase cases[] = {
        {"fits", "Not shared", 20, 3, {"Not shared"}},
        {"at spaces", "a file that was not written", 12, 5, {"a file that", "was not", "written"}},
        {"after separators",
         "/tmp/data/Shared/1_levels.json",
         13,
         5,
         {"/tmp/data/", "Shared/", "1_levels.json"}},
        {"newline", "Written to:\n/tmp/x", 30, 3, {"Written to:", "/tmp/x"}},
        {"long word cut", "abcdefghij", 4, 5, {"abcd", "efgh", "ij"}},
        // "é" is two bytes: a cut never falls between them.
        {"whole characters",
         "\xC3\xA9\xC3\xA9\xC3\xA9",
         3,
         5,
         {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}},
        {"too many lines", "one two three four", 5, 2, {"one", "two\xE2\x80\xA6"}},
        {"empty", "", 10, 3, {}},
        {"no room", "text", 0, 3, {}},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(Vorn::App::WrapText(c.text, c.width, c.count), c.lines) << c.name;
}

}  // namespace
