// Opens the privacy-consent panel when a scene starts, for as long as the player has not
// accepted consent ("GDPR_Accepted" is not 1). A declined choice counts as not accepted, so
// the panel comes back at every scene start until the player accepts.
//
// The checker only ever opens the panel. Closing it is up to the panel's own controls (an
// accept or decline button that also hides it), so a player who reopens it from a settings
// screen is not thrown out by a checker that happens to run.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Vorn::Core::AdsSystem {

class PolicyChecker : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> policyPanel;

protected:
    void Start() override;
};

}  // namespace Vorn::Core::AdsSystem
