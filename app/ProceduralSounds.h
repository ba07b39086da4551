// The game's sounds, synthesised in code: a half setting off, a failure, a win and a tap.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace Vorn::App {

struct Sounds {
    std::shared_ptr<const Platform::AudioClip> drop;
    std::shared_ptr<const Platform::AudioClip> fail;
    std::shared_ptr<const Platform::AudioClip> win;
    std::shared_ptr<const Platform::AudioClip> tap;

    static Sounds Make();
};

}  // namespace Vorn::App
