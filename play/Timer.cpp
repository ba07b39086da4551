#include "play/Timer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

// Converting a float outside int's range is undefined; an absurd time still gets a text.
int TruncateToInt(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo)
        return std::numeric_limits<int>::min();
    if (v >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// At least two digits, a minus sign in front of them: -5 is "-05".
std::string TwoDigits(int value) {
    const int64_t wide = value;
    const uint64_t magnitude = static_cast<uint64_t>(wide < 0 ? -wide : wide);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return wide < 0 ? "-" + digits : digits;
}

}  // namespace

void Timer::Init(int direction, float current, float max) {
    this->direction = direction;
    this->current = current;
    this->max = max;
}

void Timer::InitActions(std::function<void(float)> onUpdate, std::function<void()> onTimerDown) {
    this->onUpdate = std::move(onUpdate);
    this->onTimerDown = std::move(onTimerDown);
}

void Timer::InitText(Vorn::Platform::Ref<Vorn::Platform::Text> label) {
    timerText = label;
    UpdateText();
}

void Timer::Stop(bool invoke) {
    active = false;
    current = direction > 0 ? max : 0;
    UpdateValue();
    UpdateText();
    if (invoke)
        TimerDown();
}

void Timer::Update(float gameSpeed) {
    if (!active)
        return;
    delta = Vorn::Platform::Time::current().deltaTime * gameSpeed;
    if (direction <= 0) {
        current -= delta;
        if (current <= 0) {
            Stop(true);
            return;
        }
    } else {
        current += delta;
        if (max > 0 && current >= max) {
            Stop(true);
            return;
        }
    }
    UpdateValue();
    UpdateText();
    WakeForNextSecond(gameSpeed);
}

void Timer::WakeForNextSecond(float gameSpeed) const {
    Vorn::Platform::Engine* engine = Vorn::Platform::Engine::current();
    if (!engine || !(gameSpeed > 0) || !std::isfinite(current))
        return;
    // The shown text turns at whole seconds of the count, either way it runs.
    const double whole = std::floor(static_cast<double>(current));
    const double toGo = direction > 0 ? whole + 1 - current : current - whole;
    const double seconds = (toGo > 0 ? toGo : 1) / gameSpeed;
    engine->WakeAt(Vorn::Platform::Time::current().time + seconds);
}

void Timer::UpdateValue() {
    if (onUpdate)
        onUpdate(current);
}

void Timer::UpdateText() {
    Vorn::Platform::Text* label = timerText.get();
    if (!label)
        return;
    currentText = GetTimeString(current);
    if (currentText == previousText)
        return;
    previousText = currentText;
    label->text(currentText);
}

void Timer::TimerDown() {
    if (onTimerDown)
        onTimerDown();
}

std::string Timer::GetTimeString(float time) {
    // Minutes and seconds are scratch values of this one call, so they are locals, not
    // statics shared by all timers: nothing else reads them, and the game keeps no mutable
    // state outside the installed context (a static here would leak between tests).
    const int m = TruncateToInt(std::floor(static_cast<double>(time) / 60));
    const int s = TruncateToInt(std::fmod(static_cast<double>(time), 60.0));
    return TwoDigits(m) + ":" + TwoDigits(s);
}
