// A toggle whose state is kept in the preferences store under `key`, as the integer 1 (on)
// or 0 (off); any other stored value reads as off, and nothing stored as `defaultValue`. The
// store wins over `active`: the toggle starts in the stored state, and Switch turns the
// stored state over, whatever `active` says. Each write is flushed before it returns.
#pragma once

#include <string>

#include "ui/ButtonToggle.h"

namespace Vorn::Core::UIControls {

class ButtonToggleSaveble : public ButtonToggle {
public:
    std::string key;

    // The stored state. Writing stores it only; the looks follow at the next SwitchTo.
    bool value() const;
    void value(bool on);

    void Switch() override;

protected:
    void Start() override;
};

}  // namespace Vorn::Core::UIControls
