/*
 * Looks up the native sound service afresh for each step, so that loading, playing and unloading
 * are each skipped when there is none.
 */
#include "ui/NativeSoundButton.h"

#include "platform/audio/NativeAudio.h"
#include "platform/core/Context.h"

namespace {
Vorn::Platform::NativeAudio* Service() {
    Vorn::Platform::Context* context = Vorn::Platform::Context::current();
    return context ? context->nativeAudio.get() : nullptr;
}
}  // namespace

void NativeSoundButton::Start() {
    if (auto* native = Service()) {
        native->CreatePool(poolStreams);
        FileID = native->Load(filePath);
    }
}

void NativeSoundButton::Play() {
    if (auto* native = Service(); native && FileID != 0)
        SoundID = native->Play(FileID, 1, -1, 1, 0, 1);
}

void NativeSoundButton::OnApplicationQuit() {
    if (auto* native = Service()) {
        native->Unload(FileID);
        native->ReleasePool();
    }
    // Cleared even without the service, so a Play arriving after this finds no file and does
    // nothing.
    FileID = 0;
}
