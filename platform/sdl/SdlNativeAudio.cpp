#include "platform/sdl/SdlNativeAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/CompositeFormat.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlMixer.h"

namespace Vorn::Platform {

namespace {
Uint8 Level(float volume) {
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return static_cast<Uint8>(std::lround(v * 255.0f));
}
}  // namespace

SdlNativeAudio::SdlNativeAudio(std::filesystem::path assetFolder)
    : assetFolder_(std::move(assetFolder)) {}

SdlNativeAudio::~SdlNativeAudio() {
    if (!mix_)
        return;
    for (int i = 0; i < maxStreams; ++i)
        mix_->HaltChannel(firstChannel_ + i);
    for (auto& [handle, file] : files_) {
        if (file.chunk)
            mix_->FreeChunk(file.chunk);
    }
}

SdlMixer* SdlNativeAudio::Mixer() {
    Context* context = Context::current();
    const auto* device =
        context ? dynamic_cast<const SdlAudioDevice*>(context->audio.get()) : nullptr;
    if (device != device_) {
        // A first device, or another after the one these sounds went through. What was decoded
        // through that one is let go unfreed (its library may be unloaded) and decoded again
        // for this one, on channels set aside anew. The app installs one device per run.
        device_ = device;
        mix_ = device ? &device->mixer() : nullptr;
        for (auto& [handle, file] : files_)
            file = File{file.path};
        std::fill(streams_.begin(), streams_.end(), Stream{});
        if (mix_) {
            firstChannel_ = mix_->AllocateChannels(-1);
            mix_->AllocateChannels(firstChannel_ + maxStreams);
        }
    }
    return mix_;
}

Mix_Chunk* SdlNativeAudio::Chunk(File& file) {
    if (file.chunk || file.failed)
        return file.chunk;
    file.chunk = mix_->LoadFile(file.path.string().c_str());
    if (!file.chunk) {
        file.failed = true;
        Log::Error("SdlNativeAudio: cannot decode \"" + file.path.string() +
                   "\": " + SDL_GetError());
    }
    return file.chunk;
}

NativeAudio::FileHandle SdlNativeAudio::LoadAsset(const std::filesystem::path& relative) {
    File file{assetFolder_ / relative};
    const std::string path = file.path.string();
    // Through SDL rather than the file system: on a phone the assets are inside the package.
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
    if (!probe) {
        Log::Error("SdlNativeAudio: no sound file \"" + path + "\": " + SDL_GetError());
        return 0;
    }
    SDL_RWclose(probe);
    // With the mixer open a file is decoded now, and one that cannot be gets no handle.
    if (Mixer() && !Chunk(file))
        return 0;
    const FileHandle handle = ++lastFile_;
    files_[handle] = std::move(file);
    return handle;
}

void SdlNativeAudio::CreatePool(int streams) {
    if (streams_.empty())
        streams_.resize(static_cast<size_t>(std::clamp(streams, 1, maxStreams)));
}

void SdlNativeAudio::Halt(size_t slot) {
    if (mix_)
        mix_->HaltChannel(firstChannel_ + static_cast<int>(slot));
    streams_[slot] = {};
}

void SdlNativeAudio::ReleasePool() {
    Mixer();
    for (size_t i = 0; i < streams_.size(); ++i)
        Halt(i);
    streams_.clear();
}

void SdlNativeAudio::Unload(FileHandle handle) {
    const auto it = files_.find(handle);
    if (it == files_.end())
        return;
    Mixer();
    for (size_t i = 0; i < streams_.size(); ++i) {
        if (streams_[i].file == handle)
            Halt(i);
    }
    if (it->second.chunk)
        mix_->FreeChunk(it->second.chunk);
    files_.erase(it);
}

NativeAudio::StreamHandle SdlNativeAudio::Play(FileHandle handle, float leftVolume,
                                               float rightVolume, int priority, int loop,
                                               float rate) {
    const auto it = files_.find(handle);
    if (streams_.empty() || it == files_.end() || !Mixer())
        return 0;
    Mix_Chunk* chunk = Chunk(it->second);
    if (!chunk)
        return 0;
    if (rate != 1 && !rateWarned_) {
        rateWarned_ = true;
        Log::Warning(CompositeFormat("SdlNativeAudio: no playback rate {0}; played at 1", {rate}));
    }

    // A stream whose sound has ended, else the weakest one if it is not above this sound.
    size_t slot = streams_.size();
    for (size_t i = 0; i < streams_.size() && slot == streams_.size(); ++i) {
        if (streams_[i].stream == 0 || mix_->Playing(firstChannel_ + static_cast<int>(i)) == 0)
            slot = i;
    }
    if (slot == streams_.size()) {
        const auto weakest = std::min_element(
            streams_.begin(), streams_.end(), [](const Stream& a, const Stream& b) {
                return a.priority != b.priority ? a.priority < b.priority : a.started < b.started;
            });
        if (weakest->priority > priority)
            return 0;
        slot = static_cast<size_t>(weakest - streams_.begin());
    }
    // Halting first also drops the panning the channel's last sound had; SDL_mixer removes a
    // channel's effects when its sound ends.
    Halt(slot);
    const int channel = firstChannel_ + static_cast<int>(slot);
    const Uint8 left = Level(leftVolume);
    mix_->Volume(channel, MIX_MAX_VOLUME);
    mix_->SetPanning(channel, left, rightVolume < 0 ? left : Level(rightVolume));
    if (mix_->PlayChannelTimed(channel, chunk, loop < 0 ? -1 : loop, -1) != channel)
        return 0;
    streams_[slot] = {++lastStream_, handle, priority, ++plays_};
    return lastStream_;
}

}  // namespace Vorn::Platform
