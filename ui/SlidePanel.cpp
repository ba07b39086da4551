#include "ui/SlidePanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Vorn::Core::UIControls {

float SlidePanel::worldX() const {
    // Through the rectangle, so that a parent resized since the last look is taken into account.
    if (const auto* rect = GetComponent<Vorn::Platform::RectTransform>())
        return rect->position().x;
    return transform().position().x;
}

}  // namespace Vorn::Core::UIControls
