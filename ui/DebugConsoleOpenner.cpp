/*
 * A press starts a clock that Update feeds with frame time; the release stops it and decides from
 * the accumulated total whether to toggle.
 */
#include "ui/DebugConsoleOpenner.h"

#include "platform/core/Time.h"

void DebugConsoleOpenner::Awake() {
    if (auto* panel = debugPanel.get())
        panel->SetActive(false);
}

void DebugConsoleOpenner::Update() {
    if (timer)
        currentTime += Vorn::Platform::Time::current().deltaTime;
}

void DebugConsoleOpenner::ChangeActive() {
    if (auto* panel = debugPanel.get())
        panel->SetActive(!panel->activeSelf());
}

void DebugConsoleOpenner::OnPointerDown(const Vorn::Platform::PointerEventData& /*event*/) {
    timer = true;
}

void DebugConsoleOpenner::OnPointerUp(const Vorn::Platform::PointerEventData& /*event*/) {
    timer = false;
    // With the defaults 2 and 4, a 2.5 s hold toggles; 1 s more makes 3.5 and toggles back.
    if (timeToAction <= currentTime && currentTime < timeToSkip) {
        ChangeActive();
    } else {
        currentTime = 0;
    }
}
