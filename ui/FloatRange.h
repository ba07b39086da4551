// A float kept within 0 .. a maximum, as IntRange. A NaN written as the value is stored as
// 0, since no comparison would otherwise keep it within bounds.
#pragma once

#include <cmath>

#include "platform/core/Clamp.h"

class FloatRange {
public:
    FloatRange() = default;
    FloatRange(float maxValue, float value) {
        MaxValue(maxValue);
        Value(value);
    }

    float Value() const { return _value; }
    void Value(float v) {
        _value = Vorn::Platform::Clamp(std::isnan(v) ? 0.0f : v, 0.0f, _maxValue);
    }

    float MaxValue() const { return _maxValue; }
    void MaxValue(float v) {
        _maxValue = v;
        _value = Vorn::Platform::Clamp(_value, 0.0f, _maxValue);
    }

    friend bool operator==(const FloatRange&, const FloatRange&) = default;

private:
    float _maxValue = 0;
    float _value = 0;
};
