#include "platform/storage/SqlitePreferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Vorn::Platform {

namespace fs = std::filesystem;

namespace {

// The schema below writes this version.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "CREATE TABLE preferences ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kRemove = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM preferences";
// Files SQLite keeps next to a database; a stale WAL beside a fresh database would be
// replayed into it, so they travel with a damaged file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// SQLite binds a null pointer as NULL, and an empty string_view may have one.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) {
        return {};
    }
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
    int rc_;
};

// The first column of the first row, or an error.
std::string QueryText(sqlite3* db, const char* sql, std::string& result) {
    Statement statement(db, sql);
    if (!statement.ok()) {
        return sqlite3_errmsg(db);
    }
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        result = ColumnText(statement.get(), 0);
        return {};
    }
    if (rc == SQLITE_DONE) {
        result.clear();
        return {};
    }
    return sqlite3_errmsg(db);
}

// The problems an integrity check reports, "" when none. A row whose kind breaks the table's
// CHECK (an outside edit that turned the check off) is no damage to the file: that row reads
// as missing, as any row that does not fit its kind does.
std::string CheckProblems(sqlite3* db, const char* sql, std::string& problems) {
    Statement statement(db, sql);
    if (!statement.ok()) {
        return sqlite3_errmsg(db);
    }
    problems.clear();
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const std::string line = ColumnText(statement.get(), 0);
        if (line == "ok" || line.rfind("CHECK constraint failed in preferences", 0) == 0) {
            continue;
        }
        problems += problems.empty() ? line : "; " + line;
    }
    return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
}

// SQLite itself, shown a file that is not a database, still opens (and on closing deletes) a
// -wal file lying next to it; such a file is moved aside before SQLite ever sees it.
std::string HeaderProblem(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    char header[16] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0) {
        return {};  // an empty file is an empty database
    }
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    if (got == sizeof header && std::equal(header, header + sizeof header, kMagic)) {
        return {};
    }
    return "not a database: it does not start with the SQLite header";
}

bool IsInUse(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Codes that say the file cannot be written, not that it is damaged: moving it aside would not
// help (or would lose a file that a newer SQLite wrote).
bool CannotWrite(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            return true;
        default:
            return false;
    }
}

// The full integrity check reads every page and checks every row; on a preferences file
// (tens of KiB) that takes a few milliseconds. Past this size only the quick check runs.
constexpr long long kFullCheckBytes = 4LL << 20;

}  // namespace

SqlitePreferences::SqlitePreferences(fs::path file) {
    std::error_code ec;
    file_ = fs::absolute(file, ec);
    if (ec) {
        file_ = std::move(file);
    }
    fs::create_directories(file_.parent_path(), ec);

    if (!LockFolder()) {
        ReadOnly("another copy of the game is using the data folder '" +
                 file_.parent_path().string() + "'");
        return;
    }
    std::string problem = HeaderProblem(file_);
    if (problem.empty()) {
        problem = OpenDatabase();
    }
    if (problem.empty()) {
        return;
    }
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_OK;
    CloseDatabase();
    values_.clear();

    if (IsInUse(code)) {
        writeProblem_ = "the preferences database '" + file_.string() +
                        "' is in use by another program (" + problem + ")";
        Log::Error("SqlitePreferences: the preferences database '" + file_.string() +
                   "' is in use by another process (" + problem +
                   "); preferences are kept in memory and not saved this run");
        return;
    }
    if (!fs::exists(file_, ec)) {
        writeProblem_ =
            "cannot create the preferences database '" + file_.string() + "' (" + problem + ")";
        Log::Error("SqlitePreferences: cannot create the preferences database '" + file_.string() +
                   "' (" + problem + "); preferences are kept in memory and not saved this run");
        return;
    }
    if (CannotWrite(code)) {
        ReadOnly("cannot write to '" + file_.string() + "' (" + problem + ")");
        return;
    }
    if (!MoveAside(problem)) {
        writeProblem_ = "the preferences database '" + file_.string() + "' cannot be used (" +
                        problem + ") nor moved aside";
        return;
    }
    if (std::string again = OpenDatabase(); !again.empty()) {
        CloseDatabase();
        values_.clear();
        writeProblem_ =
            "cannot start a fresh preferences database '" + file_.string() + "' (" + again + ")";
        Log::Error("SqlitePreferences: cannot start a fresh preferences database '" +
                   file_.string() + "' (" + again +
                   "); preferences are kept in memory and not saved this run");
    }
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(fs::path file) {
    return std::make_unique<SqlitePreferences>(std::move(file));
}

SqlitePreferences::~SqlitePreferences() {
    if (db_) {
        Flush();
    }
    CloseDatabase();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

bool SqlitePreferences::LockFolder() {
    const std::string path = file_.string() + "-lock";
    lockFd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        return true;  // a folder that cannot hold the lock cannot hold the database: see below
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    const int error = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    return error != EWOULDBLOCK;
}

void SqlitePreferences::ReadOnly(const std::string& problem) {
    writeProblem_ = problem;
    std::string unread;
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 1000);
        unread = LoadValues();
    } else {
        unread = db_ ? sqlite3_errmsg(db_) : "cannot open it";
    }
    CloseDatabase();
    if (!unread.empty()) {
        values_.clear();
    }
    Log::Error("SqlitePreferences: progress cannot be saved: " + problem +
               (unread.empty() ? "; the stored values are read and kept in memory this run"
                               : "; the stored values cannot be read either (" + unread + ")"));
}

std::string SqlitePreferences::OpenDatabase() {
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 1000);

    // Nothing is written before the file is known to be ours: a foreign database must reach
    // its new name exactly as it was found.
    std::string pages;
    std::string pageSize;
    if (std::string error = QueryText(db_, "PRAGMA page_count", pages); !error.empty()) {
        return error;
    }
    if (std::string error = QueryText(db_, "PRAGMA page_size", pageSize); !error.empty()) {
        return error;
    }
    const bool cheap = std::atoll(pages.c_str()) * std::atoll(pageSize.c_str()) <= kFullCheckBytes;
    std::string check;
    if (std::string error =
            CheckProblems(db_, cheap ? "PRAGMA integrity_check" : "PRAGMA quick_check", check);
        !error.empty()) {
        return error;
    }
    if (!check.empty()) {
        std::replace(check.begin(), check.end(), '\n', ' ');
        return "integrity check failed: " + check;
    }
    std::string version;
    if (std::string error = QueryText(db_, "PRAGMA user_version", version); !error.empty()) {
        return error;
    }
    std::string objects;
    if (std::string error = QueryText(db_, "SELECT count(*) FROM sqlite_master", objects);
        !error.empty()) {
        return error;
    }
    const bool fresh = objects == "0" && version == "0";
    if (!fresh && version != std::to_string(kSchemaVersion)) {
        return "not a preferences database of this game (schema version " + version + ")";
    }
    if (!fresh) {
        Statement probe(db_, kSelectAll);
        if (!probe.ok()) {
            return std::string("not a preferences database of this game (") + sqlite3_errmsg(db_) +
                   ")";
        }
    }

    std::string mode;
    if (std::string error = QueryText(db_, "PRAGMA journal_mode = WAL", mode); !error.empty()) {
        return error;
    }
    if (mode != "wal") {
        Log::Warning("SqlitePreferences: '" + file_.string() +
                     "' cannot use WAL; staying in journal mode '" + mode + "'");
    }
    if (std::string error = Exec("PRAGMA synchronous = FULL"); !error.empty()) {
        return error;
    }
    if (fresh) {
        if (std::string error = Exec(kCreateSchema); !error.empty()) {
            return error;
        }
    }
    if (std::string error = LoadValues(); !error.empty()) {
        return error;
    }
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kRemove, -1, &remove_, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db_);
    }
    // One real commit: a file that opens and reads but refuses writes says so here.
    if (std::string error = Exec("PRAGMA user_version = 1"); !error.empty()) {
        return "cannot write: " + error;
    }
    // From here on no call waits for a lock: the folder's lock keeps other copies of the game
    // out, and a flush that meets another program's lock fails, keeps its writes and says so
    // (flushProblem) for the game to try again; a wait would stall a frame at every try.
    sqlite3_busy_timeout(db_, 0);
    return {};
}

std::string SqlitePreferences::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return {};
    }
    std::string error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return error;
}

std::string SqlitePreferences::LoadValues() {
    Statement select(db_, kSelectAll);
    if (!select.ok()) {
        return sqlite3_errmsg(db_);
    }
    sqlite3_stmt* row = select.get();
    int rc;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value >= std::numeric_limits<int32_t>::min() &&
                value <= std::numeric_limits<int32_t>::max()) {
                values_.insert_or_assign(std::move(key), Value(static_cast<int32_t>(value)));
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // A finite value beyond a float's range (an outside edit) has no float to read as.
            const double value = sqlite3_column_double(row, 2);
            if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max()) {
                values_.insert_or_assign(std::move(key), Value(static_cast<float>(value)));
                continue;
            }
        } else if (kind == "float" && type == SQLITE_NULL) {
            values_.insert_or_assign(std::move(key),
                                     Value(std::numeric_limits<float>::quiet_NaN()));
            continue;
        } else if (kind == "string" && type == SQLITE_TEXT) {
            values_.insert_or_assign(std::move(key), Value(ColumnText(row, 2)));
            continue;
        }
        Log::Warning("SqlitePreferences: '" + file_.string() + "': the value of key '" + key +
                     "' does not fit its kind '" + kind + "'; the key reads as missing");
    }
    if (rc != SQLITE_DONE) {
        return sqlite3_errmsg(db_);
    }
    return {};
}

bool SqlitePreferences::MoveAside(const std::string& problem) {
    const Files folder(file_.parent_path());
    const fs::path name =
        folder.TimeStampedName(file_.stem().string() + "-damaged", file_.extension().string());
    const fs::path target = file_.parent_path() / name;
    if (FileResult moved = folder.Move(file_.filename(), name); !moved) {
        Log::Error("SqlitePreferences: the preferences database '" + file_.string() +
                   "' cannot be used (" + problem + ") and cannot be moved aside to '" +
                   target.string() + "' (" + moved.error +
                   "); it is left as it is and preferences are kept in memory, not saved, "
                   "this run");
        return false;
    }
    movedAsideTo_ = target;
    readProblem_ =
        "Your progress and settings could not be read, so the game starts afresh. The old "
        "file is kept as\n" +
        target.string();
    Log::Error("SqlitePreferences: the preferences database '" + file_.string() +
               "' cannot be used (" + problem + "); moved it to '" + target.string() +
               "' and started a fresh one");
    for (const char* suffix : kCompanions) {
        const fs::path companion = file_.filename().string() + suffix;
        if (!folder.Exists(companion)) {
            continue;
        }
        const fs::path companionTarget = name.string() + suffix;
        if (FileResult moved = folder.Move(companion, companionTarget); !moved) {
            Log::Error("SqlitePreferences: cannot move '" + folder.Resolve(companion).string() +
                       "' aside (" + moved.error +
                       "); preferences are kept in memory and not saved this run");
            return false;
        }
    }
    return true;
}

void SqlitePreferences::CloseDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = nullptr;
    remove_ = nullptr;
    if (db_) {
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
}

std::optional<int32_t> SqlitePreferences::GetInt(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const auto* value = std::get_if<int32_t>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<float> SqlitePreferences::GetFloat(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const auto* value = std::get_if<float>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<std::string> SqlitePreferences::GetString(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const auto* value = std::get_if<std::string>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void SqlitePreferences::Mark(std::string_view key) {
    if (!marked_.contains(key)) {
        marked_.emplace(key);
    }
}

void SqlitePreferences::Put(std::string_view key, Value value) {
    // A value written again as it stands costs no commit: the components that keep their
    // state in the store write it back at every start, and each commit waits for the disk.
    if (auto found = values_.find(key); found != values_.end()) {
        if (found->second == value)
            return;
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    Mark(key);
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
    Put(key, Value(value));
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
    Put(key, Value(value));
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    Put(key, Value(std::string(value)));
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    Mark(key);
}

bool SqlitePreferences::WriteMarked() {
    for (const std::string& key : marked_) {
        auto found = values_.find(key);
        sqlite3_stmt* statement = found == values_.end() ? remove_ : upsert_;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        int rc = BindText(statement, 1, key);
        if (found != values_.end()) {
            const Value& value = found->second;
            if (const auto* i = std::get_if<int32_t>(&value)) {
                if (rc == SQLITE_OK) {
                    rc = BindText(statement, 2, "int");
                }
                if (rc == SQLITE_OK) {
                    rc = sqlite3_bind_int64(statement, 3, *i);
                }
            } else if (const auto* f = std::get_if<float>(&value)) {
                if (rc == SQLITE_OK) {
                    rc = BindText(statement, 2, "float");
                }
                // A NaN would become NULL anyway; say so rather than rely on it.
                if (rc == SQLITE_OK) {
                    rc = std::isnan(*f) ? sqlite3_bind_null(statement, 3)
                                        : sqlite3_bind_double(statement, 3, *f);
                }
            } else {
                if (rc == SQLITE_OK) {
                    rc = BindText(statement, 2, "string");
                }
                if (rc == SQLITE_OK) {
                    rc = BindText(statement, 3, std::get<std::string>(value));
                }
            }
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
        }
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

bool SqlitePreferences::Flush() {
    if (DeferFlush())
        return true;
    if (!db_) {
        // Why was logged at opening; one line more says that saving is refused, not one a write.
        if (!refusalLogged_) {
            refusalLogged_ = true;
            Log::Error("SqlitePreferences: cannot save to '" + file_.string() +
                       "': no usable database this run (" + writeProblem_ + ")");
        }
        return false;
    }
    if (marked_.empty()) {
        return true;
    }
    std::string error = Exec("BEGIN IMMEDIATE");
    if (error.empty()) {
        if (!WriteMarked()) {
            error = sqlite3_errmsg(db_);
        } else {
            error = Exec("COMMIT");
        }
    }
    if (!error.empty()) {
        if (!sqlite3_get_autocommit(db_)) {
            Exec("ROLLBACK");
        }
        // Logged when a problem starts or changes, not at every retry of the same one.
        if (error != flushProblem_)
            Log::Error("SqlitePreferences: cannot save to '" + file_.string() + "': " + error);
        flushProblem_ = error;
        return false;
    }
    if (makeDurable && !makeDurable()) {
        Log::Error("SqlitePreferences: saved to '" + file_.string() +
                   "' but could not make it durable");
        flushProblem_ = "could not make the save durable";
        return false;
    }
    if (!flushProblem_.empty())
        Log::Info("SqlitePreferences: saved to '" + file_.string() + "' again");
    flushProblem_.clear();
    marked_.clear();
    ++commitCount_;
    return true;
}

}  // namespace Vorn::Platform
