// The native sound service of tests: plays nothing, keeps the pool and the loaded files as
// the real one does, and writes down every call it got, in order, as text:
// "CreatePool(16)", "Load(sounds/drum.wav)=1", "Play(1, 1, -1, 1, 0, 1)=1", "Unload(1)",
// "ReleasePool()". Refused loads never reach it. A stream never ends by itself, so a play
// finds a stream only while the pool holds fewer than its size; the stream of lowest priority
// (the oldest of equals) gives way to one not below it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/NativeAudio.h"

namespace Vorn::Platform {

class RecordingNativeAudio : public NativeAudio {
public:
    void CreatePool(int maxStreams) override;
    void ReleasePool() override;
    void Unload(FileHandle file) override;
    StreamHandle Play(FileHandle file, float leftVolume, float rightVolume, int priority, int loop,
                      float rate) override;

    const std::vector<std::string>& calls() const { return calls_; }
    // 0 while there is no pool.
    int poolSize() const { return poolSize_; }
    // The loaded files by handle, each with its normal relative path.
    const std::map<FileHandle, std::string>& files() const { return files_; }
    // The streams of the pool, oldest first.
    std::vector<StreamHandle> streams() const;

protected:
    FileHandle LoadAsset(const std::filesystem::path& relative) override;

private:
    struct Stream {
        StreamHandle stream;
        FileHandle file;
        int priority;
    };
    std::vector<std::string> calls_;
    int poolSize_ = 0;
    std::map<FileHandle, std::string> files_;
    std::vector<Stream> streams_;
    FileHandle lastFile_ = 0;
    StreamHandle lastStream_ = 0;
};

}  // namespace Vorn::Platform
