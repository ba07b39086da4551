/*
 * Checks the integer and float ranges, which hold a value between zero and a maximum and clamp it
 * again whenever either one is written.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/FloatRange.h"
#include "ui/IntRange.h"

namespace {

TEST(IntRangeTest, EveryWriteClampsLowBoundFirst) {
    struct Case {
        int maxValue;
        int write;
        int stored;
    };
    // Zero is tested before the maximum, which matters when the maximum is negative. With a
    // maximum of -2, writing -5 stops at the low bound and stores 0, while writing 0 passes it and
    // is cut to -2.
    const Case cases[] = {
        {5, 3, 3}, {5, 5, 5},   {5, 7, 5},   {5, -2, 0},  {5, 0, 0},
        {0, 4, 0}, {-2, 1, -2}, {-2, -5, 0}, {-2, 0, -2},
    };
    for (const Case& c : cases) {
        IntRange range;
        // The maximum has to go in first: written the other way round, -5 would become 0 and then
        // be pulled to -2.
        range.MaxValue(c.maxValue);
        range.Value(c.write);
        EXPECT_EQ(range.Value(), c.stored) << "max " << c.maxValue << ", write " << c.write;
        EXPECT_EQ(range.MaxValue(), c.maxValue);
    }
}

TEST(IntRangeTest, ChangingTheMaximumClampsTheKeptValue) {
    IntRange range(5, 5);
    range.MaxValue(3);
    EXPECT_EQ(range.Value(), 3);
    range.MaxValue(8);
    EXPECT_EQ(range.Value(), 3) << "raising the maximum does not restore the old value";
    range.MaxValue(-2);
    EXPECT_EQ(range.Value(), -2);

    EXPECT_EQ(IntRange(5, 9).Value(), 5) << "construction writes through the clamps";
    const IntRange copy = range;
    range.Value(0);
    EXPECT_EQ(copy.Value(), -2) << "a value type: copies are independent";
}

TEST(FloatRangeTest, SameClampsOnFloats) {
    struct Case {
        float maxValue;
        float write;
        float stored;
    };
    // NaN compares false with every number, so a plain "less than zero" test would let it through;
    // the last row requires it to be stored as 0.
    const Case cases[] = {
        {1.5f, 0.25f, 0.25f}, {1.5f, 2, 1.5f}, {1.5f, -0.1f, 0}, {-2, 1, -2}, {1, std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        FloatRange range;
        range.MaxValue(c.maxValue);
        range.Value(c.write);
        EXPECT_EQ(range.Value(), c.stored) << "max " << c.maxValue << ", write " << c.write;
    }
    FloatRange range(4, 3.5f);
    range.MaxValue(2.5f);
    EXPECT_EQ(range.Value(), 2.5f);
}

}  // namespace
