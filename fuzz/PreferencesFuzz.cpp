// The preferences store's decoding of its rows: the input makes rows of any key, any kind
// text and any SQLite value (as an outside edit could leave them), written into a store's own
// file. The store must read each row as its kind says, or as missing, and what it then
// writes must read back after a reopening.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Context.h"
#include "platform/storage/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;
using Vorn::Fuzz::Check;
using Vorn::Platform::SqlitePreferences;

using Expected = std::variant<std::monostate, int32_t, float, std::string>;

// A NaN compares unequal to itself, so a wanted NaN is matched by class and not by value. A
// reading that is absent fails in either case.
bool Same(const std::optional<float>& read, float want) {
    return read && (std::isnan(want) ? std::isnan(*read) : *read == want);
}

// Holds one key of the store against its expected state. Besides the matching getter, the other
// getters asked in a branch must come back empty, which catches a row that reads as two kinds at
// once.
void CheckRead(const SqlitePreferences& store, const std::string& key, const Expected& want) {
    if (std::holds_alternative<std::monostate>(want)) {
        Check(!store.HasKey(key), "a row that does not fit its kind reads as missing", key);
    } else if (const auto* i = std::get_if<int32_t>(&want)) {
        Check(store.GetInt(key) == *i && !store.GetFloat(key) && !store.GetString(key),
              "an int row reads as that int", key);
    } else if (const auto* f = std::get_if<float>(&want)) {
        Check(Same(store.GetFloat(key), *f) && !store.GetInt(key) && !store.GetString(key),
              "a float row reads as that float", key);
    } else {
        Check(store.GetString(key) == std::get<std::string>(want) && !store.GetInt(key),
              "a string row reads as that string", key);
    }
}

// The statement's own text is the label of the check, so a failure names the SQL beside SQLite's
// message.
void Exec(sqlite3* db, const char* sql) {
    Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql, sqlite3_errmsg(db));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and shared by the later ones; the scope below is entered anew on
    // each call, and it outlives the stores because it is declared before them.
    static Vorn::Platform::Context context;  // a log with no sinks: the store's lines go nowhere
    Vorn::Platform::ContextScope scope(context);
    const fs::path folder = Vorn::Fuzz::ScratchFolder() / "preferences";
    std::error_code ec;
    // Starting from an empty folder makes the result depend on this input alone, so a failing
    // input fails again when it is replayed by itself.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const fs::path file = folder / "preferences.sqlite3";
    { SqlitePreferences fresh(file); }  // the store's own schema

    FuzzedDataProvider input(data, size);
    std::map<std::string, Expected> expected;
    // The store above was destroyed at its closing brace, so it no longer holds the file when this
    // plain connection plants rows behind its back.
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "open the store's file");
    // Any CHECK constraint in the table would otherwise refuse the misfit rows this test is about.
    // The setting belongs to this connection and is gone once it closes.
    Exec(db, "PRAGMA ignore_check_constraints = ON");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?, ?, ?)",
                       -1, &insert, nullptr);
    // No rows at all is a valid case. The loop also ends when the input runs dry, since further
    // rows would be made of default values.
    const int rows = input.ConsumeIntegralInRange(0, 12);
    for (int r = 0; r < rows && input.remaining_bytes() > 0; ++r) {
        const std::string key = input.ConsumeRandomLengthString(12);
        // The last three are not kinds the store knows. None of the branches below sets `want` for
        // them, so such a row must read as missing whatever its value.
        static const char* const kKinds[] = {"int", "float", "string", "", "INT", "blob"};
        const std::string kind = kKinds[input.ConsumeIntegralInRange<size_t>(0, 5)];
        // A statement that has been stepped must be reset before it takes new bindings. On the
        // first round this does nothing.
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
        // Starts as monostate, meaning missing; a case below replaces it only where value and kind
        // fit.
        Expected want;
        switch (input.ConsumeIntegralInRange(0, 4)) {
            case 0: {
                const auto value = input.ConsumeIntegral<int64_t>();
                sqlite3_bind_int64(insert, 3, value);
                // 2147483647 is still an int here, while 2147483648 has no int32_t form and leaves
                // the row missing.
                if (kind == "int" && value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max()) {
                    want = static_cast<int32_t>(value);
                } else if (kind == "float") {
                    // An integer in a float row counts, rounded to double and then to float:
                    // 16777217 is expected as 16777216. A direct cast to float could round some
                    // large values differently.
                    want = static_cast<float>(static_cast<double>(value));
                }
                break;
            }
            case 1: {
                const double value = input.ConsumeFloatingPoint<double>();
                sqlite3_bind_double(insert, 3, value);
                if (kind == "float" && std::isnan(value)) {  // SQLite stores a NaN as NULL
                    want = std::numeric_limits<float>::quiet_NaN();
                } else if (kind == "float" &&
                           (std::isinf(value) ||
                            std::fabs(value) <= std::numeric_limits<float>::max())) {
                    // Infinities carry over, but a finite value beyond the float range, such as
                    // 1e300, stays missing; converting it would be undefined behaviour.
                    want = static_cast<float>(value);
                }
                break;
            }
            case 2: {
                const std::string text = input.ConsumeRandomLengthString(24);
                // SQLITE_TRANSIENT makes SQLite take its own copy. `text` is gone at the end of
                // this case, before the statement is stepped. The explicit length keeps NUL bytes
                // inside the text.
                sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
                if (kind == "string") {
                    want = text;
                }
                break;
            }
            case 3: {
                // A blob fits none of the kinds, not even the one spelled "blob", so `want` is
                // left as missing.
                const std::string bytes = input.ConsumeRandomLengthString(8);
                sqlite3_bind_blob(insert, 3, bytes.data(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            }
            default:
                sqlite3_bind_null(insert, 3);
                // A bound NaN and a plain NULL are the same thing once stored, so a NULL in a
                // float row has to read as NaN.
                if (kind == "float") {
                    want = std::numeric_limits<float>::quiet_NaN();
                }
                break;
        }
        Check(sqlite3_step(insert) == SQLITE_DONE, "insert a row", sqlite3_errmsg(db));
        // A key drawn twice keeps its latest expectation, in step with the REPLACE in the
        // statement.
        expected[key] = want;
    }
    // Finalized before the close, because sqlite3_close refuses while a statement is still open
    // and the connection would stay on the file.
    sqlite3_finalize(insert);
    sqlite3_close(db);

    {
        SqlitePreferences store(file);
        Check(store.persistent(), "the store opens its own file");
        for (const auto& [key, want] : expected) {
            CheckRead(store, key, want);
        }
        // Every row is written again, as a value of the kind it read as (or as a string).
        for (auto& entry : expected) {
            const std::string& key = entry.first;
            Expected& want = entry.second;
            // A row that read as missing gets its key as a string value, so the test also covers
            // writing over a row the store could not use.
            if (std::holds_alternative<std::monostate>(want)) {
                want = key;
            }
            // No monostate is left after the step above; its instance of the lambda must still
            // compile, and does nothing.
            std::visit(
                [&store, &key](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, int32_t>) {
                        store.SetInt(key, value);
                    } else if constexpr (std::is_same_v<T, float>) {
                        store.SetFloat(key, value);
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        store.SetString(key, value);
                    }
                },
                want);
        }
        Check(store.Flush(), "the writes are saved");
    }
    // The first store has gone out of scope, so what is read now has to come from the file and not
    // from that store's memory.
    SqlitePreferences reopened(file);
    for (const auto& [key, want] : expected) {
        CheckRead(reopened, key, want);
    }
    return 0;
}
