/*
 * Linear probing: insertion and lookup walk the same wrapping path from a cell's home slot.
 */
#include "board/CellTable.h"

#include <bit>

namespace Vorn::Game::Twinslide {

// The index masks need a power of two: 10 expected cells give 36, rounded up to 64.
CellTable::CellTable(size_t expected) : slots_(std::bit_ceil(expected * 2 + 16)) {}

std::pair<int32_t*, bool> CellTable::Emplace(Cell cell, int32_t value) {
    // At least half the slots stay empty, so every probe ends; 16 slots grow before a ninth entry.
    if ((size_ + 1) * 2 > slots_.size())
        Grow();
    for (size_t i = Home(cell);; i = (i + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[i];
        if (!slot.used) {
            slot = {cell, value, true};
            ++size_;
            return {&slot.value, true};
        }
        if (slot.cell == cell)
            return {&slot.value, false};
    }
}

const int32_t* CellTable::Find(Cell cell) const {
    for (size_t i = Home(cell);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (!slot.used)
            return nullptr;
        if (slot.cell == cell)
            return &slot.value;
    }
}

void CellTable::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    // Emplace counts the entries again as it rehashes them under the wider mask.
    size_ = 0;
    for (const Slot& slot : old) {
        if (slot.used)
            Emplace(slot.cell, slot.value);
    }
}

}  // namespace Vorn::Game::Twinslide
