// A column of children, top to bottom (see LayoutGroup).
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Vorn::Platform {

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace Vorn::Platform
