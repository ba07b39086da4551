#include "platform/core/Context.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/NativeAudio.h"
#include "platform/core/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace Vorn::Platform {

namespace {
Context* installed = nullptr;
}

Context::Context() = default;

Context::~Context() {
    // The scene goes first: its components may still write preferences or files on destroy.
    engine.reset();
    statics_.clear();
    preferences.reset();
    files.reset();
    if (installed == this)
        installed = nullptr;
}

Context* Context::current() {
    return installed;
}

ContextScope::ContextScope(Context& context) : previous_(installed) {
    installed = &context;
}

ContextScope::~ContextScope() {
    installed = previous_;
}

}  // namespace Vorn::Platform
