/*
 * Each frame, turns a fresh press of the key into a Click() on the same object's Button, if
 * FocusNavigator::IsReachable accepts that button.
 */
#include "platform/ui/ButtonShortcut.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"

namespace Vorn::Platform {

void ButtonShortcut::Update() {
    if (key == Key::None || !Input::current().GetKeyDown(key))
        return;
    if (Button* button = gameObject().GetComponent<Button>();
        button && FocusNavigator::IsReachable(*button))
        button->Click();
}

}  // namespace Vorn::Platform
