// Gives the keyboard focus to a panel's main button whenever the panel opens (its object is
// activated), so a keyboard player can answer it at once with Enter.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace Vorn::Platform {

class FocusOnEnable : public Component {
public:
    Ref<Button> button;

protected:
    void OnEnable() override;
};

}  // namespace Vorn::Platform
