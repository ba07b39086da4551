// The real preferences store: one SQLite database file.
//
// Values live in memory (read back at once, and reads never touch the disk); a write marks
// its key, and Flush() writes the marked keys to the file in one transaction. Durability:
// the database runs in WAL journal mode with synchronous=FULL, so the WAL is fsynced on every
// commit; when Flush() returns true the values are on disk and survive the process being
// killed (or the machine losing power) right after. Should a file system refuse WAL, the
// store stays in SQLite's rollback-journal mode, where synchronous=FULL is durable as well.
//
// Keys and values only ever reach SQLite as bound parameters of prepared statements.
//
// File format: table `preferences(key TEXT PRIMARY KEY, kind TEXT, value)` with kind 'int'
// (value INTEGER), 'float' (value REAL; NULL stands for NaN, which SQLite cannot store) or
// 'string' (value TEXT), and PRAGMA user_version = 1.
//
// At opening the file is checked in full (SQLite's integrity check; only its quick check on a
// file too large for that to be cheap) and written once (a header write, committed), so that
// a store that cannot save is known before the first win rather than after it.
//
// A file that cannot be used (not a database, corrupt, another schema or version) is never
// deleted: it is moved aside, with its -wal, -shm and -journal companions, to
// "<stem>-damaged-YYYYMMDD-HHMMSS<ext>" in the same folder, an error line names both paths,
// and a fresh database is started. Should even that fail (the folder is read-only, say), the
// store keeps values in memory for the run, logs why, and every Flush() returns false. A
// single row whose value does not fit its kind (an outside edit) is skipped with a warning and
// left in the file untouched until the key is written again.
//
// A sound file that cannot be written (a read-only file or folder, a header that asks for a
// newer SQLite, a full disk) is left as it is: its values are read, kept in memory for the
// run, and writeProblem() says why nothing is saved; that is logged once, and Flush() then
// returns false without a line per write.
//
// One copy of the game per data folder: the store holds an exclusive lock on "<file>-lock"
// while it is open (released by the system even when the process is killed). A second store
// on the same file, in another copy of the game, reads the values without writing anything,
// and its writeProblem() says that another copy is using the folder. Once open the store
// never waits on SQLite's lock: a commit that meets a lock held by another program fails at
// once, and its writes go in with the next flush.
//
// Main thread only, like every store.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "platform/storage/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Vorn::Platform {

class SqlitePreferences : public Preferences {
public:
    // Opens (or creates) the database at `file`, creating its folder when missing. Never
    // throws and never fails: see above for what happens to a file that cannot be used.
    explicit SqlitePreferences(std::filesystem::path file);
    static std::unique_ptr<SqlitePreferences> Open(std::filesystem::path file);
    // Flushes.
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::optional<int32_t> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    // One transaction for every write since the last successful flush. On failure the writes
    // stay pending (the next Flush tries them again), an error is logged and the result is
    // false.
    bool Flush() override;
    // Runs after each commit, before Flush reports it: where the file system is not durable
    // by itself (a web page's lives in memory and is copied to the browser's storage), this
    // makes the file so. False fails the Flush, and the writes stay pending.
    std::function<bool()> makeDurable;

    const std::filesystem::path& file() const { return file_; }
    // False when the values are kept in memory only, because no database could be used.
    bool persistent() const { return db_ != nullptr; }
    // Commits made to the file so far (each Flush with something to write makes one).
    int commitCount() const { return commitCount_; }
    // Where a damaged database was moved at opening; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }
    std::string writeProblem() const override { return writeProblem_; }
    std::string readProblem() const override { return readProblem_; }
    std::string flushProblem() const override { return flushProblem_; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    // Each returns an empty string on success, otherwise what went wrong.
    std::string OpenDatabase();
    std::string Exec(const char* sql);
    std::string LoadValues();
    bool MoveAside(const std::string& problem);
    bool LockFolder();
    void ReadOnly(const std::string& problem);
    void CloseDatabase();
    void Mark(std::string_view key);
    void Put(std::string_view key, Value value);
    bool WriteMarked();

    std::filesystem::path file_;
    std::filesystem::path movedAsideTo_;
    std::string writeProblem_;
    std::string readProblem_;
    std::string flushProblem_;
    int lockFd_ = -1;
    bool refusalLogged_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> marked_;
    sqlite3* db_ = nullptr;
    int commitCount_ = 0;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace Vorn::Platform
