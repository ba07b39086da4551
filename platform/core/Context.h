// The one context through which the game's statics reach the running engine.
//
// The app (or a test) makes a Context, fills in the services it has, and installs it with a
// ContextScope. Every static of the game (`instance` properties, the player-data gateway,
// the analytics statics) reads through Context::current(), and per-class static storage lives
// in the context too, so a test's scene never sees an object of an earlier test. There is no
// other global state.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/core/Log.h"

namespace Vorn::Platform {

class Engine;
class Preferences;
class Files;
class AudioDevice;
class NativeAudio;

class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The installed context, or nullptr when none is installed.
    static Context* current();

    Log log;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<Files> files;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioDevice> audio;
    // After `audio`: it goes first, so what it loaded is freed while the device is still open.
    std::unique_ptr<NativeAudio> nativeAudio;

    // Storage for one class's statics, made on first use and dropped with the context.
    template <class T>
    T& Static() {
        auto& slot = statics_[&StaticTag<T>::tag];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    friend class ContextScope;
    // One address per type. Not std::type_index: with Clang and libstdc++ two types of the
    // same name in different files' anonymous namespaces compare equal, and would share a slot.
    template <class T>
    struct StaticTag {
        static constexpr char tag = 0;
    };
    std::unordered_map<const void*, std::shared_ptr<void>> statics_;
};

// Installs a context for its lifetime and puts back the one before.
class ContextScope {
public:
    explicit ContextScope(Context& context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    Context* previous_;
};

}  // namespace Vorn::Platform
