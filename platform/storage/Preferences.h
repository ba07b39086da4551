// The preferences store: a persistent map from string keys to one integer, float or string
// each. Written values read back at once; Flush() is a durable commit, so a value written and
// flushed survives the process being killed right after. Game code reaches it only through
// its typed gateway, never directly.
//
// A Batch groups the flushes of several writes into one commit: while one is open, Flush()
// only notes that a flush is wanted (and says true); the outermost batch's end flushes once,
// so what was written inside is durable when it ends, as if each write had been flushed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vorn::Platform {

class Preferences {
public:
    virtual ~Preferences() = default;

    // Empty when the key is missing or holds a value of another type.
    virtual std::optional<int32_t> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // A write replaces whatever the key held, of any type.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Makes every write so far durable. False (and a log line) when the storage failed.
    virtual bool Flush() = 0;

    // Why no write of this run can be saved, found when the store opened (a file that cannot
    // be written, another copy of the game using it); empty while writes can be saved. For
    // the player to be told once: the store logs it once and does not repeat it per write.
    virtual std::string writeProblem() const { return {}; }
    // What the store found it could not read when it opened, and where that was kept (a
    // damaged file moved aside for a fresh one); empty when everything was read. For the
    // player to be told once, as a fresh start looks like lost progress.
    virtual std::string readProblem() const { return {}; }
    // Why the last flush of this run failed, while the writes it could not save wait in
    // memory for the next Flush; empty when every write so far is saved (or none could ever
    // be: see writeProblem). For the player to be told, and for the game to try again.
    virtual std::string flushProblem() const { return {}; }

    class Batch {
    public:
        explicit Batch(Preferences& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() {
            if (--store_.batchDepth_ == 0 && std::exchange(store_.flushWanted_, false))
                store_.Flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& store_;
    };

protected:
    // For Flush() implementations: true, after noting the flush for the batch's end, while a
    // batch is open.
    bool DeferFlush() {
        if (batchDepth_ == 0)
            return false;
        flushWanted_ = true;
        return true;
    }

private:
    int batchDepth_ = 0;
    bool flushWanted_ = false;
};

}  // namespace Vorn::Platform
