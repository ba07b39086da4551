// The native sound service: short sound files played by the machine's own audio, beside the
// engine's sources, listener and mixer, whose volumes it does not follow (as a phone's
// low-latency sound pool plays past the engine). A pool of streams is made first; a file is
// loaded once and played on a free stream of the pool as often as asked.
//
// Files come from the game's asset folder (what ships beside the binary), never from the
// player's data folder. A path is taken relative to that folder; one that could leave it
// (absolute, climbing above it with "..", empty, naming the folder itself, holding a NUL) is
// refused with a warning line and gets no handle.
//
// Handles are positive; 0 names no file and no stream, and is what a refusal or failure
// gives. Operations on a handle that names nothing are ignored. The service of the running
// engine lives in the context (Context::nativeAudio); without one nothing plays.
#pragma once

#include <filesystem>
#include <string_view>

namespace Vorn::Platform {

class NativeAudio {
public:
    using FileHandle = int;
    using StreamHandle = int;

    virtual ~NativeAudio() = default;

    // Makes the pool of at most `maxStreams` streams (at least one). While a pool exists a
    // further call keeps it as it is.
    virtual void CreatePool(int maxStreams) = 0;
    // Stops every stream and drops the pool; loaded files stay loaded.
    virtual void ReleasePool() = 0;

    // Loads the file at `path`, relative to the asset folder.
    FileHandle Load(std::string_view path);
    // Stops what plays the file and frees it.
    virtual void Unload(FileHandle file) = 0;

    // Plays a loaded file on one stream: volumes 0..1 per side, where a negative right volume
    // means the same as the left; `priority` decides, when every stream is busy, which one
    // gives way (the lowest, the oldest of equals, and only one not above the new sound's);
    // `loop` is how many times it plays again (-1: until stopped); `rate` 1 plays it as
    // recorded. 0 when nothing plays: no pool, no such file, no stream free.
    virtual StreamHandle Play(FileHandle file, float leftVolume, float rightVolume, int priority,
                              int loop, float rate) = 0;

    // `path` made relative and normal ("sounds/./a.wav" is "sounds/a.wav"), or empty when it
    // could leave the asset folder.
    static std::filesystem::path AssetPath(std::string_view path);

protected:
    // Loads a path that AssetPath accepted.
    virtual FileHandle LoadAsset(const std::filesystem::path& relative) = 0;
};

}  // namespace Vorn::Platform
