// The preferences store of tests: a map in memory. Values behave exactly as in the real store
// (one typed value per key, a read of another type is empty); Flush() only counts, so a test
// can check that a setter flushed, and can be told to fail, so a test can check what a caller
// does when the disk refuses a commit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/storage/Preferences.h"

namespace Vorn::Platform {

class MemoryPreferences : public Preferences {
public:
    std::optional<int32_t> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    // Counts every flush made, failed ones too (a batch makes one, at its end); returns false
    // while failFlushes(true) is set.
    bool Flush() override;

    int flushCount() const { return flushCount_; }
    // Writes since the last successful Flush (a write of a key counts once per write).
    int unflushedWrites() const { return unflushedWrites_; }
    void failFlushes(bool fail) { failFlushes_ = fail; }
    std::string writeProblem() const override { return writeProblem_; }
    void writeProblem(std::string problem) { writeProblem_ = std::move(problem); }
    std::string readProblem() const override { return readProblem_; }
    void readProblem(std::string problem) { readProblem_ = std::move(problem); }
    // While flushes fail on purpose and writes wait.
    std::string flushProblem() const override { return flushProblem_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    int flushCount_ = 0;
    int unflushedWrites_ = 0;
    bool failFlushes_ = false;
    std::string writeProblem_;
    std::string readProblem_;
    std::string flushProblem_;
};

}  // namespace Vorn::Platform
