// The game's sounds, synthesised in code: a half setting off, a failure, a win and a tap,
// and the home screen's quiet music, a loop that ends where it starts.
#pragma once

#include <array>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace Vorn::App {

struct Sounds {
    std::shared_ptr<const Platform::AudioClip> drop;
    std::shared_ptr<const Platform::AudioClip> fail;
    std::shared_ptr<const Platform::AudioClip> win;
    std::shared_ptr<const Platform::AudioClip> tap;
    std::shared_ptr<const Platform::AudioClip> music;

    // The clips, whose samples are made on first use.
    static Sounds Make();
    std::array<std::shared_ptr<const Platform::AudioClip>, 5> all() const {
        return {drop, fail, win, tap, music};
    }
    // Makes every clip's samples now, as the audio device's worker does before anything
    // plays: a frame that plays a sound for the first time then does not make it.
    void MakeSamples() const;
};

}  // namespace Vorn::App
