// The ear of the scene, and with it the master volume of everything the game plays.
//
// The volume belongs to the running engine's audio device (Context::audio), not to a listener
// object: the ads controller mutes the whole game through it while a full-screen ad shows.
// Without a device the last written value is kept in the context, so a mute and its restore
// still pair up, and a device installed later starts at it; with no context at all the volume
// reads 1 and writes are dropped.
#pragma once

#include "platform/core/Component.h"

namespace Vorn::Platform {

class AudioListener : public Component {
public:
    static float volume();
    // Clamped to 0..1.
    static void volume(float value);
};

}  // namespace Vorn::Platform
