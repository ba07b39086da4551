/*
 * Assembles a complete context around the headless backend, with in-memory preferences, recorded
 * audio and a private data folder, and steps its engine by a fixed frame time.
 */
#include "platform/headless/HeadlessRig.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/MemoryPreferences.h"

namespace Vorn::Platform {

namespace {
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    // The process id separates concurrent test runs and the counter separates rigs within one;
    // leftovers under a reused id are removed below.
    auto folder =
        std::filesystem::temp_directory_path() /
        ("twinslide-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    return folder;
}
}  // namespace

HeadlessRig::HeadlessRig() : dataFolder_(FreshFolder()), log_(std::make_shared<CaptureLogSink>()) {
    context_.log.AddSink(log_);
    context_.preferences = std::make_unique<MemoryPreferences>();
    context_.files = std::make_unique<Files>(dataFolder_);
    auto backend = std::make_unique<HeadlessBackend>();
    // The engine takes ownership, so this pointer is valid only while the engine lives, which the
    // audio clock below checks.
    backend_ = backend.get();
    context_.engine = std::make_unique<Engine>(std::move(backend));
    context_.audio = std::make_unique<RecordingAudioDevice>(
        [this] { return context_.engine ? backend_->Now() : 0.0; });
    scope_ = std::make_unique<ContextScope>(context_);
}

HeadlessRig::~HeadlessRig() {
    // The engine goes first, while the context is still in scope for whatever its teardown runs.
    context_.engine.reset();
    scope_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

void HeadlessRig::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        backend_->Advance(frameSeconds);
        engine().Step();
    }
}

void HeadlessRig::StepSeconds(double seconds) {
    // Rounds up to whole frames, less a margin for floating-point noise: a quotient of
    // 30.0000000001 gives 30 frames, not 31.
    Step(static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9)));
}

}  // namespace Vorn::Platform
