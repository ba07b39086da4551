#include "board/MoveButton.h"

#include "board/BubblesController.h"
#include "platform/core/GameObject.h"
#include "platform/display/PointerDownTarget.h"
#include "ui/EventSystemEx.h"

namespace Vorn::Game::Twinslide {

// Subscribed on every enable, not once at Awake, so the hit area may be added to the object
// after this component.
void MoveButton::OnEnable() {
    auto* target = GetComponent<Platform::PointerDownTarget>();
    if (target && !target->onPointerDown.Contains(this, &MoveButton::OnPointerDown))
        target->onPointerDown.Add(this, &MoveButton::OnPointerDown);
}

void MoveButton::OnDestroy() {
    if (auto* target = GetComponent<Platform::PointerDownTarget>())
        target->onPointerDown.Remove(this, &MoveButton::OnPointerDown);
}

void MoveButton::OnPointerDown() {
    if (EventSystemEx::IsPointerOverUI())
        return;
    if (bubblesController)
        bubblesController->Swipe(direction);
}

}  // namespace Vorn::Game::Twinslide
