// The base of every element a GroupPanel makes: it marks the component that a panel lists,
// clears and reorders. It has no state of its own; a level button derives from it.
#pragma once

#include "platform/core/Component.h"

namespace Vorn {

class GroupElement : public Platform::Component {};

}  // namespace Vorn
