/*
 * Asks the current event system whether the interface is under the pointer, first by a raycast at
 * the mouse position and then, if that hits nothing, touch by touch.
 */
#include "ui/EventSystemEx.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

using Vorn::Platform::EventSystem;
using Vorn::Platform::Input;
using Vorn::Platform::TouchPhase;

bool EventSystemEx::IsPointerOverUI() {
    if (IsPointerOverUIObject())
        return true;
    const EventSystem* system = EventSystem::current();
    if (!system)
        return false;
    const Input& input = Input::current();
    for (int i = 0; i < input.touchCount(); ++i) {
        const auto& touch = input.GetTouch(i);
        // Touches in a later phase are skipped here, so a finger that went down elsewhere and slid
        // over a panel does not count in this loop.
        if (touch.phase == TouchPhase::Began && system->IsPointerOverGameObject(touch.fingerId)) {
            return true;
        }
    }
    return false;
}

bool EventSystemEx::IsPointerOverUIObject() {
    const EventSystem* system = EventSystem::current();
    if (!system)
        return false;
    Vorn::Platform::PointerEventData event;
    const auto mouse = Input::current().mousePosition();
    event.position = {mouse.x, mouse.y};
    std::vector<Vorn::Platform::RaycastResult> results;
    system->RaycastAll(event, results);
    return !results.empty();
}
