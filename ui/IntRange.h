// A whole number kept within 0 .. a maximum: every write through Value or MaxValue clamps.
// The low bound is tested first, so a negative maximum pins the value to that maximum
// instead of leaving the result undefined.
#pragma once

#include <cstdint>

#include "platform/core/Clamp.h"

class IntRange {
public:
    constexpr IntRange() = default;
    constexpr IntRange(int32_t maxValue, int32_t value) {
        MaxValue(maxValue);
        Value(value);
    }

    constexpr int32_t Value() const { return _value; }
    constexpr void Value(int32_t v) { _value = Vorn::Platform::Clamp<int32_t>(v, 0, _maxValue); }

    constexpr int32_t MaxValue() const { return _maxValue; }
    constexpr void MaxValue(int32_t v) {
        _maxValue = v;
        _value = Vorn::Platform::Clamp<int32_t>(_value, 0, _maxValue);
    }

    friend constexpr bool operator==(const IntRange&, const IntRange&) = default;

private:
    int32_t _maxValue = 0;
    int32_t _value = 0;
};
