/*
 * Checks the mapping between world points and unit cells. WorldToCell rounds each of x and y down
 * and always gives z = 0 here, while CellToWorld gives a cell's lower corner and
 * GetCellCenterWorld its middle. The cases concentrate on negative values, exact boundaries and
 * numbers that no cell index can hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/headless/HeadlessRig.h"
#include "platform/tiles/Grid.h"

using namespace Vorn::Platform;

namespace {

class GridTest : public ::testing::Test {
protected:
    HeadlessRig rig;
    Grid& grid = rig.scene().CreateObjectWith<Grid>("grid");
};

TEST_F(GridTest, WorldToCellRoundsDownOnEachAxisAndIsFlat) {
    struct Case {
        Vector3 world;
        Cell cell;
    };
    // Negative values tell rounding down from cutting off the fraction: -0.5 belongs to cell -1,
    // not 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0.999f, 0.5f, 0}, {0, 0, 0}},
        {{1, 1, 0}, {1, 1, 0}},
        {{-0.5f, 0.5f, 0}, {-1, 0, 0}},
        {{0.5f, -0.5f, 0}, {0, -1, 0}},
        {{-1, -1, 0}, {-1, -1, 0}},
        {{-1.0001f, -2.5f, 0}, {-2, -3, 0}},
        {{7.5f, 13.99f, -10}, {7, 13, 0}},
        {{3.2f, 4.8f, 6.7f}, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.WorldToCell(c.world), c.cell)
            << "world (" << c.world.x << ", " << c.world.y << ", " << c.world.z << ")";
    }
}

TEST_F(GridTest, PointsBeyondTheCellRangeStillGiveACell) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    const float inf = std::numeric_limits<float>::infinity();
    // Values out of range stop at the nearest end of int32_t, since converting them directly would
    // be undefined behaviour.
    EXPECT_EQ(grid.WorldToCell({1e20f, -1e20f, 0}), (Cell{hi, lo, 0}));
    EXPECT_EQ(grid.WorldToCell({-inf, inf, 0}), (Cell{lo, hi, 0}));
    // Not-a-number becomes 0 on its own axis and leaves the other axis alone.
    EXPECT_EQ(grid.WorldToCell({std::nanf(""), 2.5f, 0}), (Cell{0, 2, 0}));
}

TEST_F(GridTest, CellCornersAndCentresMapBackToTheirCell) {
    EXPECT_EQ(grid.CellToWorld({3, -2, 0}), (Vector3{3, -2, 0}));
    EXPECT_EQ(grid.GetCellCenterWorld({3, -2, 0}), (Vector3{3.5f, -1.5f, 0}));
    // The range crosses zero, and each corner sits exactly on a boundary, where a slip in rounding
    // would give the neighbouring cell.
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            const Cell c{x, y, 0};
            EXPECT_EQ(grid.WorldToCell(grid.CellToWorld(c)), c);
            EXPECT_EQ(grid.WorldToCell(grid.GetCellCenterWorld(c)), c);
        }
    }
}

}  // namespace
