// A row of children, left to right (see LayoutGroup).
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Vorn::Platform {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace Vorn::Platform
