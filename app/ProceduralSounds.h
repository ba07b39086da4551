// The game's sounds, synthesised in code: a half setting off, a failure, a win and a tap,
// and the home screen's quiet music, a loop that ends where it starts.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace Vorn::App {

struct Sounds {
    std::shared_ptr<const Platform::AudioClip> drop;
    std::shared_ptr<const Platform::AudioClip> fail;
    std::shared_ptr<const Platform::AudioClip> win;
    std::shared_ptr<const Platform::AudioClip> tap;
    std::shared_ptr<const Platform::AudioClip> music;

    static Sounds Make();
};

}  // namespace Vorn::App
