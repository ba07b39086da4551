#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace Vorn::Platform {

namespace {
constexpr int mixerChannels = 16;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    Uint16 format = 0;
    Mix_QuerySpec(&device->frequency_, &format, &device->deviceChannels_);
    Mix_AllocateChannels(mixerChannels);
    device->channels_.resize(mixerChannels);
    device->openedAt_ = SDL_GetPerformanceCounter();
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_) {
        if (converted.chunk)
            Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end())
        return it->second.chunk;
    Converted converted;
    if (clip.fromFile()) {
        converted.chunk = Mix_LoadWAV(clip.file().c_str());
    } else if (!clip.samples().empty() && clip.frequency() > 0 && clip.channels() > 0) {
        // Nearest-sample resampling is plenty for short synthesised effects.
        const auto& in = clip.samples();
        const int inChannels = clip.channels();
        const size_t inFrames = in.size() / static_cast<size_t>(inChannels);
        const double step = static_cast<double>(clip.frequency()) / frequency_;
        const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / step);
        converted.pcm.reserve(outFrames * static_cast<size_t>(deviceChannels_));
        for (size_t f = 0; f < outFrames; ++f) {
            const size_t src =
                std::min(inFrames - 1, static_cast<size_t>(static_cast<double>(f) * step));
            for (int c = 0; c < deviceChannels_; ++c) {
                const float v = in[src * static_cast<size_t>(inChannels) +
                                   static_cast<size_t>(std::min(c, inChannels - 1))];
                converted.pcm.push_back(
                    static_cast<short>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
            }
        }
        converted.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.pcm.data()),
                              static_cast<Uint32>(converted.pcm.size() * sizeof(short)));
    }
    Mix_Chunk* chunk = converted.chunk;
    chunks_[&clip] = std::move(converted);
    return chunk;
}

AudioDevice::Voice SdlAudioDevice::Play(const AudioClip& clip, float volume,
                                        std::string_view mixerGroup, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk)
        return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size()))
        return 0;
    channels_[static_cast<size_t>(channel)] = {++lastVoice_, std::clamp(volume, 0.0f, 1.0f),
                                               std::string(mixerGroup)};
    ApplyVolume(channel);
    return lastVoice_;
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    const auto gain = groupGains_.find(c.group);
    const float v = c.volume * master_ * (gain == groupGains_.end() ? 1.0f : gain->second);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::Stop(Voice voice) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice == voice)
            Mix_HaltChannel(static_cast<int>(i));
    }
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice == voice)
            return Mix_Playing(static_cast<int>(i)) != 0;
    }
    return false;
}

void SdlAudioDevice::masterVolume(float value) {
    master_ = std::clamp(value, 0.0f, 1.0f);
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        ApplyVolume(i);
}

void SdlAudioDevice::GroupGain(std::string_view mixerGroup, float gain) {
    groupGains_[std::string(mixerGroup)] = std::clamp(gain, 0.0f, 1.0f);
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        ApplyVolume(i);
}

double SdlAudioDevice::clock() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - openedAt_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace Vorn::Platform
