// The back key (Escape, a phone's back button) goes back one step, wherever the player is,
// and never leaves them stranded: the steps are tried in order and the first that applies
// acts. The app lists them from the front of the screen to the back: an ad, the privacy
// question, a confirmation, the open panel, the screen, and at the home screen the question
// whether to leave the game.
//
// It acts in LateUpdate, after every Update: an ad the SDK closed there has taken the key
// (Input::TakeBackKey), and what the ad covered stays as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Vorn::App {

class BackNavigation : public Platform::Component {
public:
    struct Step {
        std::string name;
        std::function<bool()> applies;
        std::function<void()> act;
    };
    std::vector<Step> steps;

    // The first step that applies now, or nullptr.
    const Step* Current() const;
    // Goes back one step as the key would; false when no step applies.
    bool Back();

protected:
    void LateUpdate() override;
};

}  // namespace Vorn::App
