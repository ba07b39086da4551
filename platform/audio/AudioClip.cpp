/*
 * Builds clips of three kinds: ready samples, samples synthesised on first request, and references
 * to a file. The factories fill a clip through a mutable pointer and hand it out as const; after
 * that only the lazy synthesis in samples() writes to it.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace Vorn::Platform {

std::shared_ptr<AudioClip> AudioClip::InCode(std::string name, int frequency, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    // A negative frequency becomes 0, which length() answers with 0; at least one channel keeps
    // its division by channels_ valid.
    clip->frequency_ = std::max(0, frequency);
    clip->channels_ = std::max(1, channels);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> samples, int frequency,
                                                        int channels) {
    auto clip = InCode(std::move(name), frequency, channels);
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSynthesis(std::string name,
                                                          std::function<std::vector<float>()> make,
                                                          int frequency, int channels) {
    auto clip = InCode(std::move(name), frequency, channels);
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::samples() const {
    // make_ is set before the clip is shared and never cleared, so testing it needs no lock. If
    // make_ throws, the flag stays unset and the next caller tries again.
    if (make_)
        std::call_once(made_, [this] { samples_ = make_(); });
    return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(std::string name, std::string path,
                                                     float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->file_ = std::move(path);
    clip->fileLength_ = std::max(0.0f, lengthSeconds);
    return clip;
}

float AudioClip::length() const {
    if (fromFile())
        return fileLength_;
    if (frequency_ <= 0)
        return 0;
    // Asking the length of a synthesised clip runs its synthesis. 88200 samples in 2 channels are
    // 44100 frames, one second at 44100.
    const auto frames = samples().size() / static_cast<size_t>(channels_);
    return static_cast<float>(static_cast<double>(frames) / frequency_);
}

}  // namespace Vorn::Platform
