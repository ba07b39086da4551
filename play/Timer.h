// The stopwatch of a level: counts seconds up from a start value (to an optional limit) or
// down to zero while it is active, shows the time as minutes and seconds in an optional
// label and calls back on every change and when it runs out.
//
// A plain object, not a scene component: its owner makes one per level and calls Update
// once per frame; while it runs, it asks for a frame at each change of the shown text.
// GetTimeString is the one formatter for every time shown to the player.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class Timer {
public:
    bool active = false;
    // Counting up: the limit at which the timer stops by itself; 0 or less means none.
    // Counting down ignores it.
    float max = 0;
    float current = 0;
    // 1 or more counts up; 0 or less counts down.
    int direction = 1;
    std::function<void(float)> onUpdate;
    std::function<void()> onTimerDown;
    // A label destroyed while the timer runs reads as absent and is skipped.
    Vorn::Platform::Ref<Vorn::Platform::Text> timerText;
    std::string previousText;
    std::string currentText;
    float delta = 0;

    float Current() const { return current; }

    void Init(int direction, float current, float max);
    void InitActions(std::function<void(float)> onUpdate, std::function<void()> onTimerDown);
    // Shows the current value in the label at once.
    void InitText(Vorn::Platform::Ref<Vorn::Platform::Text> label);

    void Start() { active = true; }
    void Pause() { active = false; }
    // Lands the shown value exactly on the end (the limit counting up, 0 counting down).
    void Stop(bool invoke);
    // One frame of the engine's scaled time, times gameSpeed (1 for normal speed).
    void Update(float gameSpeed);

    void UpdateValue();
    // Asks the engine for a frame when the shown text next changes, so a resting game still
    // ticks its stopwatch.
    void WakeForNextSecond(float gameSpeed) const;
    // Writes the label only when the shown text changes, about once a second.
    void UpdateText();
    void TimerDown();

    std::string GetTime() const { return GetTimeString(current); }
    // "mm:ss": whole minutes (never capped) and seconds, each with at least two digits.
    static std::string GetTimeString(float time);
};
