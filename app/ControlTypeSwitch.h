// The game screen's switch between the two ways of moving: direction buttons beside the
// selected ball (type 0) and swipes anywhere (type 1). The player's choice is kept under
// "controlType" and put back at every launch, and the switch's caption names the other way,
// the one a press changes to.
//
// The board rules expect the click of their `buttonControl` to switch to buttons when swipes
// are on (the first level's tutorial points at the buttons); Toggle does that, and since it
// is the same control, the tutorial's switch is remembered like the player's own.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorn::Game::Twinslide {
class BubblesController;
}

namespace Vorn::App {

class ControlTypeSwitch : public Platform::Component {
public:
    static constexpr const char* key = "controlType";
    static constexpr int buttons = 0;
    static constexpr int swipes = 1;

    Platform::Ref<Game::Twinslide::BubblesController> bubblesController;
    // The game screen's switch names the other way; the settings screen's names this one.
    Platform::Ref<Platform::Text> caption;
    Platform::Ref<Platform::Text> stateCaption;
    // The first level's tutorial line, which tells how to make its move in either type (the
    // player may switch while it shows).
    Platform::Ref<Platform::Text> tutorialLine;

    // Applies the stored type (buttons when none is stored, or a value that is neither),
    // without reporting it: only a player's switch is a change.
    void Restore();
    // Changes to the other type and stores it.
    void Toggle();

    static int StoredType();

private:
    void ShowCaption(int type);
};

}  // namespace Vorn::App
