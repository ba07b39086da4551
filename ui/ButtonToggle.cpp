/*
 * Puts each state change through SwitchTo, which raises the event once `active` and the picture
 * are set, but before the duplicate and the opacity follow.
 */
#include "ui/ButtonToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Vorn::Core::UIControls {

void ButtonToggle::Awake() {
    if (!image)
        image = GetComponent<Vorn::Platform::Image>();
}

void ButtonToggle::Start() {
    SwitchTo(defaultValue);
}

void ButtonToggle::ShowPicture(bool isOn) {
    if (image)
        image->sprite = isOn ? on : off;
}

void ButtonToggle::SwitchTo(bool value) {
    active = value;
    ShowPicture(value);
    if (value) {
        eventOn.Invoke();
    } else {
        eventOff.Invoke();
    }
    // Written directly, not through the duplicate's SwitchTo, so two toggles that name each other
    // do not call back and forth without end.
    if (duplicate) {
        duplicate->active = value;
        duplicate->ApplyAlpha();
    }
    ApplyAlpha();
}

void ButtonToggle::Switch() {
    SwitchTo(!active);
}

void ButtonToggle::ApplyAlpha() {
    ShowPicture(active);
    if (!canvasGroup)
        canvasGroup = GetComponent<Vorn::Platform::CanvasGroup>();
    if (canvasGroup)
        canvasGroup->alpha = active ? alphaOn : alphaOff;
}

}  // namespace Vorn::Core::UIControls
