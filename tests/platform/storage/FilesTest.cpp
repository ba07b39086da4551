/*
 * Exercises file access rooted at a data folder against a real file system, with a fresh temporary
 * folder for each test. The tests write, append, move and name files through the fixture's store,
 * then check the outcome by reading back through it or by looking at the disk directly. Failures
 * are checked on three sides: the result converts to false, its error names the path, and what was
 * there before stays unchanged. Relative paths resolve under the data folder, and absolute ones
 * bypass it.
 */
#include "platform/storage/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "tests/ReadFile.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn::Platform;
using ::testing::HasSubstr;
namespace fs = std::filesystem;
using Vorn::Testing::ReadFile;

namespace {

// Lists everything below the folder as relative paths, subfolders included, so that an exact
// comparison also exposes a stray file nobody expected. Directory iteration has no specified
// order, hence the sort before returning.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    // Must stay declared before the store: members are built in declaration order and the store's
    // initializer uses this path. Destruction runs in reverse, so the folder outlives the store.
    Vorn::Testing::TempFolder temp;
    Files files{temp / "data"};
};

TEST_F(FilesTest, ConstructorCreatesTheFolderAndItsParents) {
    const Files nested(temp / "a" / "b" / "c");
    EXPECT_TRUE(fs::is_directory(temp / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(files.dataFolder()));
}

TEST_F(FilesTest, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    // The explicit length, 4 + 3 + 4 + 1 = 12, carries the bytes past the embedded NUL; built from
    // the pointer alone, the string would end after "head".
    const std::string binary("head\0\xff\x01tail\n", 12);
    ASSERT_TRUE(files.WriteAtomic("sub/dir/level.bin", binary)) << "first write";
    std::string read;
    ASSERT_TRUE(files.Read("sub/dir/level.bin", read));
    EXPECT_EQ(read, binary);

    // A shorter second write must not leave a tail of the first.
    ASSERT_TRUE(files.WriteAtomic("sub/dir/level.bin", "new"));
    ASSERT_TRUE(files.Read("sub/dir/level.bin", read));
    EXPECT_EQ(read, "new");
    EXPECT_EQ(ReadFile(files.dataFolder() / "sub/dir/level.bin"), "new");

    // Empty content is a successful write and a successful read, and the read has to clear the
    // "new" still held in the string.
    ASSERT_TRUE(files.WriteAtomic("empty.txt", ""));
    ASSERT_TRUE(files.Read("empty.txt", read));
    EXPECT_EQ(read, "");

    EXPECT_EQ(Entries(files.dataFolder()),
              (std::vector<std::string>{"empty.txt", "sub", "sub/dir", "sub/dir/level.bin"}));
}

TEST_F(FilesTest, FailuresNameTheFileAndTheOsError) {
    // A non-empty marker makes it visible that a failed read leaves the caller's string alone; an
    // empty one could not tell untouched from cleared.
    std::string read = "untouched";
    FileResult missing = files.Read("nope.json", read);
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.error, HasSubstr((files.dataFolder() / "nope.json").string()));
    EXPECT_THAT(missing.error, HasSubstr("No such file or directory"));
    EXPECT_EQ(read, "untouched");

    // The inner folder gives the later listing something to lose, should the refused write over
    // "folder" remove or replace it.
    fs::create_directories(files.dataFolder() / "folder" / "inside");
    FileResult directory = files.Read("folder", read);
    EXPECT_FALSE(directory);
    EXPECT_THAT(directory.error, HasSubstr("Is a directory"));

    // Neither a pipe nor a device is read: one would hang the opening, the other never end.
    ASSERT_EQ(::mkfifo((files.dataFolder() / "pipe").c_str(), 0600), 0);
    for (const fs::path& odd : {fs::path("pipe"), fs::path("/dev/zero")}) {
        FileResult refused = files.Read(odd, read);
        EXPECT_FALSE(refused) << odd;
        EXPECT_THAT(refused.error, HasSubstr("not a regular file")) << odd;
        EXPECT_EQ(read, "untouched");
    }
    // The pipe has to go before the listing below, which expects exactly the folder and its inner
    // one.
    fs::remove(files.dataFolder() / "pipe");

    // Writing over a folder fails at the rename; the folder and its content stay, and the
    // temporary file is cleaned up.
    FileResult overFolder = files.WriteAtomic("folder", "bytes");
    EXPECT_FALSE(overFolder);
    EXPECT_THAT(overFolder.error, HasSubstr((files.dataFolder() / "folder").string()));
    EXPECT_THAT(overFolder.error, HasSubstr("Is a directory"));
    EXPECT_EQ(Entries(files.dataFolder()), (std::vector<std::string>{"folder", "folder/inside"}));

    // A regular file where a parent folder should be.
    ASSERT_TRUE(files.WriteAtomic("blocker", "x"));
    FileResult underFile = files.WriteAtomic("blocker/child.txt", "bytes");
    EXPECT_FALSE(underFile);
    EXPECT_THAT(underFile.error, HasSubstr("blocker"));
    FileResult appendUnderFile = files.Append("blocker/child.txt", "bytes");
    EXPECT_FALSE(appendUnderFile);
    EXPECT_THAT(appendUnderFile.error, HasSubstr("blocker"));
    // Neither refused call may have replaced or extended the file that stood in the way.
    ASSERT_TRUE(files.Read("blocker", read));
    EXPECT_EQ(read, "x");
}

TEST_F(FilesTest, AppendCreatesThenExtends) {
    // Neither the file nor its "logs" folder exists yet, so the first append has to create both;
    // the second must add after the first line.
    ASSERT_TRUE(files.Append("logs/events.jsonl", "{\"a\":1}\n"));
    ASSERT_TRUE(files.Append("logs/events.jsonl", "{\"b\":2}\n"));
    std::string read;
    ASSERT_TRUE(files.Read("logs/events.jsonl", read));
    EXPECT_EQ(read, "{\"a\":1}\n{\"b\":2}\n");
}

TEST_F(FilesTest, MoveRenamesButNeverOverwrites) {
    ASSERT_TRUE(files.WriteAtomic("a.db", "old"));
    ASSERT_TRUE(files.WriteAtomic("b.db", "keep"));

    FileResult onto = files.Move("a.db", "b.db");
    EXPECT_FALSE(onto);
    EXPECT_THAT(onto.error, HasSubstr("a.db"));
    EXPECT_THAT(onto.error, HasSubstr("b.db"));
    std::string read;
    ASSERT_TRUE(files.Read("a.db", read));
    EXPECT_EQ(read, "old");
    ASSERT_TRUE(files.Read("b.db", read));
    EXPECT_EQ(read, "keep");

    // The "aside" folder does not exist beforehand, so the move must create the target's parent as
    // well.
    ASSERT_TRUE(files.Move("a.db", "aside/a-damaged.db"));
    EXPECT_FALSE(files.Exists("a.db"));
    ASSERT_TRUE(files.Read("aside/a-damaged.db", read));
    EXPECT_EQ(read, "old");

    // The source went away with the successful move above, which makes this the missing-source
    // case; the target name is free, so it cannot be the cause.
    FileResult missing = files.Move("a.db", "c.db");
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.error, HasSubstr("a.db"));
    EXPECT_THAT(missing.error, HasSubstr("No such file or directory"));
}

TEST_F(FilesTest, RelativePathsStayInsideTheFolderAbsolutePathsAreTakenAsGiven) {
    // Paths compare by their text, not by the file they lead to, so equality here requires the
    // ".." to be folded away. No "x" folder exists to be walked through.
    EXPECT_EQ(files.Resolve("x/../y.txt"), files.dataFolder() / "y.txt");
    const fs::path outside = temp / "outside.txt";
    EXPECT_EQ(files.Resolve(outside), outside);

    std::string read;
    // Both spellings lead to the same file: in the second, "sub/.." cancels out and leaves
    // "../outside.txt", one level above the data folder. A check of only the leading component
    // would miss it.
    for (const char* escaping : {"../outside.txt", "sub/../../outside.txt"}) {
        SCOPED_TRACE(escaping);
        EXPECT_THAT(files.WriteAtomic(escaping, "x").error, HasSubstr("outside the data folder"));
        EXPECT_FALSE(files.Append(escaping, "x"));
        EXPECT_FALSE(files.Read(escaping, read));
        EXPECT_FALSE(files.Exists(escaping));
    }
    EXPECT_FALSE(fs::exists(outside));

    ASSERT_TRUE(files.WriteAtomic(outside, "absolute"));
    ASSERT_TRUE(files.Read(outside, read));
    EXPECT_EQ(read, "absolute");
}

// The stamp is the current UTC time, and a name already taken gets "-2", "-3", ...
TEST_F(FilesTest, TimeStampedNamesAreUtcAndUnique) {
    const std::regex shape(R"(levels-(\d{8}-\d{6})\.json)");
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto before = std::chrono::system_clock::now();
        const fs::path first = files.TimeStampedName("levels", "json");
        std::smatch match;
        const std::string firstName = first.string();
        ASSERT_TRUE(std::regex_match(firstName, match, shape)) << firstName;

        // Zeroed first because strptime fills in just the fields its format names.
        std::tm parts{};
        ASSERT_TRUE(strptime(match[1].str().c_str(), "%Y%m%d-%H%M%S", &parts));
        // timegm reads the fields as UTC, where mktime would apply the local time zone and shift
        // the result by its offset.
        const auto stamped = std::chrono::system_clock::from_time_t(timegm(&parts));
        // The stamp drops fractions of a second, so it can lie before the call: at 10.9 s it says
        // 10, a difference of -0.9 s. Hence the absolute value and the slack.
        EXPECT_LE(std::chrono::abs(stamped - before), std::chrono::seconds(2)) << firstName;

        // A name counts as taken once its file exists, so each one is written before the next is
        // asked for.
        ASSERT_TRUE(files.WriteAtomic(first, "1"));
        // The extension is given with its dot here and without it elsewhere; both must yield a
        // single dot.
        const fs::path second = files.TimeStampedName("levels", ".json");
        ASSERT_TRUE(files.WriteAtomic(second, "2"));
        const fs::path third = files.TimeStampedName("levels", "json");
        // Cuts the 5 characters of ".json": 27 characters become the 22 of prefix and stamp.
        const std::string stem = firstName.substr(0, firstName.size() - 5);
        if (second.string().rfind(stem, 0) != 0 || third.string().rfind(stem, 0) != 0) {
            continue;  // the clock passed a second between the calls; try again
        }
        EXPECT_EQ(second, stem + "-2.json");
        EXPECT_EQ(third, stem + "-3.json");
        // With an empty extension the name must not end in a dangling dot.
        EXPECT_EQ(files.TimeStampedName("shot", "").string().find('.'), std::string::npos);
        return;
    }
    FAIL() << "the clock kept passing a second between calls";
}

}  // namespace
