/*
 * Sets up one level button from its number and its locked and completed states, and fetches the
 * star count itself from the level manager. Each part of the look is optional: an unset reference
 * is skipped and the rest is still applied. Init can be called again on the same button to show a
 * new state.
 */
#include "levelselect/LevelButton.h"

#include <algorithm>
#include <string>

#include "levels/LevelManager.h"

namespace Vorn {

void LevelButton::Init(int newId, bool isLocked, std::function<void(int)> onClickAction,
                       bool isFilled) {
    // Set for locked buttons too: the star lookup below and the panel's check of its listed run
    // both read it.
    id = newId;
    if (lockerImage)
        lockerImage->enabled(isLocked);
    if (button)
        button->interactable = !isLocked;
    if (levelText)
        levelText->enabled(!isLocked);
    if (!isLocked) {
        if (button) {
            button->onClick.Clear();
            // The number is copied into the listener, so a tap reports the number this Init was
            // given.
            button->onClick.Add([action = std::move(onClickAction), number = id] {
                if (action)
                    action(number);
            });
        }
        if (levelText)
            levelText->text(std::to_string(id));
    }

    if (baseImage)
        baseImage->sprite = isFilled ? openSprite : closedSpirte;
    if (levelText)
        levelText->color = isFilled ? openColor : closeColor;

    if (stars) {
        const LevelManager* levels = LevelManager::instance();
        // Button numbers count from 1 and star records from 0, so button 5 shows the stars of
        // level 4. Without a level manager it shows none.
        const int stored =
            levels ? LevelManager::GetLevelStars(levels->currentLevelPackID, id - 1) : 0;
        stars->SetCount(std::max(stored, 0));
    }
}

void LevelButton::SetFocused(bool focused) {
    if (focusMark)
        focusMark->SetActive(focused);
}

void LevelButton::OnValidate() {
    if (!baseImage)
        baseImage = GetComponent<Platform::Image>();
    if (!button)
        button = GetComponent<Platform::Button>();
    if (!levelText)
        levelText = gameObject().GetComponentInChildren<Platform::Text>(true);
    if (!lockerImage) {
        for (const auto& child : gameObject().children()) {
            if (!child->destroyed() && child->name() == "LockerImage") {
                lockerImage = child->GetComponent<Platform::Image>();
                break;
            }
        }
    }
}

}  // namespace Vorn
