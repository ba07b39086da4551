#include "platform/storage/SqlitePreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "tests/ReadFile.h"
#include "tests/platform/storage/KilledChild.h"
#include "tests/platform/storage/TempFolder.h"

using namespace Vorn::Platform;
using ::testing::HasSubstr;
namespace fs = std::filesystem;
using Vorn::Testing::ReadFile;

namespace {

void Spit(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a database file through a connection of the test's own.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class SqlitePreferencesTest : public ::testing::Test {
protected:
    SqlitePreferencesTest() : scope(context) { context.log.AddSink(log); }

    Context context;
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    ContextScope scope;
    Vorn::Testing::TempFolder temp;
    fs::path file = temp / "prefs.db";
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopeningWithKeysAndTextTakenLiterally) {
    const std::string nul("a\0b", 3);
    const std::string big(200 * 1024, 'x');
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"savedLevels", R"({"Items":[{"size":{"x":4,"y":4},"score":3}]})"},
        {"quote'key", "'); DROP TABLE preferences; --"},
        {"?1", "?2"},
        {"unicode", "уровень ✓"},
        {"nul", nul},
        {"", "the empty key"},
        {"empty", ""},
        {"big", big},
    };
    {
        SqlitePreferences store(file);
        ASSERT_TRUE(store.persistent());
        for (const auto& [key, value] : strings) {
            store.SetString(key, value);
        }
        store.SetInt("levelStars_0_1", -1);
        store.SetFloat("musicVol", 0.35f);
        store.SetInt("retyped", 1);
        store.SetInt("deleted", 9);
        ASSERT_TRUE(store.Flush());

        store.SetString("retyped", "now text");
        store.DeleteKey("deleted");
        // No Flush: the destructor commits these.
    }
    const std::unique_ptr<SqlitePreferences> store = SqlitePreferences::Open(file);
    for (const auto& [key, value] : strings) {
        SCOPED_TRACE(key.substr(0, 20));
        EXPECT_EQ(store->GetString(key), value);
    }
    EXPECT_EQ(store->GetInt("levelStars_0_1"), -1);
    EXPECT_EQ(store->GetFloat("musicVol"), 0.35f);
    EXPECT_FALSE(store->GetInt("retyped"));
    EXPECT_EQ(store->GetString("retyped"), "now text");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_TRUE(store->movedAsideTo().empty());
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}

// Components that keep their state in the store write it back at every start; each commit
// waits for the disk, so a value written again as it stands must cost none.
TEST_F(SqlitePreferencesTest, WritingAValueAsItStandsMakesNoCommit) {
    {
        SqlitePreferences store(file);
        store.SetInt("page", 2);
        store.SetFloat("musicVol", 0.5f);
        store.SetString("name", "a");
        ASSERT_TRUE(store.Flush());
    }
    SqlitePreferences store(file);
    const int before = store.commitCount();
    store.SetInt("page", 2);
    store.SetFloat("musicVol", 0.5f);
    store.SetString("name", "a");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.commitCount(), before);

    // Another value, or the same number of another kind, is a write.
    store.SetFloat("page", 2.0f);
    store.SetString("name", "b");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.commitCount(), before + 1);
    EXPECT_FALSE(SqlitePreferences(file).GetInt("page"));

    // Written back to what the file holds before a flush: still written, as the last word.
    store.SetInt("page", 3);
    store.SetFloat("page", 2.0f);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SqlitePreferences(file).GetFloat("page"), 2.0f);
}

// The promise behind every setter of the game: flushed means on disk, even if the process
// dies the next instant without closing anything.
TEST_F(SqlitePreferencesTest, FlushedWriteSurvivesTheProcessBeingKilled) {
    const std::optional<char> flushed = Vorn::Testing::AnswerThenKill([&] {
        auto* store = new SqlitePreferences(file);  // never destroyed: the kill ends it
        store->SetInt("levelStars_0_4", 3);
        store->SetFloat("musicVol", 0.25f);
        store->SetString("savedLevels", "{\"Items\":[]}");
        return store->Flush() ? 'y' : 'n';
    });
    ASSERT_EQ(flushed, 'y');
    // The connection was never closed, so the commit sits in the WAL, not yet checkpointed.
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));

    SqlitePreferences store(file);
    EXPECT_TRUE(store.movedAsideTo().empty());
    EXPECT_EQ(store.readProblem(), "");
    EXPECT_EQ(store.writeProblem(), "") << "the killed copy's lock went with it";
    EXPECT_EQ(store.GetInt("levelStars_0_4"), 3);
    EXPECT_EQ(store.GetFloat("musicVol"), 0.25f);
    EXPECT_EQ(store.GetString("savedLevels"), "{\"Items\":[]}");
}

struct UnusableCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // a fragment of the logged reason
};

TEST_F(SqlitePreferencesTest, UnusableDatabaseIsMovedAsideAndAFreshOneStarted) {
    const std::vector<UnusableCase> cases = {
        {"garbage with a stale WAL",
         [](const fs::path& f) {
             Spit(f, std::string(4096, 'G') + "not a database");
             Spit(f.string() + "-wal", "stale wal bytes");
         },
         "not a database"},
        {"another program's database",
         [](const fs::path& f) {
             RunSql(f,
                    "CREATE TABLE scores (name TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('ann', 10);");
         },
         "not a preferences database"},
        {"a newer schema version",
         [](const fs::path& f) {
             { SqlitePreferences(f).SetInt("kept", 1); }
             RunSql(f, "PRAGMA user_version = 2;");
         },
         "schema version 2"},
        {"our table without its columns",
         [](const fs::path& f) {
             RunSql(f, "CREATE TABLE preferences (name TEXT); PRAGMA user_version = 1;");
         },
         "not a preferences database"},
        {"leaf pages out of order (passes the quick check, not the integrity check)",
         [](const fs::path& f) {
             {
                 SqlitePreferences store(f);
                 for (int i = 0; i < 200; ++i) {
                     store.SetInt("levelStars_0_" + std::to_string(1000 + i), i);
                 }
             }
             std::string bytes = ReadFile(f);
             constexpr size_t kPage = 4096;
             std::vector<size_t> leaves;  // pages of an index b-tree leaf (type 0x0a)
             for (size_t page = 1; (page + 1) * kPage <= bytes.size(); ++page) {
                 if (bytes[page * kPage] == 0x0a) {
                     leaves.push_back(page);
                 }
             }
             ASSERT_GE(leaves.size(), 2u);
             std::swap_ranges(bytes.begin() + static_cast<long>(leaves[0] * kPage),
                              bytes.begin() + static_cast<long>((leaves[0] + 1) * kPage),
                              bytes.begin() + static_cast<long>(leaves[1] * kPage));
             Spit(f, bytes);
             std::string quick;
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
             sqlite3_exec(
                 db, "PRAGMA quick_check",
                 [](void* out, int, char** values, char**) {
                     *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                     return 0;
                 },
                 &quick, nullptr);
             sqlite3_close(db);
             ASSERT_EQ(quick, "ok") << "the case must pass the quick check";
         },
         "PRIMARY KEY order"},
        {"a damaged page",
         [](const fs::path& f) {
             {
                 SqlitePreferences store(f);
                 for (int i = 0; i < 50; ++i) {
                     store.SetInt("key" + std::to_string(i), i);
                 }
             }
             std::string bytes = ReadFile(f);
             ASSERT_GE(bytes.size(), 8192u);
             for (size_t i = 4096; i < 8192; ++i) {
                 bytes[i] = static_cast<char>(0xA5 ^ i);
             }
             Spit(f, bytes);
         },
         ""},
    };
    const std::regex asideName(R"(prefs-damaged-\d{8}-\d{6}\.db)");
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vorn::Testing::TempFolder folder;
        const fs::path f = folder / "prefs.db";
        c.make(f);
        const std::string before = ReadFile(f);
        const bool hadWal = fs::exists(f.string() + "-wal");
        const std::string walBefore = hadWal ? ReadFile(f.string() + "-wal") : "";
        log->lines.clear();
        {
            SqlitePreferences store(f);
            EXPECT_TRUE(store.persistent());
            const fs::path aside = store.movedAsideTo();
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(aside.parent_path(), f.parent_path());
            EXPECT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside;
            EXPECT_THAT(store.readProblem(), HasSubstr(aside.string())) << "the player is told";
            // Compared as a flag: the bytes are binary and long.
            EXPECT_TRUE(ReadFile(aside) == before) << "the old bytes are not under the new name";
            if (hadWal) {
                EXPECT_TRUE(ReadFile(aside.string() + "-wal") == walBefore)
                    << "the WAL went astray";
            }
            ASSERT_EQ(log->lines.size(), 1u);
            EXPECT_THAT(log->lines[0], HasSubstr(f.string()));
            EXPECT_THAT(log->lines[0], HasSubstr(aside.string()));
            EXPECT_THAT(log->lines[0], HasSubstr(c.reason));

            EXPECT_FALSE(store.HasKey("kept"));
            store.SetInt("fresh", 7);
            EXPECT_TRUE(store.Flush());
        }
        SqlitePreferences reopened(f);
        EXPECT_TRUE(reopened.movedAsideTo().empty());
        EXPECT_EQ(reopened.GetInt("fresh"), 7);
    }
}

// Files that SQLite opens and reads but will not write: the values are read, nothing is moved
// or changed, the reason is there for the screen, and it is logged once, not once per write.
TEST_F(SqlitePreferencesTest, FileThatCannotBeWrittenIsReadAndReportedOnce) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a header that asks for a newer writer",
         [](const fs::path& f) {
             std::string bytes = ReadFile(f);
             bytes[18] = 3;  // the write version: 1 rollback journal, 2 WAL, more is the future
             Spit(f, bytes);
         },
         "readonly"},
        {"a read-only file",
         [](const fs::path& f) {
             if (::geteuid() == 0) {
                 return;  // root writes any file; the case cannot be built here
             }
             fs::permissions(f, fs::perms::owner_read | fs::perms::group_read);
         },
         "readonly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "a read-only file" && ::geteuid() == 0) {
            continue;
        }
        Vorn::Testing::TempFolder folder;
        const fs::path f = folder / "prefs.db";
        {
            SqlitePreferences store(f);
            store.SetInt("levelStars_0_0", 3);
        }
        c.make(f);
        const std::string before = ReadFile(f);
        log->lines.clear();
        {
            SqlitePreferences store(f);
            EXPECT_TRUE(store.movedAsideTo().empty());
            EXPECT_EQ(store.GetInt("levelStars_0_0"), 3);
            EXPECT_THAT(store.writeProblem(), HasSubstr(f.string()));
            EXPECT_THAT(store.writeProblem(), HasSubstr(c.reason));
            ASSERT_EQ(log->lines.size(), 1u);
            EXPECT_THAT(log->lines[0], HasSubstr("progress cannot be saved"));
            EXPECT_THAT(log->lines[0], HasSubstr(c.reason));
            for (int win = 1; win <= 3; ++win) {
                store.SetInt("levelStars_0_" + std::to_string(win), 1);
                EXPECT_FALSE(store.Flush());
            }
            EXPECT_EQ(log->lines.size(), 2u) << "one line for the refused saves, not one each";
        }
        EXPECT_TRUE(ReadFile(f) == before) << "the file was changed";
    }
}

// A second copy of the game on the same folder reads what the first saved and saves nothing;
// neither waits on the other.
TEST_F(SqlitePreferencesTest, SecondStoreOnTheSameFileReadsAndDoesNotSave) {
    SqlitePreferences first(file);
    first.SetInt("lastOpenLevel_0", 4);
    ASSERT_TRUE(first.Flush());
    EXPECT_EQ(first.writeProblem(), "");

    log->lines.clear();
    SqlitePreferences second(file);
    EXPECT_EQ(second.GetInt("lastOpenLevel_0"), 4);
    EXPECT_THAT(second.writeProblem(), HasSubstr("another copy of the game"));
    EXPECT_THAT(second.writeProblem(), HasSubstr(file.parent_path().string()));
    EXPECT_TRUE(log->Contains("progress cannot be saved"));
    EXPECT_TRUE(second.movedAsideTo().empty());

    second.SetInt("lastOpenLevel_0", 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.Flush());
    first.SetInt("levelStars_0_4", 2);
    EXPECT_TRUE(first.Flush());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

    SqlitePreferences reader(file);
    EXPECT_EQ(reader.GetInt("lastOpenLevel_0"), 4) << "the second copy's write reached the file";
    EXPECT_EQ(reader.GetInt("levelStars_0_4"), 2);
}

TEST_F(SqlitePreferencesTest, WithNoUsableFolderValuesStayInMemoryAndFlushFails) {
    Spit(temp / "blocker", "a file where the folder should be");
    SqlitePreferences store(temp / "blocker" / "prefs.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(log->Contains((temp / "blocker" / "prefs.db").string()));

    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    log->lines.clear();
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log->Contains("cannot save"));
    EXPECT_EQ(ReadFile(temp / "blocker"), "a file where the folder should be");
}

// Another process holding the write lock makes the commit fail; the writes stay pending and
// go in with the next flush.
TEST_F(SqlitePreferencesTest, FailedFlushLogsAndKeepsTheWritesForTheNextOne) {
    SqlitePreferences store(file);
    store.SetInt("a", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.Flush());
    // A frame that saves must not stall on a lock (SQLite's busy wait was a second).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(log->Contains("cannot save to '" + file.string() + "'"));
    EXPECT_THAT(store.flushProblem(), HasSubstr("locked")) << "for the game to try again";
    const size_t logged = log->lines.size();
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log->lines.size(), logged) << "a retry of the same problem logs nothing more";
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.flushProblem(), "");
    SqlitePreferences reader(file);
    EXPECT_EQ(reader.GetInt("a"), 1);
}

// Where the file system is not durable by itself (a web page's), the hook makes each commit so
// before Flush reports it; a hook that fails fails the Flush and keeps the writes pending.
TEST_F(SqlitePreferencesTest, MakeDurableRunsOnEachCommitAndItsFailureKeepsTheWritesPending) {
    SqlitePreferences store(file);
    bool succeed = false;
    int calls = 0;
    std::optional<int32_t> onDiskInHook;
    store.makeDurable = [&] {
        ++calls;
        SqlitePreferences reader(file);
        onDiskInHook = reader.GetInt("a");
        return succeed;
    };
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(onDiskInHook, 1) << "the hook ran before the commit";
    EXPECT_TRUE(log->Contains("could not make it durable"));

    succeed = true;
    EXPECT_TRUE(store.Flush()) << "the pending writes are committed and made durable again";
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(store.Flush()) << "nothing pending";
    EXPECT_EQ(calls, 2);
}

// A row that an outside edit broke reads as missing and is not lost: it stays in the file.
TEST_F(SqlitePreferencesTest, RowThatDoesNotFitItsKindReadsAsMissing) {
    { SqlitePreferences(file).SetInt("good", 1); }
    RunSql(file,
           "INSERT INTO preferences VALUES ('bad', 'int', 'text');"
           "INSERT INTO preferences VALUES ('huge', 'int', 4294967296);"
           "INSERT INTO preferences VALUES ('beyondFloat', 'float', 1e300);"
           // Found by fuzzing: a kind outside the table's CHECK failed the integrity check
           // and had the whole file moved aside.
           "PRAGMA ignore_check_constraints = ON;"
           "INSERT INTO preferences VALUES ('blob', 'blob', x'00');");
    {
        SqlitePreferences store(file);
        EXPECT_TRUE(store.movedAsideTo().empty());
        EXPECT_EQ(store.GetInt("good"), 1);
        EXPECT_FALSE(store.HasKey("bad"));
        EXPECT_FALSE(store.HasKey("huge"));
        EXPECT_TRUE(log->Contains("'bad'"));
        EXPECT_TRUE(log->Contains("'huge'"));
        EXPECT_FALSE(store.HasKey("beyondFloat")) << "no float holds it";
        EXPECT_FALSE(store.HasKey("blob"));
        store.SetInt("good", 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences", -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 5);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

}  // namespace
