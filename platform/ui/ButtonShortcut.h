// A key that presses a button, for controls a keyboard player cannot reach with the focus
// (those beside a board that takes the arrow keys). Like the pointer, the key reaches the
// button only while nothing covers it.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace Vorn::Platform {

class ButtonShortcut : public Component {
public:
    Key key = Key::None;

protected:
    void Update() override;
};

}  // namespace Vorn::Platform
