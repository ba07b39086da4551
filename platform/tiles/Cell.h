// Integer grid coordinates shared by the tile layers, the board rules and the level records.
#pragma once

#include <cstdint>
#include <functional>

namespace Vorn::Platform {

// A grid cell; z is 0 on the board. (0, 0, 0) doubles as "no cell" where callers say so.
struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    friend constexpr Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Cell operator-(Cell a, Cell b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Cell operator-(Cell a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr bool operator==(Cell, Cell) = default;

    static constexpr Cell zero() { return {0, 0, 0}; }
    static constexpr Cell left() { return {-1, 0, 0}; }
    static constexpr Cell right() { return {1, 0, 0}; }
    static constexpr Cell up() { return {0, 1, 0}; }
    static constexpr Cell down() { return {0, -1, 0}; }
};

// An integer pair: board sizes, with cells x = 0 .. x - 1 and y = 0 .. y - 1.
struct Size2 {
    int32_t x = 0;
    int32_t y = 0;

    friend constexpr bool operator==(Size2, Size2) = default;
};

struct CellHash {
    size_t operator()(Cell c) const noexcept {
        uint64_t h = static_cast<uint32_t>(c.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.z);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

}  // namespace Vorn::Platform

// The game's own namespaces all live under Vorn and use these types unqualified.
namespace Vorn {
using Platform::Cell;
using Platform::Size2;
}  // namespace Vorn
