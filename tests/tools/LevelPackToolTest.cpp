/*
 * Runs the level pack tool in-process on small files and checks its exit status, its two output
 * streams and the bytes left on disk. The fixture gives each test a folder of its own, so a test
 * can also list that folder and notice stray files. One example level, in a compact and a pretty
 * form, serves as expected result and as input. Bad files come from a table that is run through
 * each reading command. The last tests apply the tool and the shared pack checks to the level list
 * in the source tree.
 */
#include "tools/levelpack/LevelPackTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/JsonHelper.h"
#include "tests/tools/PackChecks.h"
#include "tools/levelpack/InfoCommand.h"

namespace {

namespace fs = std::filesystem;
using Vorn::TileLevelData;
using Vorn::Testing::Result;
using Vorn::Testing::RunTool;

// A suffix that keeps concurrent test runs (ctest -j) apart.
std::string Unique() {
    // Initialised on the first call only, so later calls in the same process return the same
    // suffix.
    static const std::string suffix = std::to_string(std::random_device{}());
    return suffix;
}
using Vorn::Tools::InfoCommand;
using Vorn::Tools::LevelPackTool;

// The exact text that normalize has to produce. It has no newline at the end: the tool adds one
// when printing but not when writing to a file.
constexpr const char* kExample =
    R"({"Items":[{"size":{"x":4,"y":4},"positions":[{"x":3,"y":0,"z":0},{"x":1,"y":2,"z":0}],)"
    R"("tiles":[2,0],"backTiles":[{"x":0,"y":1,"z":0}],"score":3}]})";

// The same level as kExample with spaces, line breaks and a final newline, so normalizing it must
// yield kExample.
constexpr const char* kPrettyExample = R"({
  "Items": [
    {
      "size": { "x": 4, "y": 4 },
      "positions": [ { "x": 3, "y": 0, "z": 0 }, { "x": 1, "y": 2, "z": 0 } ],
      "tiles": [ 2, 0 ],
      "backTiles": [ { "x": 0, "y": 1, "z": 0 } ],
      "score": 3
    }
  ]
}
)";

std::string ReadBytes(const fs::path& path) {
    // Without binary mode some platforms would translate line endings and hide a difference. A
    // missing file reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // Binary, so that NUL bytes and line breaks arrive unchanged. The stream closes when the
    // function returns, which means the data is in the file before the tool opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class LevelPackToolTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (std::string("twinslide-levelpack-") + info->test_suite_name() + "-" + info->name() +
                "-" + Unique());
        // Clears what an earlier run may have left, because Entries has to see only the files of
        // this test.
        fs::remove_all(dir_);
        // Parameterised tests have slashes in their suite and test names, which makes this path
        // several folders deep; create_directory would fail on the missing parents.
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path File(const std::string& name, const std::string& bytes) {
        fs::path path = dir_ / name;
        WriteBytes(path, bytes);
        return path;
    }

    std::set<std::string> Entries() const {
        // A directory is listed in no particular order; the set makes the result comparable.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path dir_;
};

TEST_F(LevelPackToolTest, NormalizePrintsTheCompactTextAndANewline) {
    const fs::path path = File("pretty.json", kPrettyExample);
    Result r = RunTool({"normalize", path.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(kExample) + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes(path), kPrettyExample);  // without -i the file is not touched

    // Input that is already compact comes out the same, so the output does not depend on how the
    // file was laid out.
    const fs::path compact = File("compact.json", kExample);
    r = RunTool({"normalize", compact.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(kExample) + "\n");
}

TEST_F(LevelPackToolTest, NormalizeInPlaceRewritesAPrettyFileToTheCompactText) {
    const fs::path path = File("pretty.json", kPrettyExample);
    for (const char* flag : {"-i", "--in-place"}) {
        // Written anew in each round, since the first flag has already made the file compact and
        // the second would have nothing left to do.
        WriteBytes(path, kPrettyExample);
        Result r = RunTool({"normalize", flag, path.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadBytes(path), kExample);
        // An exact listing, so a helper file that stays behind under any name fails the test.
        EXPECT_EQ(Entries(), std::set<std::string>{"pretty.json"});  // no temp file left
    }
    // Idempotent, and the option may follow the file.
    Result r = RunTool({"normalize", path.string(), "-i"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(path), kExample);
}

TEST_F(LevelPackToolTest, NormalizeInPlaceTakesARelativePath) {
    const fs::path path = File("relative.json", kPrettyExample);
    const fs::path previous = fs::current_path();
    // A bare file name has no folder part, so anything the tool writes next to the file must cope
    // with an empty parent path.
    fs::current_path(dir_);
    Result r = RunTool({"normalize", "-i", "relative.json"});
    // The working directory belongs to the whole process. It is restored before the checks, so
    // that later tests do not run in a folder that TearDown removes.
    fs::current_path(previous);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(path), kExample);
}

TEST_F(LevelPackToolTest, NormalizeInPlaceThroughASymbolicLinkRewritesTheFileAndKeepsTheLink) {
    const fs::path real = File("real.json", kPrettyExample);
    const fs::path link = dir_ / "link.json";
    fs::create_symlink(real, link);
    Result r = RunTool({"normalize", "-i", link.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    // Replacing the path that was given would turn the link into a plain file and leave the real
    // one pretty. The two checks together rule that out.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), kExample);
}

struct BadFile {
    const char* name;
    // A string and not a char pointer, because one case holds a NUL byte in the middle and a
    // pointer would lose what follows it.
    std::string bytes;
    const char* where;  // what the message must say about the place
};

// Lets GoogleTest show the case by name in failure messages.
void PrintTo(const BadFile& bad, std::ostream* os) {
    *os << bad.name;
}

// Joins the temporary folder of the base fixture with a table parameter, which TEST_P needs and a
// plain fixture does not offer.
class LevelPackToolBadFileTest : public LevelPackToolTest,
                                 public testing::WithParamInterface<BadFile> {};

TEST_P(LevelPackToolBadFileTest, GetsStatusOneAMessageNamingFileAndPlaceAndIsLeftUntouched) {
    const BadFile& bad = GetParam();
    const fs::path path = File("bad.json", bad.bytes);
    // The in-place form is the one that could do damage; the other two show that the commands
    // share the same reading and the same message. args is a copy, so the path can be appended to
    // it.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"normalize", "-i"}, std::vector<std::string>{"normalize"},
          std::vector<std::string>{"info"}}) {
        args.push_back(path.string());
        Result r = RunTool(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.out, "");
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(r.err.rfind("twinslide-levels: " + path.string() + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(bad.where), std::string::npos) << r.err;
        EXPECT_EQ(r.err.back(), '\n');
        // Exactly one newline, at the end: the message stays on one line even when the file has
        // several.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(ReadBytes(path), bad.bytes);
        EXPECT_EQ(Entries(), std::set<std::string>{"bad.json"});
    }
}

// Lines and columns count from 1, bytes and levels from 0. In "syntax" the third line starts at
// byte 15, and the stray brace in column 14 is byte 15 + 13 = 28. In "nul_then_garbage" the list
// takes up bytes 0 to 11, which puts the NUL at byte 12, column 13. The last case holds a number
// that still fits 32 bits and is refused as a coordinate all the same.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelPackToolBadFileTest,
    testing::Values(BadFile{"empty", "", "line 1, column 1 (byte 0): empty text"},
                    BadFile{"syntax", "{\n  \"Items\": [\n    {\"size\": }\n  ]\n}\n",
                            "line 3, column 14 (byte 28): "},
                    BadFile{"not_a_list", R"({"levels":[]})", "Items: missing"},
                    BadFile{"bad_field", std::string(R"({"Items":[{},{"size":{"x":4,"y":4.5}}]})"),
                            "level 1, size.y: not a 32-bit integer: 4.5"},
                    BadFile{"mismatch", R"({"Items":[{"positions":[{}]}]})",
                            "level 0, tiles: 0 tile ids for 1 positions"},
                    // `normalize -i` would have rewritten these as clean lists.
                    BadFile{"nul_then_garbage",
                            std::string(R"({"Items":[]})") + '\0' + "not levels at all",
                            "line 1, column 13 (byte 12): a NUL byte"},
                    BadFile{"cell_near_int32_max",
                            R"({"Items":[{"positions":[{"x":2147483646,"y":0}],"tiles":[1]}]})",
                            "level 0, positions[0].x: a cell coordinate outside"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(LevelPackToolTest, MissingOrUnreadableFileGetsStatusOne) {
    const fs::path missing = dir_ / "missing.json";
    for (const char* command : {"normalize", "info"}) {
        Result r = RunTool({command, missing.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "twinslide-levels: " + missing.string() + ": cannot read: no such file\n");
    }
    // Rewriting in place must not create the file it failed to read.
    Result r = RunTool({"normalize", "-i", missing.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(missing));

    // Nor may it create the folder that such a file would be in.
    r = RunTool({"normalize", "-i", (dir_ / "no-folder" / "x.json").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(dir_ / "no-folder"));

    // A directory exists but cannot be read as a file, so it gets a message of its own.
    r = RunTool({"info", dir_.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "twinslide-levels: " + dir_.string() + ": cannot read: is a directory\n");
}

TEST_F(LevelPackToolTest, UsageErrorsGetStatusTwo) {
    // A valid file, so that nothing but the command line can be the reason for the failure. Status
    // 2 keeps this apart from status 1, which stands for a file that cannot be used.
    const std::string path = File("ok.json", kExample).string();
    const std::vector<std::vector<std::string>> cases = {
        {},                                 // no command
        {"bogus"},                          // unknown command
        {"normalize"},                      // FILE missing
        {"info"},                           // FILE missing
        {"normalize", "-x", path},          // unknown option
        {"info", "-i", path},               // -i belongs to normalize
        {"info", path, "extra"},            // one FILE only
        {"normalize", path, "info", path},  // one command only
        {"--bogus"},
    };
    for (const auto& args : cases) {
        Result r = RunTool(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_FALSE(r.err.empty()) << joined;
    }
    // None of the refused calls got as far as rewriting the file.
    EXPECT_EQ(ReadBytes(path), kExample);
}

TEST_F(LevelPackToolTest, HelpOnTheToolAndOnEachCommand) {
    Result r = RunTool({"--help"});
    // Asking for help is a success and prints to standard output, unlike a usage error.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("normalize"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("info"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("generate"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Exit status"), std::string::npos) << r.out;

    r = RunTool({"normalize", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--in-place"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("FILE"), std::string::npos) << r.out;

    r = RunTool({"info", "-h"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("FILE"), std::string::npos) << r.out;

    r = RunTool({"generate", "--help"});
    EXPECT_EQ(r.status, 0);
    // The long names have to appear in the help text, so renaming or dropping an option also means
    // changing this list.
    for (const char* option : {"--seed", "--count", "--min-size", "--max-size", "--max-moves",
                               "--candidates", "--max-positions", "--output"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    }
}

TEST_F(LevelPackToolTest, InfoPrintsOneLinePerLevel) {
    // Three levels for three situations: a repeated tile id, a level with no fields at all, and
    // ids of -1 and 10 without any floor.
    const std::string text = std::string(R"({"Items":[)") +
                             R"({"size":{"x":4,"y":4},"positions":[{"x":3,"y":0,"z":0},)"
                             R"({"x":1,"y":2,"z":0},{"x":2,"y":2,"z":0}],"tiles":[2,0,2],)"
                             R"("backTiles":[{"x":0,"y":1,"z":0}],"score":3},{},)"
                             R"({"size":{"x":12,"y":20},"positions":[{},{}],"tiles":[-1,10]}]})";
    const fs::path path = File("levels.json", text);
    Result r = RunTool({"info", path.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Tiles are grouped as id:count with the ids in rising order, so [2,0,2] becomes 0:1 2:2. A
    // level without tiles shows a dash, and its missing fields count as zero.
    EXPECT_EQ(r.out,
              "0  4x4  tiles 0:1 2:2  floor 1  moves 3\n"
              "1  0x0  tiles -  floor 0  moves 0\n"
              "2  12x20  tiles -1:1 10:1  floor 0  moves 0\n");

    // An empty list is valid: no lines and status 0.
    r = RunTool({"info", File("none.json", R"({"Items":[]})").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(LevelPackToolTest, RunTakesMainStyleArguments) {
    const std::string path = File("pretty.json", kPrettyExample).string();
    // The program name comes first and is not treated as a command. The count passed below is 3,
    // which leaves out the closing null pointer.
    const char* argv[] = {"twinslide-levels", "normalize", path.c_str(), nullptr};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(LevelPackTool::Run(3, argv, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), std::string(kExample) + "\n");
}

// The shipped level list: reads cleanly and is stored in the exact compact text (one line, no
// trailing newline).
TEST(ShippedLevelsTest, ReadCleanlyAndNormalizeToThemselves) {
    const fs::path path = fs::path(TWINSLIDE_SOURCE_DIR) / "assets" / "levels.json";
    const std::string bytes = ReadBytes(path);
    // ReadBytes gives an empty string for a missing file, so this catches a wrong path before the
    // comparisons.
    ASSERT_FALSE(bytes.empty()) << path;

    Result r = RunTool({"normalize", path.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, bytes + "\n");

    // The in-place run works on a copy, so that the test cannot change the list in the source
    // tree.
    const fs::path copy =
        fs::temp_directory_path() / ("twinslide-shipped-levels-" + Unique() + ".json");
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    r = RunTool({"normalize", "-i", copy.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(copy), bytes);
    fs::remove(copy);

    r = RunTool({"info", path.string()});
    EXPECT_EQ(r.status, 0) << r.err;
}

// The pack: the tutorial, then 29 levels that grow from 5 x 5 to 8 x 12 and from one move to
// six or seven, each in the form a capture writes.
TEST(ShippedLevelsTest, AreTheTutorialThenGrowingDesignedLevels) {
    const std::string bytes = ReadBytes(fs::path(TWINSLIDE_SOURCE_DIR) / "assets" / "levels.json");
    const std::vector<TileLevelData> levels = JsonHelper::FromJson(bytes);
    // Guards the indexing of the first levels and the last one below.
    ASSERT_EQ(levels.size(), 30u);
    {
        // The braces end the trace here, so failures in the loop are not also labelled as level 0.
        SCOPED_TRACE("level 0");
        Vorn::Testing::ExpectTutorial(levels[0]);
    }
    for (size_t id = 1; id < levels.size(); ++id) {
        const TileLevelData& level = levels[id];
        const TileLevelData& before = levels[id - 1];
        SCOPED_TRACE("level " + std::to_string(id));
        Vorn::Testing::ExpectDesignedLevel(level);
        // These are bounds for each level alone; that the levels grow follows from the comparison
        // with the one before.
        EXPECT_TRUE(level.size.x >= 4 && level.size.x <= 8 && level.size.y >= 4 &&
                    level.size.y <= 12)
            << level.size.x << "x" << level.size.y;
        EXPECT_TRUE(level.score >= 1 && level.score <= 7) << level.score << " moves";
        // The tutorial is not part of the growth, so level 1 is not measured against it.
        if (id >= 2) {
            EXPECT_GE(level.size.x, before.size.x);
            EXPECT_GE(level.size.y, before.size.y);
            EXPECT_GE(level.score, before.score);
        }
    }
    EXPECT_EQ(levels[1].score, 1);
    EXPECT_EQ(levels.back().size, (Vorn::Size2{8, 12}));
    // With the limit of 7 in the loop, this leaves six or seven moves for the last level.
    EXPECT_GE(levels.back().score, 6);
}

TEST(InfoCommandTest, FormatLine) {
    TileLevelData level;
    level.size = {5, 6};
    // Contents do not matter here: the positions only match the four tiles in number, and the two
    // floor cells are only counted.
    level.positions = {{}, {}, {}, {}};
    level.tiles = {3, 0, 0, 1};
    level.backTiles = {{}, {}};
    level.score = 4;
    // The ids 3, 0, 0, 1 come out sorted and counted, and the first number is the index passed in,
    // not something stored in the level.
    EXPECT_EQ(InfoCommand::FormatLine(7, level), "7  5x6  tiles 0:2 1:1 3:1  floor 2  moves 4");
}

}  // namespace
