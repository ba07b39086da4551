#include "app/ControlTypeSwitch.h"

#include "board/BubblesController.h"
#include "levels/PlayerData.h"

namespace Vorn::App {

int ControlTypeSwitch::StoredType() {
    const int stored = PlayerData::GetInt(key, buttons);
    return stored == swipes ? swipes : buttons;
}

void ControlTypeSwitch::Restore() {
    Apply(StoredType());
}

void ControlTypeSwitch::Toggle() {
    const int current = bubblesController ? bubblesController->currentControlType : StoredType();
    const int next = current == swipes ? buttons : swipes;
    PlayerData::SetInt(key, next);
    Apply(next);
}

void ControlTypeSwitch::Apply(int type) {
    if (bubblesController)
        bubblesController->SetTypeControl(type);
    if (caption)
        caption->text(type == swipes ? "Use arrows" : "Use swipes");
}

}  // namespace Vorn::App
