/*
 * Keeps preferences in a map in memory, each value held with its type, and counts the writes made
 * since the last successful flush. The setters and DeleteKey raise that count; Flush copies no
 * values anywhere, it clears the count or, when set to fail, leaves it standing.
 */
#include "platform/storage/MemoryPreferences.h"

#include "platform/core/Log.h"

namespace Vorn::Platform {

namespace {
// A value stored under another type reads as absent: after SetInt("a", 1), GetFloat("a") gives
// nullopt although HasKey("a") is true.
template <class T, class Map>
std::optional<T> Typed(const Map& values, std::string_view key) {
    auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}
}  // namespace

std::optional<int32_t> MemoryPreferences::GetInt(std::string_view key) const {
    return Typed<int32_t>(values_, key);
}

std::optional<float> MemoryPreferences::GetFloat(std::string_view key) const {
    return Typed<float>(values_, key);
}

std::optional<std::string> MemoryPreferences::GetString(std::string_view key) const {
    return Typed<std::string>(values_, key);
}

bool MemoryPreferences::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void MemoryPreferences::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), Value(value));
    ++unflushedWrites_;
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
    ++unflushedWrites_;
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    ++unflushedWrites_;
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    // Counted even when the key was absent.
    ++unflushedWrites_;
}

bool MemoryPreferences::Flush() {
    // A deferred flush reports success before flushCount_ or the pending writes are touched.
    if (DeferFlush())
        return true;
    ++flushCount_;
    if (failFlushes_) {
        Log::Error("MemoryPreferences: flush failed (failing on purpose)");
        // With no writes pending, the failure still returns false but leaves flushProblem_ as it
        // was.
        if (unflushedWrites_ > 0)
            flushProblem_ = "failing on purpose";
        return false;
    }
    unflushedWrites_ = 0;
    flushProblem_.clear();
    return true;
}

}  // namespace Vorn::Platform
