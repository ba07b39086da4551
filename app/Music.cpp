/*
 * Play and Stop set a flag that Update reads, starting the source again whenever it is wanted but
 * not playing.
 */
#include "app/Music.h"

#include "platform/audio/AudioSource.h"

namespace Vorn::App {

void Music::Play() {
    wanted_ = true;
    if (source && !source->isPlaying())
        source->Play();
}

void Music::Stop() {
    wanted_ = false;
    if (source)
        source->Stop();
}

void Music::Update() {
    if (wanted_ && source && !source->isPlaying())
        source->Play();
}

}  // namespace Vorn::App
