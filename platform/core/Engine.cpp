#include "platform/core/Engine.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/core/Context.h"
#include "platform/storage/Preferences.h"

namespace Vorn::Platform {

const Time& Time::current() {
    if (Context* context = Context::current(); context && context->engine) {
        return context->engine->time();
    }
    static const Time none;
    return none;
}

namespace {
constexpr double never = std::numeric_limits<double>::infinity();
}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)),
      routines_(time_),
      scene_(std::make_unique<Scene>(routines_)),
      lastNow_(backend_->Now()),
      wakeAtUnscaled_(never) {}

Engine* Engine::current() {
    Context* context = Context::current();
    return context ? context->engine.get() : nullptr;
}

void Engine::WakeAt(double time) {
    if (time_.timeScale > 0)
        WakeAtUnscaled(time_.unscaledTime + (time - time_.time) / time_.timeScale);
}

void Engine::WakeAtUnscaled(double unscaledTime) {
    wakeAtUnscaled_ = std::min(wakeAtUnscaled_, unscaledTime);
}

Engine::~Engine() {
    launchBatch_.reset();
    // Components may still reach the engine (its time, its scheduler) from OnDestroy.
    scene_->Clear();
    scene_.reset();
}

bool Engine::LoadScene(int index) {
    if (index < 0 || index >= sceneCount())
        return false;
    if (inFrame_) {
        pendingScene_ = index;
    } else {
        DoLoadScene(index);
    }
    return true;
}

namespace {

// Components write back the state they read from the store as they wake and start (the page
// shown, the volumes); each of those writes is a commit that waits for the disk, so a scene's
// load, and the starts of a frame, commit once.
class StoreBatch {
public:
    StoreBatch() {
        if (Context* context = Context::current(); context && context->preferences)
            batch_.emplace(*context->preferences);
    }

private:
    std::optional<Preferences::Batch> batch_;
};

}  // namespace

// Held from the launch's scene load to the first present, so a first start's defaults reach
// the disk once, after the player sees the game rather than before.
struct Engine::LaunchBatch {
    StoreBatch batch;
};

void Engine::DoLoadScene(int index) {
    if (time_.frameCount == 0 && !launchBatch_)
        launchBatch_ = std::make_unique<LaunchBatch>();
    const StoreBatch batch;
    scene_->Unload();
    scene_->RunEndOfFrame();
    loadedScene_ = index;
    Scene::BuildScope build(*scene_);
    scenes_[static_cast<size_t>(index)](*scene_);
}

void Engine::Step() {
    const double now = backend_->Now();
    if (paused_) {
        // Out of view: no frame runs, and the time away is not counted when the app is back.
        lastNow_ = now;
        rested_ = 0;
        ReadInput();
        paused_ = backend_->appPaused();
        if (!paused_)
            scene_->BroadcastPause(false);
        restSeconds_ = paused_ ? never : 0;
        return;
    }
    const double elapsed = std::max(0.0, now - lastNow_);
    lastNow_ = now;

    // A rest is time that passed on purpose; only the rest of the gap counts as a stall.
    const double rested = std::min(std::exchange(rested_, 0.0), elapsed);
    time_.unscaledDeltaTime =
        static_cast<float>(std::min<double>(elapsed - rested, time_.maximumDeltaTime) + rested);
    time_.deltaTime = time_.unscaledDeltaTime * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;

    inFrame_ = true;
    keepAwake_ = false;
    wakeAtUnscaled_ = never;
    ReadInput();

    {
        const StoreBatch batch;
        scene_->RunStarts();
    }
    scene_->RunUpdate();
    routines_.ResumeAfterUpdate();
    for (auto& step : frameSteps_)
        step(time_.deltaTime, time_.unscaledDeltaTime);
    scene_->RunLateUpdate();
    backend_->Present(*scene_);
    launchBatch_.reset();
    routines_.ResumeAtEndOfFrame();
    scene_->RunEndOfFrame();
    inFrame_ = false;

    if (pendingScene_ >= 0) {
        const int index = std::exchange(pendingScene_, -1);
        DoLoadScene(index);
        keepAwake_ = true;
    }
    restSeconds_ = RestAfterFrame();
    if (backend_->appPaused()) {
        paused_ = true;
        scene_->BroadcastPause(true);
        restSeconds_ = never;
    }
}

void Engine::ReadInput() {
    input_.BeginFrame();
    backend_->PollInput(input_);
    if (backend_->quitRequested())
        quit_ = true;
}

double Engine::RestAfterFrame() const {
    if (keepAwake_ || backend_->frameChanged())
        return 0;
    const RoutineScheduler::Due due = routines_.NextDue();
    if (due.nextFrame)
        return 0;
    double wake = wakeAtUnscaled_;
    if (due.unscaledTime < never)
        wake = std::min(wake, due.unscaledTime);
    if (due.time < never && time_.timeScale > 0)
        wake = std::min(wake, time_.unscaledTime + (due.time - time_.time) / time_.timeScale);
    if (wake == never)
        return never;
    return std::max(0.0, wake - time_.unscaledTime);
}

void Engine::Run() {
    while (!quit_) {
        Step();
        if (restSeconds_ > 0 && !quit_) {
            const double before = backend_->Now();
            backend_->WaitForEvents(restSeconds_);
            rested_ = std::max(0.0, backend_->Now() - before);
        }
    }
    scene_->BroadcastQuit();
}

}  // namespace Vorn::Platform
