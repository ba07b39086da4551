// The positions of one depth of a search, as fixed-size keys of K words in one flat
// open-addressed array (linear probing; any capacity, the hash's high bits pick the slot), each
// with a value beside it: no allocation per position and one cache line per look-up. A key of all
// zero bits marks an empty slot, so no key may be zero. A position keeps its slot until the table
// grows or is compacted. A look-up takes the key's hash, not its slot: a hash taken before the
// table grew still finds the key, so a search can ask the memory for a batch of probes ahead and
// the table grows only when it must.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Vorn::Game::Twinslide {

struct NoValue {};

template <size_t K, class Value = NoValue>
class PositionTable {
public:
    using Key = std::array<uint64_t, K>;
    struct Entry {
        Key key{};
        [[no_unique_address]] Value value{};
    };
    static constexpr size_t none = static_cast<size_t>(-1);

    // Room for `expected` positions before the first growth.
    explicit PositionTable(size_t expected = 0) { Resize(CapacityFor(expected, growLoad)); }

    size_t size() const { return size_; }
    size_t capacity() const { return entries_.size(); }
    bool Used(size_t slot) const { return !Empty(entries_[slot].key); }
    Entry& operator[](size_t slot) { return entries_[slot]; }
    const Entry& operator[](size_t slot) const { return entries_[slot]; }

    // Asks the memory for the slots where the probe for a key of `hash` starts: the probes of a
    // batch of keys then wait on memory together rather than one after another.
    [[gnu::always_inline]] void Prefetch(uint64_t hash) const {
        __builtin_prefetch(entries_.data() + Home(hash));
    }

    // The slot of `key`, added (with a default value) when new: second is true then.
    std::pair<size_t, bool> Insert(const Key& key) { return InsertFrom(key, Hash(key)); }
    // Insert with the key's Hash.
    [[gnu::always_inline]] std::pair<size_t, bool> InsertFrom(const Key& key, uint64_t hash) {
        if (size_ + 1 > limit_) [[unlikely]]
            Resize(capacity() * 2);
        for (size_t slot = Home(hash);; slot = Next(slot)) {
            Entry& e = entries_[slot];
            if (Same(e.key, key))
                return {slot, false};
            if (Empty(e.key)) {
                e.key = key;
                ++size_;
                return {slot, true};
            }
        }
    }
    // The slot of `key`, or none.
    size_t Find(const Key& key) const { return FindFrom(key, Hash(key)); }
    [[gnu::always_inline]] size_t FindFrom(const Key& key, uint64_t hash) const {
        for (size_t slot = Home(hash);; slot = Next(slot)) {
            const Entry& e = entries_[slot];
            if (Same(e.key, key))
                return slot;
            if (Empty(e.key))
                return none;
        }
    }
    // Rehashes into the fewest slots that hold the positions densely, for a table that is
    // complete and from now on only read.
    void Compact() {
        const size_t fewest = CapacityFor(size_, denseLoad);
        if (fewest < capacity())
            Resize(fewest);
    }
    // Frees the slots.
    void Clear() {
        std::vector<Entry>().swap(entries_);
        size_ = limit_ = 0;
    }

    // One multiplication a word: the slot is taken from the product's high bits, which every
    // bit of the key reaches once the high half of each word is folded into its low half.
    [[gnu::always_inline]] static uint64_t Hash(const Key& key) {
        uint64_t h = 0;
        for (size_t i = 0; i < K; ++i)
            h = (h ^ key[i] ^ (key[i] >> 29)) * 0x9E3779B97F4A7C15ull;
        return h;
    }

private:
    // Growth keeps probes short; a compacted table is only searched for keys it holds.
    static constexpr double growLoad = 0.7;
    static constexpr double denseLoad = 0.85;

    // Where the probe for a key of `hash` starts.
    [[gnu::always_inline]] size_t Home(uint64_t hash) const {
        __extension__ using Wide = unsigned __int128;
        return static_cast<size_t>((static_cast<Wide>(hash) * capacity()) >> 64);
    }
    static size_t CapacityFor(size_t positions, double load) {
        return std::max<size_t>(16, static_cast<size_t>(static_cast<double>(positions) / load) + 1);
    }
    // Word by word: the library's array comparison may become a call.
    [[gnu::always_inline]] static bool Same(const Key& a, const Key& b) {
        uint64_t differ = 0;
        for (size_t i = 0; i < K; ++i)
            differ |= a[i] ^ b[i];
        return differ == 0;
    }
    [[gnu::always_inline]] static bool Empty(const Key& key) {
        uint64_t any = 0;
        for (size_t i = 0; i < K; ++i)
            any |= key[i];
        return any == 0;
    }
    [[gnu::always_inline]] size_t Next(size_t slot) const {
        return slot + 1 == capacity() ? 0 : slot + 1;
    }

    void Resize(size_t slots) {
        std::vector<Entry> old(slots);
        old.swap(entries_);
        limit_ = static_cast<size_t>(static_cast<double>(slots) * growLoad);
        for (const Entry& e : old) {
            if (Empty(e.key))
                continue;
            size_t slot = Home(Hash(e.key));
            while (!Empty(entries_[slot].key))
                slot = Next(slot);
            entries_[slot] = e;
        }
    }

    std::vector<Entry> entries_;
    size_t size_ = 0;
    size_t limit_ = 0;
};

}  // namespace Vorn::Game::Twinslide
