// A button: raises `onClick` when the pointer goes down and comes up over it (in one frame
// or across several), or when code calls Click(). Only while it can be used: `interactable`
// set, no CanvasGroup above it turned interactable off, the component enabled and its object
// active. A button that cannot be used still catches the pointer, so taps on a locked level
// button do not fall through to what lies behind.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"

namespace Vorn::Platform {

class Button : public Component, public PointerHandler {
public:
    Event<> onClick;
    bool interactable = true;

    bool IsInteractable() const;
    // Raises onClick as a press would; nothing when the button cannot be used.
    void Click();

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace Vorn::Platform
