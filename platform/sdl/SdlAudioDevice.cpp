/*
 * Plays clips through SDL_mixer on a fixed set of channels. Open loads the library and starts the
 * audio; Play turns a clip into a mixer chunk on first use, takes a free channel, records the new
 * voice there and sets the volume. Chunks stay cached until the device is destroyed. Each voice
 * gets a new number, and a channel remembers only its latest, so Stop and IsPlaying no longer
 * match an old voice once its channel has been reused.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/sdl/SdlMixer.h"

namespace Vorn::Platform {

namespace {
constexpr int mixerChannels = 16;
}

SdlAudioDevice::SdlAudioDevice() = default;

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    auto mixer = std::make_unique<SdlMixer>(sdlMixerLibrary);
    if (!mixer->Load()) {
        error = mixer->library.error();
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (mixer->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("cannot open the audio device: ") + SDL_GetError();
        // Undoes the start above, because no device object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Made only once the audio is open: the destructor uses mix_ and closes everything without
    // asking how far Open got.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->mix_ = std::move(mixer);
    Uint16 format = 0;
    // The device may not run at the rate and channel count asked for, so Chunk converts to the
    // values read back here.
    device->mix_->QuerySpec(&device->frequency_, &format, &device->deviceChannels_);
    device->mix_->AllocateChannels(mixerChannels);
    // Runs parallel to the mixer's channels: entry i describes mixer channel i.
    device->channels_.resize(mixerChannels);
    device->openedAt_ = SDL_GetPerformanceCounter();
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Silence comes first, so that no channel is still reading a chunk when it is freed.
    mix_->HaltChannel(-1);
    for (auto& [clip, converted] : chunks_) {
        if (converted.chunk)
            mix_->FreeChunk(converted.chunk);
    }
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The result is cached even when it is null, so a clip that cannot be loaded or converted is not
// tried again at each Play.
Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end())
        return it->second.chunk;
    Converted converted;
    if (clip.fromFile()) {
        converted.chunk = mix_->LoadFile(clip.file().c_str());
    } else if (!clip.samples().empty() && clip.frequency() > 0 && clip.channels() > 0) {
        // Nearest-sample resampling is plenty for short synthesised effects.
        const auto& in = clip.samples();
        const int inChannels = clip.channels();
        const size_t inFrames = in.size() / static_cast<size_t>(inChannels);
        // Input frames per output frame. A 22050 Hz clip on a 44100 Hz device gives 0.5, so 1000
        // frames become 2000 and output frame 3 reads input frame 1.
        const double step = static_cast<double>(clip.frequency()) / frequency_;
        const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / step);
        converted.pcm.reserve(outFrames * static_cast<size_t>(deviceChannels_));
        for (size_t f = 0; f < outFrames; ++f) {
            // The limit keeps rounding from reading past the last frame. With no input frames
            // outFrames is 0, so the subtraction is never reached.
            const size_t src =
                std::min(inFrames - 1, static_cast<size_t>(static_cast<double>(f) * step));
            for (int c = 0; c < deviceChannels_; ++c) {
                // A mono clip's one channel feeds every device channel; clip channels beyond the
                // device's are left out.
                const float v = in[src * static_cast<size_t>(inChannels) +
                                   static_cast<size_t>(std::min(c, inChannels - 1))];
                // Clamping first keeps the value within 16 bits: 1.0 becomes 32767 and anything
                // louder stays there.
                converted.pcm.push_back(
                    static_cast<short>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
            }
        }
        // The mixer plays straight from this buffer without copying it, so the samples are kept in
        // the cache beside their chunk.
        converted.chunk =
            mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.pcm.data()),
                                static_cast<Uint32>(converted.pcm.size() * sizeof(short)));
    }
    Mix_Chunk* chunk = converted.chunk;
    chunks_[&clip] = std::move(converted);
    return chunk;
}

// Returns 0 when nothing plays: no usable chunk, no free channel, or a refusal by the mixer.
AudioDevice::Voice SdlAudioDevice::Play(const AudioClip& clip, float volume,
                                        std::string_view mixerGroup, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk)
        return 0;
    // A free channel of the device's own: channels above them belong to the native sound
    // service, and SDL_mixer's own choice (-1) would take those too.
    int channel = -1;
    for (int i = 0; i < static_cast<int>(channels_.size()) && channel < 0; ++i) {
        if (mix_->Playing(i) == 0)
            channel = i;
    }
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    if (channel < 0 || mix_->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) != channel)
        return 0;
    channels_[static_cast<size_t>(channel)] = {++lastVoice_, std::clamp(volume, 0.0f, 1.0f),
                                               std::string(mixerGroup)};
    // Needed for every new sound, as the mixer channel otherwise keeps the volume of the one
    // before. It reads the record just stored, so it comes after it.
    ApplyVolume(channel);
    return lastVoice_;
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    const auto gain = groupGains_.find(c.group);
    // A group with no gain set counts as 1. Volume 0.5, master 0.8 and gain 0.5 give 0.2, which is
    // 26 of the mixer's 128 steps.
    const float v = c.volume * master_ * (gain == groupGains_.end() ? 1.0f : gain->second);
    mix_->Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::Stop(Voice voice) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice == voice)
            mix_->HaltChannel(static_cast<int>(i));
    }
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    for (size_t i = 0; i < channels_.size(); ++i) {
        // The record stays after a sound has ended, so the mixer has to be asked as well.
        if (channels_[i].voice == voice)
            return mix_->Playing(static_cast<int>(i)) != 0;
    }
    return false;
}

void SdlAudioDevice::masterVolume(float value) {
    master_ = std::clamp(value, 0.0f, 1.0f);
    // Goes over all channels so that sounds already playing change too.
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        ApplyVolume(i);
}

void SdlAudioDevice::GroupGain(std::string_view mixerGroup, float gain) {
    // Kept by name even when no sound of the group is playing; Play picks it up later through
    // ApplyVolume.
    groupGains_[std::string(mixerGroup)] = std::clamp(gain, 0.0f, 1.0f);
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        ApplyVolume(i);
}

// Seconds since Open. The counters are subtracted as integers before the conversion, so a large
// counter value costs no precision.
double SdlAudioDevice::clock() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - openedAt_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace Vorn::Platform
