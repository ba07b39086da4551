// A button target that opens a web address in the system's browser. An OpenUrl with no
// address hides its object when it wakes, so an unconfigured link never shows.
#pragma once

#include <string>

#include "platform/core/Component.h"

class OpenUrl : public Vorn::Platform::Component {
public:
    std::string URL;

    void Open();

protected:
    void Awake() override;
};
