/*
 * Restore and Toggle each settle on a type, hand it to the controller if one is set, then redraw
 * the labels; Toggle stores it first.
 */
#include "app/ControlTypeSwitch.h"

#include "board/BubblesController.h"
#include "levels/PlayerData.h"

namespace Vorn::App {

int ControlTypeSwitch::StoredType() {
    const int stored = PlayerData::GetInt(key, buttons);
    // A stored 7, say, reads as 0, so callers get one of the two known types.
    return stored == swipes ? swipes : buttons;
}

void ControlTypeSwitch::Restore() {
    const int type = StoredType();
    if (bubblesController)
        bubblesController->RestoreTypeControl(type);
    ShowCaption(type);
}

void ControlTypeSwitch::Toggle() {
    // The controller's live type wins; the stored one is read only when no controller is set.
    const int current = bubblesController ? bubblesController->currentControlType : StoredType();
    const int next = current == swipes ? buttons : swipes;
    PlayerData::SetInt(key, next);
    if (bubblesController)
        bubblesController->SetTypeControl(next);
    ShowCaption(next);
}

void ControlTypeSwitch::ShowCaption(int type) {
    if (stateCaption)
        stateCaption->text(type == swipes ? "Controls: swipes" : "Controls: arrows");
    if (caption)
        caption->text(type == swipes ? "Use arrows" : "Use swipes");
    if (tutorialLine)
        tutorialLine->text(type == swipes ? "Swipe right to split the ball"
                                          : "Tap the arrow to split the ball");
}

}  // namespace Vorn::App
