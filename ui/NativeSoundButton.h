// Plays one sound file through the native sound service (Context::nativeAudio), past the
// engine's audio. When first started it makes the service's pool of 16 streams and loads
// `filePath`; each Play starts the file on a stream at full volume on both sides; when the
// application quits it unloads the file and releases the pool. Without the service, or with
// a file that did not load, Play does nothing.
#pragma once

#include <string>

#include "platform/core/Component.h"

class NativeSoundButton : public Vorn::Platform::Component {
public:
    static constexpr int poolStreams = 16;

    // The service's handle of the loaded file; 0 for none.
    int FileID = 0;
    // The handle of the stream the last Play started; 0 for none.
    int SoundID = 0;
    // Relative to the game's asset folder.
    std::string filePath = "NativeAudio/drum.wav";

    void Play();
    void OnApplicationQuit() override;

protected:
    void Start() override;
};
