// The accept control of the consent panel. It holds nothing: the controller is looked up
// when the button is pressed, since the controller outlives the scene the button lives in.
// Declining goes straight to the controller's RejectGdprButton.
#pragma once

#include "platform/core/Component.h"

namespace Vorn::Core::AdsSystem {

class PolicyButton : public Platform::Component {
public:
    // Tells the ad SDK that consent is given and stores the choice.
    void Accept();
};

}  // namespace Vorn::Core::AdsSystem
