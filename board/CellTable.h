// A map from cells to small integers in one flat open-addressed array: no allocation per
// entry, so the solver's set-up (the cells the balls can reach, the obstacles around them)
// costs a few hashed probes per cell. Entries are never removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/tiles/Cell.h"

namespace Vorn::Game::Twinslide {

class CellTable {
public:
    explicit CellTable(size_t expected = 0);

    // The value stored for `cell`, storing `value` first when the cell has none; true when it
    // was stored now. The pointer holds until the next Emplace.
    std::pair<int32_t*, bool> Emplace(Cell cell, int32_t value);
    // The value stored for `cell`, or nullptr.
    const int32_t* Find(Cell cell) const;
    bool Contains(Cell cell) const { return Find(cell) != nullptr; }
    size_t size() const { return size_; }

private:
    struct Slot {
        Cell cell;
        int32_t value = 0;
        bool used = false;
    };

    size_t Home(Cell cell) const { return Platform::CellHash{}(cell) & (slots_.size() - 1); }
    void Grow();

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace Vorn::Game::Twinslide
