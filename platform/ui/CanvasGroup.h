// A group setting for an element and everything below it: `alpha` multiplies down the
// hierarchy (a group inside a faded group is fainter still), `interactable` false makes the
// buttons and sliders below ignore the pointer and Click(), and `blocksRaycasts` false lets
// the pointer pass through every element below as if they were not there. Only enabled
// groups on active objects count.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/LayoutField.h"

namespace Vorn::Platform {

class CanvasGroup : public Component {
public:
    // A group decides what the pointer reaches below it (see Scene::layoutVersion).
    static constexpr bool placesLayout = true;
    float alpha = 1;
    bool interactable = true;
    LayoutField<bool> blocksRaycasts = true;

    // The product of the alphas of the groups on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    // False when a group on `object` or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    // False when a group on `object` or above it does not block raycasts.
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace Vorn::Platform
