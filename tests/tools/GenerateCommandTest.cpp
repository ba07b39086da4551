/*
 * Checks the level generator from the outside, through the command line tool, and from the inside,
 * through the static functions of GenerateCommand. The pack in the source tree is held to the same
 * rules as freshly made packs, using the shared checks from PackChecks.h. The parameterised suite
 * makes small packs with a fixed seed, parses the printed JSON and compares it with the limits in
 * SmallPack. The other tests cover the fixed opening levels, refused options, a search that finds
 * nothing, the choice among candidates and the parsing of sizes.
 */
#include "tools/levelpack/GenerateCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "levels/JsonHelper.h"
#include "tests/tools/PackChecks.h"
#include "tools/levelpack/LevelPackTool.h"

namespace {

namespace fs = std::filesystem;
using Vorn::Size2;
using Vorn::TileLevelData;
using Vorn::Testing::Result;
using Vorn::Testing::RunTool;
using Vorn::Tools::GenerateCommand;
using Vorn::Tools::LevelPackTool;

// Binary mode keeps line endings as they are, which the byte comparisons need. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path TempPath(const std::string& name) {
    // Drawn once per process: the same name gives the same path throughout a run, while another
    // run at the same time gets a different one.
    static const std::string suffix = std::to_string(std::random_device{}());
    return fs::temp_directory_path() / ("twinslide-generate-" + suffix + "-" + name);
}

TEST(ShippedPack, EveryLevelCanBeWonWithEveryStarAndNoneIsEasierThanTheOneBefore) {
    const std::vector<TileLevelData> levels =
        JsonHelper::FromJson(ReadBytes(fs::path(TWINSLIDE_SOURCE_DIR) / "assets" / "levels.json"));
    // An assertion, not an expectation: with another number of levels the checks below would judge
    // the wrong pack.
    ASSERT_EQ(levels.size(), 30u);
    Vorn::Testing::ExpectWinnableAndRising(levels);
}

TEST(ShippedPack, OpensWithTheLessonsAndHoldsNoPuzzleTwice) {
    const std::vector<TileLevelData> levels =
        JsonHelper::FromJson(ReadBytes(fs::path(TWINSLIDE_SOURCE_DIR) / "assets" / "levels.json"));
    ASSERT_EQ(levels.size(), 30u);
    Vorn::Testing::ExpectLessons(levels);
    Vorn::Testing::ExpectNoRepeatedPuzzle(levels);
}

// Each lesson teaches its own lesson, and the checks tell lessons apart: a level that does
// not teach a lesson fails its check.
TEST(GenerateCommand, EachLessonTeachesWhatItIsFor) {
    using Vorn::Testing::Lesson;
    const std::vector<TileLevelData> lessons = GenerateCommand::Lessons();
    // The cases below pick lessons by index, so both the number and the order matter: tap, star,
    // both axes, loss.
    ASSERT_EQ(lessons.size(), 4u);
    struct Case {
        const char* what;
        TileLevelData level;
        std::vector<Lesson> taught;
    };
    const std::vector<Case> cases = {
        // Its stars lie on either side, so a split up or down wins without them.
        {"tap", lessons[0], {Lesson::tap, Lesson::star}},
        {"star", lessons[1], {Lesson::star}},
        {"both axes", lessons[2], {Lesson::star, Lesson::bothAxes}},
        {"loss", lessons[3], {Lesson::star, Lesson::loss}},
        // One ball, one sideways split, and every win covers both stars: nothing to learn but
        // the split itself.
        {"tutorial", GenerateCommand::Tutorial(), {}},
    };
    // Each of the five levels meets each of the four lessons, 20 checks in all. A level that
    // teaches something not listed for it fails just like one that misses its own lesson.
    for (const Case& c : cases) {
        for (Lesson lesson : {Lesson::tap, Lesson::star, Lesson::bothAxes, Lesson::loss}) {
            const bool expected =
                std::find(c.taught.begin(), c.taught.end(), lesson) != c.taught.end();
            // The cast reduces the answer to a plain bool, so that a "no" can be the expected
            // result.
            EXPECT_EQ(static_cast<bool>(Vorn::Testing::Teaches(c.level, lesson)), expected)
                << c.what << " / " << Vorn::Testing::LessonName(lesson);
        }
    }
}

// The tutorial and the four lessons come first.
constexpr size_t kFirstGenerated = 5;

// Small packs, so that making them stays quick.
struct SmallPack {
    // Names the test case and also its temporary file, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> args;  // after "generate"
    // This and the fields below repeat what args asks for, as expected values; change both
    // together.
    int count;
    // Needed even when args has no --min-size: nine_levels leaves it out and expects the first
    // generated level to be 5x6.
    Size2 minSize;
    Size2 maxSize;
    int maxMoves;
};

// GoogleTest finds this by argument type and uses it in failure messages; without it a parameter
// would be printed as raw bytes.
void PrintTo(const SmallPack& pack, std::ostream* os) {
    *os << pack.name;
}

class GenerateSmallPackTest : public testing::TestWithParam<SmallPack> {
protected:
    Result Generate(const std::string& seed, std::vector<std::string> extra = {}) const {
        // The seed comes first, then the pack's own options, then the extras of a single test such
        // as -o.
        std::vector<std::string> args{"generate", "--seed", seed};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTool(args);
    }
};

TEST_P(GenerateSmallPackTest, IsTheSameForTheSameSeedAndDiffersForAnother) {
    const Result first = Generate("7");
    ASSERT_EQ(first.status, 0) << first.err;
    // A successful run is also silent on the error stream.
    EXPECT_EQ(first.err, "");
    const Result again = Generate("7");
    ASSERT_EQ(again.status, 0) << again.err;
    // The whole text is compared, so any source of chance besides the seed would show up here.
    EXPECT_EQ(again.out, first.out);
    const Result other = Generate("8");
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(other.out, first.out);
}

TEST_P(GenerateSmallPackTest, EmitsACompactLevelListThatPassesThePackChecks) {
    const SmallPack& p = GetParam();
    const Result r = Generate("7");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<TileLevelData> levels;
    Vorn::LevelListError error;
    ASSERT_TRUE(JsonHelper::TryFromJson(r.out, levels, error)) << error.ToString();
    // Writing the parsed levels again must give back the same text, which rules out extra spaces,
    // another field order and a final newline in one comparison.
    EXPECT_EQ(r.out, JsonHelper::ToJson(levels)) << "not the compact text, or a newline after it";
    // Stops here on a wrong count, because the lines below index level 0 and the first generated
    // level.
    ASSERT_EQ(levels.size(), static_cast<size_t>(p.count));

    Vorn::Testing::ExpectTutorial(levels[0]);
    Vorn::Testing::ExpectLessons(levels);
    Vorn::Testing::ExpectNoRepeatedPuzzle(levels);
    // Level 0 is the tutorial, which has its own check and is not held to the form of the designed
    // levels.
    for (size_t id = 1; id < levels.size(); ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const TileLevelData& level = levels[id];
        Vorn::Testing::ExpectDesignedLevel(level);
        // The upper limit binds the lessons too. The lower one starts at level 5, since the
        // lessons have fixed sizes of their own.
        EXPECT_TRUE(level.size.x <= p.maxSize.x && level.size.y <= p.maxSize.y);
        if (id >= kFirstGenerated) {
            EXPECT_TRUE(level.size.x >= p.minSize.x && level.size.y >= p.minSize.y);
        }
        EXPECT_LE(level.score, p.maxMoves);
        // Level 1 has only the tutorial before it, so comparing starts at level 2. Width and
        // height are compared separately: 7x7 after 6x8 would fail because the height falls.
        if (id >= 2) {
            EXPECT_GE(level.size.x, levels[id - 1].size.x);
            EXPECT_GE(level.size.y, levels[id - 1].size.y);
            EXPECT_GE(level.score, levels[id - 1].score);
        }
    }
    EXPECT_EQ(levels[1].score, 1);
    // The generated levels start from the smallest size and the moves of the last lesson.
    EXPECT_EQ(levels[kFirstGenerated].size, p.minSize);
    // The last lesson has two moves, so level 5 has two as well and the count climbs from there to
    // maxMoves.
    EXPECT_EQ(levels[kFirstGenerated].score, levels[kFirstGenerated - 1].score);
    // The last level must reach both limits exactly; staying below them is not enough.
    EXPECT_EQ(levels.back().size, p.maxSize);
    EXPECT_EQ(levels.back().score, p.maxMoves);
    Vorn::Testing::ExpectWinnableAndRising(levels);
}

TEST_P(GenerateSmallPackTest, WritesTheSameBytesToAFileAndPrintsThePackTable) {
    const Result text = Generate("7");
    ASSERT_EQ(text.status, 0) << text.err;
    const fs::path path = TempPath(std::string(GetParam().name) + ".json");
    // With -o the JSON goes to the file and standard output carries the table instead.
    const Result r = Generate("7", {"-o", path.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(path), text.out);

    // The table: a header, then one row per level that agrees with the file's levels.
    const std::vector<TileLevelData> levels = JsonHelper::FromJson(text.out);
    std::string table = GenerateCommand::kTableHeader;
    for (size_t id = 0; id < levels.size(); ++id) {
        // Each level is solved again here, so the printed figures must agree with the levels in
        // the file and not just with what the generator remembered.
        GenerateCommand::Level level{levels[id], Vorn::Tools::Solver::Solve(levels[id])};
        table += GenerateCommand::FormatRow(static_cast<int>(id), level) + "\n";
    }
    EXPECT_EQ(r.out, table);
    // The table above is built with the tool's own FormatRow, so a change there would go
    // unnoticed. This literal row of 24 characters, newline included, pins the format.
    EXPECT_EQ(r.out.substr(r.out.find("| 0 |")).substr(0, 24), "| 0 | 4x4 | 1 | 2 | 1 |\n");

    // The generated file is already in normal form: rewriting it in place changes no byte.
    const Result normalized = RunTool({"normalize", "-i", path.string()});
    EXPECT_EQ(normalized.status, 0) << normalized.err;
    EXPECT_EQ(ReadBytes(path), text.out);
    fs::remove(path);
}

// The three packs differ in which limits they set. The first keeps the default smallest size, the
// second starts from a larger one, and the third leaves no room to grow.
INSTANTIATE_TEST_SUITE_P(
    Table, GenerateSmallPackTest,
    testing::Values(SmallPack{"nine_levels",
                              {"-n", "9", "--max-size", "6x7", "--max-moves", "3", "--candidates",
                               "6"},
                              9,
                              {5, 6},
                              {6, 7},
                              3},
                    SmallPack{"eight_levels_from_6x6",
                              {"--count", "8", "--min-size", "6x6", "--max-size", "7x8",
                               "--max-moves", "4", "--candidates", "4"},
                              8,
                              {6, 6},
                              {7, 8},
                              4},
                    // Seven generated levels of one size and move count draw mirror images
                    // and turns of each other; the pack holds each puzzle once.
                    SmallPack{"twelve_levels_of_6x6",
                              {"-n", "12", "--min-size", "6x6", "--max-size", "6x6", "--max-moves",
                               "2", "--candidates", "10"},
                              12,
                              {6, 6},
                              {6, 6},
                              2}),
    [](const testing::TestParamInfo<SmallPack>& info) { return std::string(info.param.name); });

TEST(GenerateCommand, APackOfFiveOrFewerIsTheTutorialAndTheFirstLessons) {
    std::vector<TileLevelData> expected{GenerateCommand::Tutorial()};
    const std::vector<TileLevelData> lessons = GenerateCommand::Lessons();
    // The expected list grows by one level per round: the tutorial alone for 1, the tutorial and
    // the first lesson for 2, up to all four lessons for 5.
    for (size_t count = 1; count <= 5; ++count) {
        const Result r = RunTool({"generate", "--seed", "3", "-n", std::to_string(count)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, JsonHelper::ToJson(expected)) << count << " levels";
        // In the last round count is 5 and there is no lesson at index 4 to add.
        if (count <= lessons.size())
            expected.push_back(lessons[count - 1]);
    }
    // Without generated levels the last lesson's moves bind nothing.
    EXPECT_EQ(RunTool({"generate", "--seed", "3", "-n", "5", "--max-moves", "1"}).status, 0);
}

TEST(GenerateCommand, BadOptionsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"generate"},                                      // no seed
        {"generate", "--seed", "x"},                       // not a number
        {"generate", "--seed", "1", "-n", "0"},            // no levels
        {"generate", "--seed", "1", "--min-size", "4x4"},  // too small for walls
        {"generate", "--seed", "1", "--max-size", "8"},    // not WxH
        {"generate", "--seed", "1", "--min-size", "7x7", "--max-size", "6x9"},  // min > max
        {"generate", "--seed", "1", "--max-moves", "0"},
        {"generate", "--seed", "1", "--candidates", "0"},
        {"generate", "--seed", "1", "--bogus"},
        {"generate", "--seed", "1", "levels.json"},  // the output is given with -o
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        const Result r = RunTool(args);
        // Besides the status, each refusal has to say something on the error stream.
        EXPECT_EQ(r.status, LevelPackTool::kUsage) << joined;
        EXPECT_FALSE(r.err.empty()) << joined;
    }

    // In-process callers get the same refusal as a message.
    GenerateCommand::Options options;
    // Only the width is out of order, 7 against 6, while the height is fine. One bad side is
    // enough for a refusal.
    options.minSize = {7, 7};
    options.maxSize = {6, 9};
    // Starts with one level in it, so that the check for an empty pack proves Generate clears what
    // the caller passed in.
    std::vector<GenerateCommand::Level> pack(1);
    std::string error;
    EXPECT_FALSE(GenerateCommand::Generate(options, pack, error));
    EXPECT_TRUE(pack.empty());
    EXPECT_NE(error.find("bad options"), std::string::npos) << error;

    // Generated levels have at least the moves of the last lesson, which has two.
    const Result r = RunTool({"generate", "--seed", "1", "-n", "6", "--max-moves", "1"});
    EXPECT_EQ(r.status, LevelPackTool::kBadFile);
    EXPECT_NE(r.err.find("bad options"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(GenerateCommand, APackThatCannotBeMadeFailsWithStatusOneAndWritesNothing) {
    // Every two-move level has more than one position, so no candidate for level 5, the first
    // after the lessons, survives.
    const fs::path path = TempPath("never.json");
    const Result r =
        RunTool({"generate", "--seed", "1", "-n", "6", "--max-size", "5x6", "--max-moves", "2",
                 "--max-positions", "1", "--candidates", "2", "-o", path.string()});
    EXPECT_EQ(r.status, LevelPackTool::kBadFile);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "twinslide-levels: generate: level 5: no new 5x6 level of 2 moves, won with every "
              "star and no easier than level 4, found in 100 tries\n");
    // A failed search must not leave an empty or partial file at the output path.
    EXPECT_FALSE(fs::exists(path));
}

TEST(GenerateCommand, ChooseRisingNeverPicksAnEasierLevelAfterAHarderOne) {
    struct Case {
        const char* what;
        // One list of candidates per level, in pack order. A larger share means an easier level.
        std::vector<std::vector<double>> shares;
        // The index picked in each slot. It is empty when no choice keeps the shares from rising,
        // as with 0.5 followed by 0.9 or 0.6.
        std::vector<size_t> chosen;
    };
    // In the first case the ends are fixed at 1.0 and 0.3. Halfway between them is 0.65, so 0.6 is
    // taken over 0.4.
    const std::vector<Case> cases = {
        {"the closest to an even fall", {{1.0, 0.5}, {0.6, 0.4}, {0.3}}, {0, 0, 0}},
        // Level 2's 0.2 lies closer to the even fall than 0.05, but is easier than level 1.
        {"no rise after a forced drop", {{1.0}, {0.1}, {0.2, 0.05}, {0.04}}, {0, 0, 1, 0}},
        {"ties are allowed", {{0.5}, {0.5}}, {0, 0}},
        {"the first tie wins", {{0.5}, {0.4, 0.4}}, {0, 0}},
        {"one slot: its easiest", {{0.2, 0.7}}, {1}},
        {"every second level easier than the first", {{0.5}, {0.9, 0.6}}, {}},
        {"a slot without candidates", {{0.5}, {}}, {}},
        {"no slots", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GenerateCommand::ChooseRising(c.shares), c.chosen) << c.what;
    }
}

TEST(GenerateCommand, ParseSize) {
    struct Case {
        const char* text;
        std::optional<Size2> size;
    };
    // Both ends of the range are tried: 5 and 32 pass, 4 and 33 do not. The whole text must match,
    // with a small x and without spaces, signs or a third number.
    const std::vector<Case> cases = {
        {"8x12", Size2{8, 12}},  {"5x5", Size2{5, 5}},    {"32x32", Size2{32, 32}},
        {"4x5", std::nullopt},   {"5x33", std::nullopt},  {"8X12", std::nullopt},
        {"8x", std::nullopt},    {"x12", std::nullopt},   {"8x12x1", std::nullopt},
        {" 8x12", std::nullopt}, {"8x-12", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GenerateCommand::ParseSize(c.text), c.size) << c.text;
    }
}

}  // namespace
