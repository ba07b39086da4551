// A two-state button: on or off, shown by one of two pictures on its image and by the opacity
// of its group, with an event for each state. Every SwitchTo raises the event of the state it
// sets, changed or not, so a toggle announces its state once when it starts (SwitchTo of
// `defaultValue`).
//
// A duplicate is a second toggle showing the same switch elsewhere: it takes this toggle's
// state and looks and raises neither of its own events.
//
// The state lives in `active` only; ButtonToggleSaveble keeps it in the preferences store.
// The start behaviour, SwitchTo and Switch are the operations a kind of toggle overrides.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Vorn::Platform {
class CanvasGroup;
class Image;
}  // namespace Vorn::Platform

namespace Vorn::Core::UIControls {

class ButtonToggle : public Vorn::Platform::Component {
public:
    // Shows `on` or `off`; the Image on the toggle's own object when unset at creation.
    Vorn::Platform::Ref<Vorn::Platform::Image> image;
    // Picture ids.
    std::string on;
    std::string off;
    bool active = false;
    bool defaultValue = false;
    float alphaOn = 1;
    float alphaOff = 0.5f;
    // Whose opacity follows the state; the group on the toggle's own object, looked up when
    // first needed, when unset. Without either only the picture changes.
    Vorn::Platform::Ref<Vorn::Platform::CanvasGroup> canvasGroup;
    Vorn::Platform::Ref<ButtonToggle> duplicate;
    Vorn::Platform::Event<> eventOn;
    Vorn::Platform::Event<> eventOff;

    virtual void SwitchTo(bool active);
    virtual void Switch();
    // Picture and opacity from `active`.
    void ApplyAlpha();

protected:
    void Awake() override;
    void Start() override;
    void ShowPicture(bool on);
};

}  // namespace Vorn::Core::UIControls
