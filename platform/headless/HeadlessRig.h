// A whole headless engine for tests: a context with in-memory preferences, a temporary data
// folder, a captured log, the headless backend, installed for the rig's lifetime. Frames step
// at a fixed 1/60 s, so timed behaviour is tested by stepping the clock, never by sleeping.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace Vorn::Platform {

class MemoryPreferences;

class HeadlessRig {
public:
    static constexpr double frameSeconds = 1.0 / 60;

    HeadlessRig();
    ~HeadlessRig();
    HeadlessRig(const HeadlessRig&) = delete;
    HeadlessRig& operator=(const HeadlessRig&) = delete;

    Context& context() { return context_; }
    Engine& engine() { return *context_.engine; }
    Scene& scene() { return context_.engine->scene(); }
    HeadlessBackend& backend() { return *backend_; }
    Preferences& preferences() { return *context_.preferences; }
    Files& files() { return *context_.files; }
    const CaptureLogSink& log() const { return *log_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of clock time have passed.
    void StepSeconds(double seconds);

private:
    Context context_;
    std::filesystem::path dataFolder_;
    HeadlessBackend* backend_ = nullptr;
    std::shared_ptr<CaptureLogSink> log_;
    std::unique_ptr<ContextScope> scope_;
};

}  // namespace Vorn::Platform
