// One level's button on the level pages: its number, a locked or open look, a completed or
// not-completed look, the level's stars, and a tap that reports the button's number.
//
// The number (`id`) is the level's place counted from 1; its progress is that of level id - 1
// of the level manager's current pack. A locked button shows the lock, hides its number and
// cannot be tapped; its old tap listener stays but cannot be reached. An open button's tap
// listeners are replaced on every Init, so a button set up many times still reports once per
// tap. The completed look (picture and text colour) applies to locked buttons too. Stars
// never recorded (stored as -1) show as none.
//
// `focusMark`, when set, is shown while keyboard focus rests on the button.
#pragma once

#include <functional>
#include <string>

#include "levelselect/GroupElement.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CountPanel.h"

namespace Vorn {

class LevelButton : public GroupElement {
public:
    int id = 0;
    Platform::Ref<Platform::Image> baseImage;
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Text> levelText;
    Platform::Ref<Platform::Image> lockerImage;
    Platform::Ref<Core::UIControls::CountPanel> stars;
    std::string openSprite;
    std::string closedSpirte;
    Platform::Color openColor = Platform::Color::white();
    Platform::Color closeColor = Platform::Color::white();
    // Read and written by no operation; Init takes its callback as an argument.
    Platform::Event<int> onClick;
    Platform::Ref<Platform::GameObject> focusMark;

    void Init(int id, bool isLocked, std::function<void(int)> onClick, bool isFilled);
    void SetFocused(bool focused);

    // The authoring hook: fills the references left unset from the button's own object (its
    // image, its button, the first text on or below it, the image of its child "LockerImage").
    void OnValidate();
};

}  // namespace Vorn
