/*
 * Answers each query by walking from the object itself up to its root and folding every enabled
 * group on the way into one result. With no group found, the starting values stand: alpha 1 and
 * everything allowed.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace Vorn::Platform {

namespace {
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (group->isActiveAndEnabled())
                visit(*group);
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The walk does not stop early, but once one group refuses, allowed stays false.
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
    return allowed;
}

}  // namespace Vorn::Platform
