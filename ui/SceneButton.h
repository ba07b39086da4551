// A button target that loads another scene of the scene list, replacing the loaded one.
#pragma once

#include "platform/core/Component.h"

class SceneButton : public Vorn::Platform::Component {
public:
    int sceneID = 0;

    void Open();
};
