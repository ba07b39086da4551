// The native sound service through SDL_mixer: a pool of up to 16 streams, each one mixer
// channel of its own above the audio device's, so the engine's sounds and these never take
// each other's channels. Files load from the asset folder given at construction (beside the
// binary: SdlBasePath() / "assets").
//
// The mixer is the one the installed SdlAudioDevice opened (Context::audio). The app opens it
// behind the first frame, so the service may be asked before there is one: Load then only
// checks that the file is there and decoding waits for the first Play, which gives 0 (nothing
// sounds) until the mixer is open. With the mixer open, Load decodes at once, and a file
// that cannot be decoded gets no handle. The service must go before the device that it played
// through (Context keeps them in that order).
//
// How it honours the operations: the volumes are the channel's stereo panning, a negative
// right volume taken as equal to the left; the engine's master volume and mixer groups do
// not reach these streams. SDL_mixer has no playback rate per channel, so every stream plays
// at the file's own rate: a rate other than 1 is logged once and played as 1.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "platform/audio/NativeAudio.h"

struct Mix_Chunk;

namespace Vorn::Platform {

struct SdlMixer;
class SdlAudioDevice;

class SdlNativeAudio : public NativeAudio {
public:
    static constexpr int maxStreams = 16;

    explicit SdlNativeAudio(std::filesystem::path assetFolder);
    ~SdlNativeAudio() override;
    SdlNativeAudio(const SdlNativeAudio&) = delete;
    SdlNativeAudio& operator=(const SdlNativeAudio&) = delete;

    // At most maxStreams.
    void CreatePool(int maxStreams) override;
    void ReleasePool() override;
    void Unload(FileHandle file) override;
    StreamHandle Play(FileHandle file, float leftVolume, float rightVolume, int priority, int loop,
                      float rate) override;

protected:
    // Refuses (with an error line naming it) a file that is not there or does not decode.
    FileHandle LoadAsset(const std::filesystem::path& relative) override;

private:
    struct File {
        std::filesystem::path path;
        Mix_Chunk* chunk = nullptr;
        bool failed = false;  // decoding failed once: said once, not tried again
    };
    struct Stream {
        StreamHandle stream = 0;
        FileHandle file = 0;
        int priority = 0;
        unsigned long long started = 0;
    };

    // The open mixer, with the pool's channels set aside on first use; nullptr when none.
    SdlMixer* Mixer();
    Mix_Chunk* Chunk(File& file);
    void Halt(size_t slot);

    std::filesystem::path assetFolder_;
    std::map<FileHandle, File> files_;
    std::vector<Stream> streams_;  // one per stream of the pool
    const SdlAudioDevice* device_ = nullptr;
    SdlMixer* mix_ = nullptr;
    int firstChannel_ = 0;
    FileHandle lastFile_ = 0;
    StreamHandle lastStream_ = 0;
    unsigned long long plays_ = 0;
    bool rateWarned_ = false;
};

}  // namespace Vorn::Platform
