// A named sound: either samples made in code (the game's procedural sounds) or a reference to
// a sound file of the assets folder, which the real audio backend loads on first play.
//
// Clips are shared assets, not scene objects: sources hold them by shared pointer, and a clip
// outlives every source that plays it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vorn::Platform {

class AudioClip {
public:
    // Interleaved samples in -1..1 at `frequency` frames per second.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> samples, int frequency,
                                                        int channels = 1);
    // A file of the assets folder. Its length is known only once the backend has decoded it;
    // `lengthSeconds` tells it ahead (0: unknown).
    static std::shared_ptr<const AudioClip> FromFile(std::string name, std::string path,
                                                     float lengthSeconds = 0);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::string& file() const { return file_; }
    bool fromFile() const { return !file_.empty(); }
    // Seconds; 0 for an empty clip or a file of unknown length.
    float length() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_ = 0;
    int channels_ = 1;
    std::string file_;
    float fileLength_ = 0;
};

}  // namespace Vorn::Platform
