/*
 * Models the pool with a size, the loaded files and the busy streams, and logs each call as text.
 * Streams are appended as they start, so their order is their age, which decides who gives way
 * among equals. File and stream handles come from separate counters that are not reset, so a
 * handle is not given out twice.
 */
#include "platform/audio/RecordingNativeAudio.h"

#include <algorithm>

#include "platform/core/CompositeFormat.h"

namespace Vorn::Platform {

void RecordingNativeAudio::CreatePool(int maxStreams) {
    calls_.push_back(CompositeFormat("CreatePool({0})", {maxStreams}));
    // The log above shows the number asked for, even when an existing pool keeps its size or 0 is
    // raised to 1.
    if (poolSize_ == 0)
        poolSize_ = std::max(1, maxStreams);
}

void RecordingNativeAudio::ReleasePool() {
    calls_.push_back("ReleasePool()");
    poolSize_ = 0;
    streams_.clear();
}

NativeAudio::FileHandle RecordingNativeAudio::LoadAsset(const std::filesystem::path& relative) {
    const FileHandle file = ++lastFile_;
    files_[file] = relative.generic_string();
    // The path is joined on outside the format string, so braces in a file name are not read as
    // placeholders.
    calls_.push_back("Load(" + files_[file] + CompositeFormat(")={0}", {file}));
    return file;
}

void RecordingNativeAudio::Unload(FileHandle file) {
    calls_.push_back(CompositeFormat("Unload({0})", {file}));
    if (files_.erase(file) != 0)
        std::erase_if(streams_, [file](const Stream& s) { return s.file == file; });
}

NativeAudio::StreamHandle RecordingNativeAudio::Play(FileHandle file, float leftVolume,
                                                     float rightVolume, int priority, int loop,
                                                     float rate) {
    StreamHandle stream = 0;
    if (poolSize_ > 0 && files_.count(file) != 0) {
        if (static_cast<int>(streams_.size()) >= poolSize_) {
            // std::min_element returns the first of equals, here the oldest. With a full pool of
            // priorities 1, 0, 0, a new sound of priority 0 replaces the second stream, while one
            // of priority -1 finds no place.
            const auto weakest = std::min_element(
                streams_.begin(), streams_.end(),
                [](const Stream& a, const Stream& b) { return a.priority < b.priority; });
            if (weakest->priority <= priority)
                streams_.erase(weakest);
        }
        // Still full when nothing gave way: stream stays 0 and no handle number is used up.
        if (static_cast<int>(streams_.size()) < poolSize_) {
            stream = ++lastStream_;
            streams_.push_back({stream, file, priority});
        }
    }
    // Logged last because the line carries the result; a play that failed is logged too, with 0.
    calls_.push_back(
        CompositeFormat("Play({0}, {1}, {2}, {3}, {4}, {5})={6}",
                        {file, leftVolume, rightVolume, priority, loop, rate, stream}));
    return stream;
}

std::vector<NativeAudio::StreamHandle> RecordingNativeAudio::streams() const {
    std::vector<StreamHandle> handles;
    for (const Stream& s : streams_)
        handles.push_back(s.stream);
    return handles;
}

}  // namespace Vorn::Platform
