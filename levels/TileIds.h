// What a tile id of a level file means. The ids index the store's tile-kind list, so the
// content builds that list in this order, and the level-pack tool reads levels by it.
#pragma once

#include <cstdint>

namespace Vorn::TileIds {

inline constexpr int32_t obstacle = 0;
inline constexpr int32_t marker = 1;        // a ball's start cell
inline constexpr int32_t tileStar = 2;      // a star cell
inline constexpr int32_t tileStarBall = 3;  // a star cell drawn with a ball on it
inline constexpr int32_t count = 4;

inline constexpr bool IsStar(int32_t id) {
    return id == tileStar || id == tileStarBall;
}

}  // namespace Vorn::TileIds
