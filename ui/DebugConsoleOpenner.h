// A hidden touch area that shows or hides the in-game debug console after a long press.
//
// A release toggles the console when the accumulated hold time lies in
// [timeToAction, timeToSkip); any other release clears it. A toggling release keeps the
// time, so the next press continues from it: a second short hold toggles back, and holding
// on past timeToSkip clears everything without a toggle.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

class DebugConsoleOpenner : public Vorn::Platform::Component,
                            public Vorn::Platform::PointerHandler {
public:
    bool timer = false;
    float timeToAction = 2;
    float timeToSkip = 4;
    float currentTime = 0;
    Vorn::Platform::Ref<Vorn::Platform::GameObject> debugPanel;

    void ChangeActive();

    void OnPointerDown(const Vorn::Platform::PointerEventData& event) override;
    void OnPointerUp(const Vorn::Platform::PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;
};
