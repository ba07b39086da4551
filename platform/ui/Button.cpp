/*
 * Sends pointer clicks and clicks from code through the same Click(), which asks IsInteractable()
 * at that moment and raises onClick only when it agrees.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Vorn::Platform {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Click() {
    if (IsInteractable())
        onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    Click();
}

}  // namespace Vorn::Platform
