/*
 * Reads the store at each step: Switch writes the inverted value first, then hands SwitchTo what
 * it reads back.
 */
#include "ui/ButtonToggleSaveble.h"

#include "levels/PlayerData.h"

namespace Vorn::Core::UIControls {

bool ButtonToggleSaveble::value() const {
    return PlayerData::GetBool(key, defaultValue);
}

void ButtonToggleSaveble::value(bool on) {
    PlayerData::SetBool(key, on);
}

void ButtonToggleSaveble::Start() {
    SwitchTo(value());
}

void ButtonToggleSaveble::Switch() {
    value(!value());
    SwitchTo(value());
}

}  // namespace Vorn::Core::UIControls
