/*
 * Gives the share sheet one file at a time. Both kinds of share take the data folder from the
 * current context, build a time-stamped path, get the file written and end in Share. The level
 * list does this within the call, so its caller gets the result; the screenshot runs as a
 * coroutine over later frames, so its outcome shows only in the sheet or in Fail, which every
 * failure passes through.
 */
#include "editor/NativeShareManager.h"

#include <memory>

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/ShareSheet.h"

using Vorn::Platform::FileResult;

namespace {
constexpr const char* levelsTitle = "Share Levels";
constexpr const char* screenshotTitle = "Share Screenshot";
// How long the capture has to be written before its share is given up.
constexpr double captureSeconds = 1;

// Null when there is no context or it has no storage. The pointer is borrowed from the context, so
// callers fetch it anew for each share instead of keeping it.
Vorn::Platform::Files* DataFiles() {
    auto* context = Vorn::Platform::Context::current();
    return context ? context->files.get() : nullptr;
}

Vorn::Platform::Backend* RunningBackend() {
    auto* context = Vorn::Platform::Context::current();
    return context && context->engine ? &context->engine->backend() : nullptr;
}
}  // namespace

// Counts the 100-nanosecond steps since 1970 and shifts them to the 1601 start: one second after
// the Unix epoch is 10,000,000 steps, giving 116444736010000000.
std::uint64_t NativeShareManager::FileTime(std::chrono::system_clock::time_point time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t unixEpoch = 116'444'736'000'000'000;  // 1970-01-01 in file time
    // The clock's range starts after 1601, so the sum is never negative.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + unixEpoch);
}

std::string NativeShareManager::TimeStampedName(std::string_view namePart) {
    return std::to_string(FileTime(std::chrono::system_clock::now())) + "_" + std::string(namePart);
}

// The file is written under its bare name, but the sheet gets the full path, since it does not
// know the data folder.
FileResult NativeShareManager::ShareLevels(const std::string& jsonData) {
    Vorn::Platform::Files* files = DataFiles();
    if (!files)
        return Fail("the levels were not shared: no data folder");
    const std::string name = TimeStampedName(LevelsName);
    if (FileResult written = files->WriteAtomic(name, jsonData); !written)
        return Fail("the levels were not shared: " + written.error);
    return Share(levelsTitle, (files->dataFolder() / name).string());
}

void NativeShareManager::ShareScreenShot() {
    StartCoroutine(
        ShareScreenshot([this](const std::string& path) { Share(screenshotTitle, path); }));
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle after the first wait.
Vorn::Platform::Routine NativeShareManager::ShareScreenshot(
    std::function<void(const std::string& path)> callback) {
    co_await Vorn::Platform::WaitForEndOfFrame();
    Vorn::Platform::Files* files = DataFiles();
    Vorn::Platform::Backend* backend = RunningBackend();
    if (!files || !backend) {
        Fail("the screenshot was not shared: no data folder or no screen");
        co_return;
    }
    const std::string path = (files->dataFolder() / TimeStampedName(ScreenshotName)).string();
    // Shared with the backend, which may report after this routine has been stopped.
    struct Capture {
        bool done = false;
        std::string error;
    };
    auto capture = std::make_shared<Capture>();
    backend->CaptureScreen(path, [capture](const std::string& error) {
        capture->done = true;
        capture->error = error;
    });
    // The full second is waited out even when the capture finishes sooner. After it, done tells a
    // late capture from a finished one, and an empty error means the picture was written.
    co_await Vorn::Platform::WaitForSeconds(captureSeconds);
    if (!capture->done) {
        Fail("the screenshot was not shared: " + path + " was not written within a second");
    } else if (!capture->error.empty()) {
        Fail("the screenshot was not shared: " + capture->error);
    } else if (callback) {
        callback(path);
    }
}

FileResult NativeShareManager::Share(const char* title, const std::string& path) {
    Vorn::Platform::ShareSheet* sheet = Vorn::Platform::ShareSheet::defaultInstance();
    if (!sheet)
        return Fail(path + " was not shared: no share sheet");
    if (FileResult shared = sheet->Share({title, path}); !shared)
        return Fail(path + " was not shared: " + shared.error);
    return {};
}

// Logs the reason, tells the listeners, then returns it as a failed result, so a caller can report
// and leave in one statement.
FileResult NativeShareManager::Fail(const std::string& reason) {
    Vorn::Platform::Log::Warning("NativeShareManager: " + reason);
    onShareFailed.Invoke(reason);
    return FileResult::Fail(reason);
}
