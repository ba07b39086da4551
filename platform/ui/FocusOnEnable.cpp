/*
 * When enabled, hands its button to the current navigator; without either, nothing happens.
 */
#include "platform/ui/FocusOnEnable.h"

#include "platform/ui/FocusNavigator.h"

namespace Vorn::Platform {

void FocusOnEnable::OnEnable() {
    if (FocusNavigator* focus = FocusNavigator::current(); focus && button)
        focus->Focus(button.get());
}

}  // namespace Vorn::Platform
