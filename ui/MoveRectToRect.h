// Copies one UI element's anchored position onto another every frame (in LateUpdate, after
// the frame's tweens).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace Vorn::Platform {
class RectTransform;
}

class MoveRectToRect : public Vorn::Platform::Component {
public:
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> targetRect;
    Vorn::Platform::Ref<Vorn::Platform::RectTransform> moveRect;
    // The position last copied, with depth 0.
    Vorn::Platform::Vector3 newPosition;

protected:
    void LateUpdate() override;
};
