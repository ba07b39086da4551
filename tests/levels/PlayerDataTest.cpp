/*
 * Checks that PlayerData turns typed values and integer lists into preference entries and back,
 * and that its setters leave no write waiting for a flush. PlayerData takes no store argument and
 * finds one through the current Context, so a ContextScope must be open while a test expects to
 * reach a store. The fixture puts an in-memory store and a log sink into such a context, which
 * lets a test write a raw entry and read it through PlayerData, or the reverse. Two tests build
 * their own context, one without a store and one over a SQLite file.
 */
#include "levels/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/SqlitePreferences.h"
#include "tests/platform/storage/TempFolder.h"

using Vorn::PlayerData;
using namespace Vorn::Platform;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// The scope refers to the context, so the context is declared before it and destroyed after it.
// The log sink comes from its member initializer and therefore exists before the constructor body
// hands it to the context.
class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() : scope(context) {
        context.log.AddSink(log);
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. The
        // context owns the store and the tests only borrow it, so replacing context.preferences
        // would leave the pointer dangling.
        auto memory = std::make_unique<MemoryPreferences>();
        store = memory.get();
        context.preferences = std::move(memory);
    }

    Context context;
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    ContextScope scope;
    MemoryPreferences* store = nullptr;
};

TEST_F(PlayerDataTest, ListsEncodeAsDecimalsJoinedBySeparator) {
    struct Case {
        std::vector<int> list;
        char separator;
        const char* text;
    };
    // An empty list encodes as empty text, and the separator stands only between numbers, so {7}
    // gives "7" with nothing after it. The last row covers both ends of the int range.
    const Case cases[] = {
        {{}, ':', ""},
        {{7}, ':', "7"},
        {{3, 0, -12}, ':', "3:0:-12"},
        {{5, 6}, ';', "5;6"},
        {{INT_MIN, INT_MAX}, ',', "-2147483648,2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlayerData::GetStringByListInt(c.list, c.separator), c.text);
    }
    EXPECT_EQ(store->flushCount(), 0) << "encoding touches no store";
    EXPECT_FALSE(store->unflushedWrites());
}

// Decoding keeps every piece that is a decimal 32-bit integer and skips the rest.
TEST_F(PlayerDataTest, ListsDecodeOnlyDecimalPieces) {
    struct Case {
        const char* text;
        char separator;
        std::vector<int> list;
    };
    // A piece counts only if the whole of it is a number: "3y" is dropped, not read as 3, and a
    // space or a plus sign spoils a piece too. Out-of-range values are dropped rather than
    // clamped, so of 2147483647 and 2147483648 only the first stays. Leading zeros are accepted,
    // and "007" reads as 7.
    const Case cases[] = {
        {"10,20,30", ',', {10, 20, 30}},
        {"", ',', {}},
        {"7", ',', {7}},
        {"3:0:-12", ':', {3, 0, -12}},
        {"1,,2", ',', {1, 2}},
        {",5,", ',', {5}},
        {",", ',', {}},
        {"x,2,3y,4", ',', {2, 4}},
        {" 3,4 ,+5,-,--6,1.5", ',', {}},
        {"007,-0", ',', {7, 0}},
        {"2147483647,2147483648,-2147483648,-2147483649", ',', {INT_MAX, INT_MIN}},
        {"99999999999999999999,1", ',', {1}},
        {"5;6", ',', {}},  // the wrong separator leaves one piece that is not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // From the stored text, and from the default when the key is missing.
        store->SetString("list", c.text);
        // The default "999" would decode to {999}, so it shows up if the stored text is passed
        // over. This matters most for the row with empty text, which must give an empty list and
        // not the default.
        EXPECT_THAT(PlayerData::GetListInt("list", "999", c.separator), ElementsAreArray(c.list));
        EXPECT_THAT(PlayerData::GetListInt("missing", c.text, c.separator),
                    ElementsAreArray(c.list));
    }
}

TEST_F(PlayerDataTest, SetListIntStoresTheTextAndReadsBackUnchanged) {
    // The empty list is left to the end of the test, where the stored text and the default have to
    // be told apart.
    const std::vector<std::vector<int>> lists = {{5, 6}, {0}, {-1, 0, 1}, {INT_MIN, 42, INT_MAX}};
    for (const auto& list : lists) {
        // None of these characters can occur inside a decimal integer, which is what makes the
        // round trip exact. The same key is overwritten on each pass, so the read has to use the
        // separator of the latest write.
        for (char separator : {';', ':', ',', '|'}) {
            PlayerData::SetListInt("lastLevels", list, separator);
            EXPECT_EQ(store->GetString("lastLevels"),
                      PlayerData::GetStringByListInt(list, separator));
            EXPECT_EQ(PlayerData::GetListInt("lastLevels", "", separator), list);
        }
    }
    PlayerData::SetListInt("pair", {5, 6}, ';');
    EXPECT_EQ(store->GetString("pair"), "5;6");
    PlayerData::SetListInt("none", {}, ';');
    EXPECT_EQ(store->GetString("none"), "");
    // Stored empty text is a value, not a missing key; otherwise the default would come back as
    // {1, 2}.
    EXPECT_TRUE(PlayerData::GetListInt("none", "1;2", ';').empty());
}

TEST_F(PlayerDataTest, BoolIsTrueExactlyWhenTheStoredIntegerIsOne) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool defaultValue;
        bool expected;
    };
    MemoryPreferences& s = *store;
    // The rows share the key "b", so each one first puts it into the state it needs. In the rows
    // with a stored integer the default is the opposite of the expected result, so a getter that
    // fell back to the default would fail there.
    const Case cases[] = {
        {"stored 1", [&] { s.SetInt("b", 1); }, false, true},
        {"stored 0", [&] { s.SetInt("b", 0); }, true, false},
        {"stored 2", [&] { s.SetInt("b", 2); }, true, false},
        {"stored -1", [&] { s.SetInt("b", -1); }, true, false},
        {"missing, default true", [&] { s.DeleteKey("b"); }, true, true},
        {"missing, default false", [&] { s.DeleteKey("b"); }, false, false},
        // Not an integer, so the default applies.
        {"stored float 1", [&] { s.SetFloat("b", 1.0f); }, false, false},
        {"stored text 1", [&] { s.SetString("b", "1"); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        EXPECT_EQ(PlayerData::GetBool("b", c.defaultValue), c.expected);
    }
    // SetBool writes the integers 1 and 0, the form that GetBool reads back.
    PlayerData::SetBool("GDPR_Accepted", true);
    EXPECT_EQ(store->GetInt("GDPR_Accepted"), 1);
    PlayerData::SetBool("GDPR_Accepted", false);
    EXPECT_EQ(store->GetInt("GDPR_Accepted"), 0);
}

TEST_F(PlayerDataTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    EXPECT_EQ(PlayerData::GetInt("levelStars_0_0", -1), -1);
    EXPECT_EQ(PlayerData::GetFloat("musicVol", 0.8f), 0.8f);
    EXPECT_EQ(PlayerData::GetString("savedLevels", "shipped"), "shipped");

    PlayerData::SetInt("levelStars_0_0", 2);
    PlayerData::SetFloat("musicVol", 0.25f);
    PlayerData::SetString("savedLevels", "");
    EXPECT_EQ(PlayerData::GetInt("levelStars_0_0", -1), 2);
    EXPECT_EQ(PlayerData::GetFloat("musicVol", 0.8f), 0.25f);
    EXPECT_EQ(PlayerData::GetString("savedLevels", "shipped"), "") << "stored empty text wins";

    // The key exists but holds an integer 2, and the float getter gives its default instead of
    // converting to 2.0. The next two lines do the same for a float read as text and for text read
    // as an integer.
    EXPECT_EQ(PlayerData::GetFloat("levelStars_0_0", 9.5f), 9.5f);
    EXPECT_EQ(PlayerData::GetString("musicVol", "d"), "d");
    EXPECT_EQ(PlayerData::GetInt("savedLevels", 4), 4);
}

TEST_F(PlayerDataTest, EverySetterFlushesItsWriteAndSaveFlushes) {
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"SetInt", [] { PlayerData::SetInt("k", 1); }},
        {"SetFloat", [] { PlayerData::SetFloat("k", 1.5f); }},
        {"SetString", [] { PlayerData::SetString("k", "v"); }},
        {"SetBool", [] { PlayerData::SetBool("k", true); }},
        {"SetListInt",
         [] {
             PlayerData::SetListInt("k", {1, 2}, ':');
         }},
        {"Save", [] { PlayerData::Save(); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        // The store lives on through the loop and its count keeps growing, so each call is
        // measured against the count just before it.
        const int before = store->flushCount();
        set();
        // Exactly one more: a setter built on another setter must not flush twice, and Save
        // flushes even with no write pending.
        EXPECT_EQ(store->flushCount(), before + 1);
        // This pins the order inside the setter. A flush made before the write would also raise
        // the count by one, but would leave the write pending.
        EXPECT_EQ(store->unflushedWrites(), 0);
    }
}

TEST_F(PlayerDataTest, FailedFlushIsNotTheCallersProblem) {
    // With flushes failing, the setter still returns normally and the new value can be read at
    // once; the failure appears only in the log.
    store->failFlushes(true);
    PlayerData::SetInt("levelAttempts_0_0", 3);
    EXPECT_EQ(PlayerData::GetInt("levelAttempts_0_0", 0), 3);
    EXPECT_TRUE(log->Contains("flush failed"));
}

TEST(PlayerDataWithoutStore, ReadsGiveDefaultsAndWritesAreDroppedWithOneLineEach) {
    // A context without a store: the log can be watched.
    Context context;
    auto log = std::make_shared<CaptureLogSink>();
    context.log.AddSink(log);
    {
        // The inner block closes this scope before the last part of the test, which needs no
        // context to be current.
        ContextScope scope(context);
        PlayerData::SetInt("levelStars_0_0", 3);
        PlayerData::SetListInt("list", {1}, ',');
        PlayerData::Save();
        EXPECT_EQ(PlayerData::GetInt("levelStars_0_0", -1), -1);
        EXPECT_TRUE(PlayerData::GetBool("b", true));
        EXPECT_EQ(PlayerData::GetString("s", "d"), "d");
        // The default text goes through the same decoding even when there is no store to ask.
        EXPECT_EQ(PlayerData::GetListInt("list", "4,5", ','), (std::vector<int>{4, 5}));
        // Three writing calls give three lines and the four reads add none. The assertion stops
        // the test here because the lines are indexed next. The list setter must report under its
        // own name, not that of a setter it may use.
        ASSERT_EQ(log->lines.size(), 3u);
        EXPECT_THAT(log->lines[0], HasSubstr("SetInt(\"levelStars_0_0\")"));
        EXPECT_THAT(log->lines[1], HasSubstr("SetListInt(\"list\")"));
        EXPECT_THAT(log->lines[2], HasSubstr("Save()"));
    }
    // No context at all (the line goes to stderr).
    ASSERT_EQ(Context::current(), nullptr);
    PlayerData::SetFloat("musicVol", 0.5f);
    EXPECT_EQ(PlayerData::GetFloat("musicVol", 0.75f), 0.75f);
}

// Through the real store: when a setter returns, another reader of the file sees the value.
TEST(PlayerDataOnDisk, SetterReturnsWithTheValueOnDisk) {
    // Declared first so that it is destroyed last, after both stores that use a file inside it.
    Vorn::Testing::TempFolder temp;
    Context context;
    ContextScope scope(context);
    context.preferences = std::make_unique<SqlitePreferences>(temp / "prefs.db");

    PlayerData::SetInt("levelBestTime_0_2", 41);
    PlayerData::SetListInt("list", {3, 0, -12}, ':');
    // Opened while the writing store is still alive, so a value held back until that store closes
    // would be missed here.
    SqlitePreferences reader(temp / "prefs.db");
    EXPECT_EQ(reader.GetInt("levelBestTime_0_2"), 41);
    EXPECT_EQ(reader.GetString("list"), "3:0:-12");
}

}  // namespace
