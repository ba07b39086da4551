// The home screen's music: it plays, looping, while the home screen is in view. The sound
// device opens a moment after the first frame, so a start asked for before it is there is
// made as soon as it is.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorn::Platform {
class AudioSource;
}

namespace Vorn::App {

class Music : public Platform::Component {
public:
    Platform::Ref<Platform::AudioSource> source;

    void Play();
    void Stop();
    bool wanted() const { return wanted_; }

protected:
    void Update() override;

private:
    bool wanted_ = false;
};

}  // namespace Vorn::App
