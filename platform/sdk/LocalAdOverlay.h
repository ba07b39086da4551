// Where the local ad network shows its ads: its own canvas above the game's, with the bottom
// banner and a full-screen ad with a close button. It belongs to the network, not the game:
// it reads the network's state each frame and knows nothing of the game's own placeholder ad.
// A networked SDK draws its ads itself in the same way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorn::Platform {

class GameObject;
class Text;

class LocalAdOverlay : public Component {
public:
    static constexpr int sortingOrder = 10000;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<GameObject> banner_;
    Ref<GameObject> fullScreen_;
    Ref<Text> title_;
};

}  // namespace Vorn::Platform
