// A named sound: samples made in code (the game's procedural sounds), given or made on first
// use, or a reference to a sound file of the assets folder, which the real audio backend
// loads on first play.
//
// Clips are shared assets, not scene objects: sources hold them by shared pointer, and a clip
// outlives every source that plays it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vorn::Platform {

class AudioClip {
public:
    // Interleaved samples in -1..1 at `frequency` frames per second.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> samples, int frequency,
                                                        int channels = 1);
    // Samples made by `make` when they are first asked for (their length too), on whichever
    // thread asks first; the others wait for them. A launch makes its sounds this way and
    // leaves the work to the audio device's worker, which asks once the first frame is up.
    static std::shared_ptr<const AudioClip> FromSynthesis(std::string name,
                                                          std::function<std::vector<float>()> make,
                                                          int frequency, int channels = 1);
    // A file of the assets folder. Its length is known only once the backend has decoded it;
    // `lengthSeconds` tells it ahead (0: unknown).
    static std::shared_ptr<const AudioClip> FromFile(std::string name, std::string path,
                                                     float lengthSeconds = 0);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const;
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::string& file() const { return file_; }
    bool fromFile() const { return !file_.empty(); }
    // Seconds; 0 for an empty clip or a file of unknown length.
    float length() const;

private:
    // A clip of samples made in code, the samples not set yet.
    static std::shared_ptr<AudioClip> InCode(std::string name, int frequency, int channels);

    std::string name_;
    mutable std::vector<float> samples_;
    std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    int frequency_ = 0;
    int channels_ = 1;
    std::string file_;
    float fileLength_ = 0;
};

}  // namespace Vorn::Platform
